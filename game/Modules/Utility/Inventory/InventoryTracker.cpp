/*
 * Shows the amount of one item type on its own object's text while the component is enabled.
 * Enabling registers a callback with InventoryHelper, and each amount reported there passes
 * through OnTrigger to the text. Disabling gives the handle back under the same type, so the type
 * must not change in between.
 */
#include "game/Modules/Utility/Inventory/InventoryTracker.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {

void InventoryTracker::Deserialize(const nlohmann::json& data) {
    const int value = engine::TemplateFields::Int(data, "itemType", static_cast<int>(type), "InventoryTracker");
    // A number that names no item type is logged and leaves the previous type in place.
    if (InventoryItemTypes::IsValid(value))
        type = static_cast<InventoryItemType>(value);
    else
        engine::Log::Error("InventoryTracker: unknown itemType " + std::to_string(value));
}

void InventoryTracker::Awake() {
    _trackingText = GetComponent<engine::Text>();
    if (!_trackingText) engine::Log::Error("InventoryTracker on " + GetName() + " has no text");
}

void InventoryTracker::OnEnable() {
    _isTimed = InventoryHelper::IsTimedItem(type);
    _handle = InventoryHelper::RegisterTracker(type, [this](int amount) { OnTrigger(amount); });
}

void InventoryTracker::OnDisable() { InventoryHelper::RemoveTracker(type, _handle); }

void InventoryTracker::OnTrigger(int amount) {
    if (auto* text = _trackingText.Get())
        text->SetText(_isTimed ? DateTimeUtils::GetSecondsString(amount) : std::to_string(amount));
}

}  // namespace quorlin
