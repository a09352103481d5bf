#pragma once
#include <string>

#include "engine/ChildRef.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/Modules/UI/Tooltip/HorizontalViewType.h"
#include "game/Modules/UI/Tooltip/TooltipObject.h"
#include "game/Modules/UI/Tooltip/VerticalViewType.h"

namespace engine {
class Transform;
}

namespace quorlin {

// How long a multiplier prize lasts, in whole minutes, beside the trophy of
// the player's league.
//   {"type": "MultiplierTooltip", "tooltipType": 1, "multiplierText": "Text",
//    "multiplierTextFormat": "{0} MIN", "trophyImage": "Trophy"}
class MultiplierTooltip : public TooltipObject {
public:
    // The length in seconds (int) is the request's first datum.
    void Prepare(const std::vector<std::any>& data) override;

    static void ShowTooltip(engine::Transform* caller, engine::Transform* parent, engine::Vector3 position,
                            engine::Vector3 centre, float verticalOffset, HorizontalViewType horizontal,
                            VerticalViewType vertical, int multiplierLength, int sortingOrder);

    engine::Text* MultiplierText() const { return multiplierText.Get(*this); }
    engine::Image* TrophyImage() const { return trophyImage.Get(*this); }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    engine::ChildRef<engine::Text> multiplierText;
    std::string multiplierTextFormat = "{0}";
    engine::ChildRef<engine::Image> trophyImage;
};

}  // namespace quorlin
