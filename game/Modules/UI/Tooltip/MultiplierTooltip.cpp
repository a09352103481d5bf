/*
 * Shows how long a multiplier lasts in a panel obtained from TooltipHelper. The static ShowTooltip
 * is the way in: it asks whether the caller may show a tooltip, fetches the panel, places it, has
 * Prepare fill in the trophy and the minutes, and then shows it.
 */
#include "game/Modules/UI/Tooltip/MultiplierTooltip.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "game/League/LeagueHelper.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/UI/Tooltip/TooltipHelper.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "MultiplierTooltip";
}

void MultiplierTooltip::Prepare(const std::vector<std::any>& data) {
    // The pointer form of any_cast gives null instead of throwing, and it matches the exact type:
    // a long or a float is refused like an empty list.
    const int* seconds = data.empty() ? nullptr : std::any_cast<int>(&data[0]);
    if (!seconds) {
        engine::Log::Error("MultiplierTooltip: the request carries no length");
        return;
    }
    ShowContainer();
    // The league's number is added to the first trophy, so league 2 takes the sprite two after
    // BronzeTrophy. The trophies in SpriteType must follow the league order without gaps.
    const auto trophy = static_cast<SpriteType>(static_cast<int>(SpriteType::BronzeTrophy) +
                                                static_cast<int>(LeagueHelper::GetLeagueType()));
    SpriteLibraryHelper::ShowOn(TrophyImage(), SpriteLibraryHelper::GetSprite(trophy, SpriteStyle::Default));
    // Whole minutes: 119 seconds read 1.
    const int minutes = *seconds / 60;
    // The format comes from template data and can only be checked at run time. "{0} MIN" turns 119
    // seconds into "1 MIN"; a broken one such as "{0" throws, and the bare number is shown.
    std::string shown;
    try {
        shown = fmt::format(fmt::runtime(multiplierTextFormat), minutes);
    } catch (const fmt::format_error& e) {
        engine::Log::Error("MultiplierTooltip: the format \"" + multiplierTextFormat + "\" is broken: " + e.what());
        shown = std::to_string(minutes);
    }
    if (engine::Text* text = MultiplierText()) text->SetText(shown);
}

void MultiplierTooltip::ShowTooltip(engine::Transform* caller, engine::Transform* parent, engine::Vector3 position,
                                    engine::Vector3 centre, float verticalOffset, HorizontalViewType horizontal,
                                    VerticalViewType vertical, int multiplierLength, int sortingOrder) {
    // A refusal or a missing panel returns before anything is moved or filled.
    if (!TooltipHelper::CanShowTooltip(caller)) return;
    TooltipObject* panel = TooltipHelper::GetTooltipObject(TooltipType::Multiplier);
    if (!panel) return;
    // Placed first: the panel is filled after its size was measured.
    TooltipHelper::CreateAndHandlePositions(position, centre, parent, verticalOffset, horizontal, vertical,
                                            TooltipType::Multiplier);
    // The length must be the first element and an int, as Prepare reads just that.
    panel->Prepare({std::any(multiplierLength)});
    TooltipHelper::ShowTooltip(caller, sortingOrder);
}

void MultiplierTooltip::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    TooltipObject::Deserialize(data);
    multiplierText.SetPath(F::String(data, "multiplierText", "", kContext));
    multiplierTextFormat = F::String(data, "multiplierTextFormat", multiplierTextFormat, kContext);
    trophyImage.SetPath(F::String(data, "trophyImage", "", kContext));
}

void MultiplierTooltip::Serialize(nlohmann::json& out) const {
    // The base adds its own fields to the same object, and the keys below must match those in
    // Deserialize.
    TooltipObject::Serialize(out);
    out["multiplierText"] = multiplierText.Path();
    out["multiplierTextFormat"] = multiplierTextFormat;
    out["trophyImage"] = trophyImage.Path();
}

}  // namespace quorlin
