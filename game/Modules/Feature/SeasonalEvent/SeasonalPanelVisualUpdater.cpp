/*
 * Switches on the level panel's decorations that match the running seasonal event. Deserialize
 * reads groups of child paths, each tagged with a visual type, and Start hides them all before
 * showing the one group that MappingFor picks for the event's form. The slider follows the event's
 * active state separately from the groups.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalPanelVisualUpdater.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"

namespace quorlin {
namespace {
// Keep in the order of the VisualTypes values, 0 to 2.
constexpr std::array<const char*, 3> kVisualTypeNames{"Default", "Snowy", "Lovely"};
}

// Takes a plain number, so a value matching neither form is possible and ends up as Default.
VisualTypes SeasonalPanelVisualUpdater::MappingFor(int seasonalEventType) {
    switch (static_cast<SeasonalEventGamePlayType>(seasonalEventType)) {
        case SeasonalEventGamePlayType::TimeLimited: return VisualTypes::Snowy;
        case SeasonalEventGamePlayType::Combo: return VisualTypes::Lovely;
    }
    return VisualTypes::Default;
}

void SeasonalPanelVisualUpdater::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    slider = F::String(data, "slider", "", "SeasonalPanelVisualUpdater");
    VisualContainers.clear();
    if (const auto it = data.find("VisualContainers"); it != data.end() && it->is_array())
        for (const auto& entry : *it) {
            // Entries that are not objects are skipped, while one without "Visuals" is kept as an
            // empty group.
            if (!entry.is_object()) continue;
            LevelMoveHudVisualContainer container;
            container.VisualType =
                F::Enum(entry, "VisualType", VisualTypes::Default, kVisualTypeNames, "SeasonalPanelVisualUpdater");
            if (const auto visuals = entry.find("Visuals"); visuals != entry.end() && visuals->is_array())
                for (const auto& path : *visuals)
                    if (path.is_string()) container.Visuals.push_back(path.get<std::string>());
            VisualContainers.push_back(std::move(container));
        }
}

// An empty path or a child that is not found is ignored.
void SeasonalPanelVisualUpdater::SetActive(const std::string& path, bool active) {
    if (engine::Transform* t = path.empty() ? nullptr : GetTransform()->Find(path))
        t->GetGameObject()->SetActive(active);
}

void SeasonalPanelVisualUpdater::Start() {
    // Hiding comes first, so a path shared by two groups still ends up visible if the chosen group
    // lists it.
    for (const auto& container : VisualContainers)
        for (const auto& path : container.Visuals) SetActive(path, false);
    SetActive(slider, SeasonalEventHelper::IsEventActive());
    if (SeasonalEventHelper::IsEventTimeEnded()) return;
    const VisualTypes wanted = MappingFor(static_cast<int>(SeasonalEventHelper::GetActiveEventType()));
    for (const auto& container : VisualContainers)
        if (container.VisualType == wanted) {
            for (const auto& path : container.Visuals) SetActive(path, true);
            // The first matching group wins; a second one of the same type stays hidden.
            return;
        }
}

}  // namespace quorlin
