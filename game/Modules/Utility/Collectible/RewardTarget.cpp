/*
 * Reads a marker's type and rectangle references from its template and answers which rectangle
 * takes a reward. Deserialize must run before Awake: the first fills targets and, index for index,
 * _targetPaths; the second turns the paths into rectangles. Until then the references read from
 * the template hold no rectangle.
 */
#include "game/Modules/Utility/Collectible/RewardTarget.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"

namespace quorlin {

// The first match decides: if its rectangle is null, later references for the same item type are
// not tried.
engine::RectTransform* RewardTarget::GetTargetRect(InventoryItemType itemType) {
    for (const auto& reference : targets)
        if (reference.ItemType == itemType && reference.IsInventoryTarget) return reference.TargetRect.Get();
    return nullptr;
}

engine::RectTransform* RewardTarget::GetFirstTargetRect() {
    if (targets.empty()) {
        engine::Log::Error("Reward target " + GetName() + " has no target rectangle");
        return nullptr;
    }
    return targets.front().TargetRect.Get();
}

void RewardTarget::Deserialize(const nlohmann::json& data) {
    constexpr const char* kContext = "RewardTarget";
    if (data.contains("targetType")) {
        const auto& value = data["targetType"];
        // Takes a number from 0 to 6 or a name, so 3 and "CoinBar" give the same type; anything
        // else leaves the type as it was.
        if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() <= 6)
            type = static_cast<RewardTargetType>(value.get<int>());
        else if (auto parsed = value.is_string() ? RewardTargetTypes::Parse(value.get<std::string>()) : std::nullopt)
            type = *parsed;
        else
            engine::Log::Error(std::string(kContext) + ": unknown targetType " + value.dump());
    }
    if (data.contains("targets") && data["targets"].is_array()) {
        // Replaces earlier references instead of adding to them; both lists are cleared together
        // to keep their indices paired.
        targets.clear();
        _targetPaths.clear();
        for (const auto& entry : data["targets"]) {
            TargetRectReference reference;
            reference.IsInventoryTarget = engine::TemplateFields::Bool(entry, "IsInventoryTarget", true, kContext);
            const int item = engine::TemplateFields::Int(entry, "ItemType", 0, kContext);
            // An entry with an unknown item number still joins the list, with the default
            // Currency1.
            if (InventoryItemTypes::IsValid(item))
                reference.ItemType = static_cast<InventoryItemType>(item);
            else
                engine::Log::Error(std::string(kContext) + ": unknown ItemType " + std::to_string(item));
            targets.push_back(reference);
            _targetPaths.push_back(engine::TemplateFields::String(entry, "TargetRect", "", kContext));
        }
    }
}

void RewardTarget::Awake() {
    // Bounded by both lists, since targets is public and code may have changed its length.
    for (size_t i = 0; i < _targetPaths.size() && i < targets.size(); ++i) {
        targets[i].TargetRect = FindChildComponent<engine::RectTransform>(_targetPaths[i]);
        if (!targets[i].TargetRect)
            engine::Log::Error("Reward target " + GetName() + ": no rectangle at \"" + _targetPaths[i] + "\"");
    }
    _targetPaths.clear();
}

}  // namespace quorlin
