/*
 * Writes one reward into a tooltip row through child references that are looked up at each use.
 * RewardTooltip decides which rows are used and whether a sum sign follows, then calls Fill on
 * each used row. A sign or text whose reference resolves to null is skipped.
 */
#include "game/Modules/UI/Tooltip/RewardTooltipItem.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "RewardTooltipItem";
}

void RewardTooltipItem::Fill(const RewardData& reward, bool showSum) {
    if (engine::Image* sum = _sumImage.Get(*this)) sum->GetGameObject()->SetActive(showSum);
    SpriteLibraryHelper::ShowOn(_image.Get(*this), SpriteLibraryHelper::GetSprite(reward.Type, SpriteStyle::Ribbon));
    if (engine::Text* amount = text.Get(*this)) amount->SetText(std::to_string(reward.Amount));
    // The corner is blanked on each fill, so text that the template holds there does not show.
    if (engine::Text* corner = cornerText.Get(*this)) corner->SetText("");
}

bool RewardTooltipItem::IsSumShown() const {
    engine::Image* sum = _sumImage.Get(*this);
    // Reads back the flag that Fill set on the sign's own object; a row without a sign counts as
    // not shown.
    return sum && sum->GetGameObject()->ActiveSelf();
}

void RewardTooltipItem::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    _image.SetPath(F::String(data, "_image", "", kContext));
    _sumImage.SetPath(F::String(data, "_sumImage", "", kContext));
    text.SetPath(F::String(data, "text", "", kContext));
    cornerText.SetPath(F::String(data, "cornerText", "", kContext));
}

void RewardTooltipItem::Serialize(nlohmann::json& out) const {
    out["_image"] = _image.Path();
    out["_sumImage"] = _sumImage.Path();
    out["text"] = text.Path();
    out["cornerText"] = cornerText.Path();
}

}  // namespace quorlin
