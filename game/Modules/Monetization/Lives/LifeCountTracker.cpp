/*
 * Shows either the life count or the unlimited time left, and works both out afresh in Redraw
 * whatever caused the call. Inventory triggers and life gain events all lead there, so no count is
 * kept in the label. Registrations made on enable are undone on disable, around the base class's
 * own steps.
 */
#include "game/Modules/Monetization/Lives/LifeCountTracker.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {

void LifeCountTracker::Deserialize(const nlohmann::json& data) {
    InventoryTracker::Deserialize(data);
    _unlimitedMarker = engine::TemplateFields::String(data, "unlimitedMarker", _unlimitedMarker, "LifeCountTracker");
}

void LifeCountTracker::Awake() {
    // Set before the base Awake runs, so that the base class already finds the item type in place.
    type = InventoryItemType::Life;
    InventoryTracker::Awake();
}

void LifeCountTracker::OnEnable() {
    InventoryTracker::OnEnable();
    _unlimitedHandle = InventoryHelper::RegisterTracker(InventoryItemType::UnlimitedLifeTimed,
                                                        engine::WeakCall(this, &LifeCountTracker::OnTrigger));
    // The borrowed life and the lives a start gives back change the count
    // without an inventory change of their own.
    _onLifeGain = LifeSystemHelper::SubscribeOnLifeGain(engine::WeakCall(this, &LifeCountTracker::Redraw));
    Redraw();
}

void LifeCountTracker::OnDisable() {
    InventoryHelper::RemoveTracker(InventoryItemType::UnlimitedLifeTimed, _unlimitedHandle);
    _onLifeGain.Reset();
    InventoryTracker::OnDisable();
}

// The amount is ignored because the trigger may be for lives or for unlimited time, and Redraw
// needs both.
void LifeCountTracker::OnTrigger(int) { Redraw(); }

void LifeCountTracker::Redraw() {
    const int unlimited = LifeSystemHelper::GetRemainingUnlimitedLifeTime();
    // The marker sits beside the label, under the same parent, or below it.
    engine::Transform* parent = GetTransform()->GetParent();
    engine::Transform* marker = parent ? parent->Find(_unlimitedMarker) : nullptr;
    if (!marker) marker = GetTransform()->Find(_unlimitedMarker);
    if (marker) marker->GetGameObject()->SetActive(unlimited > 0);
    if (!_trackingText) return;
    if (unlimited > 0)
        _trackingText->SetText(DateTimeUtils::GetSecondsString(unlimited));
    else {
        const int lives = LifeSystemHelper::GetLifeAmount();
        // The borrowed life is included, so 4 stored and 1 borrowed reads "FULL". A count above
        // the maximum is shown as its number, such as "7".
        _trackingText->SetText(lives == LifeSystemHelper::_maxLife ? "FULL" : std::to_string(lives));
    }
}

}  // namespace quorlin
