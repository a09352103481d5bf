/*
 * Keeps a copy of its segment's data and shows the reward through two optional children, an image
 * and a text.
 */
#include "game/Modules/Feature/FortuneWheel/FortuneWheelItem.h"

#include "engine/Image.h"
#include "engine/Text.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Utility/Inventory/RewardDataExtensions.h"

namespace quorlin {

void FortuneWheelItem::Init(const FortuneWheelItemData& itemData) {
    data = itemData;
    // If the library has no sprite for the reward type, the image keeps the one it had.
    if (auto* image = ChildComponent<engine::Image>(*this, "Image"))
        if (auto sprite = SpriteLibraryHelper::GetSprite(data.reward.Type, SpriteStyle::Default))
            image->SetSprite(*sprite);
    if (auto* text = ChildComponent<engine::Text>(*this, "Text"))
        text->SetText(RewardDataExtensions::GetText(data.reward));
}

}  // namespace quorlin
