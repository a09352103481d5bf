/*
 * Shows the total multiplier divided by _multiplierDivider and moves that divider as the manager's
 * events arrive. Awake sets the divider to the whole total, so the gauge starts at x1, and each
 * divide event shrinks it, which raises the shown value by the same factor. With a total of 6 the
 * divider starts at 6; a landing of 3 leaves 2 and shows x3, then a landing of 2 leaves 1 and
 * shows x6.
 */
#include "game/Modules/Feature/Multiplier/MultiplierController.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Feature/Multiplier/MultiplierGageVisual.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"

namespace quorlin {

void MultiplierController::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    animationsEnabled =
        engine::TemplateFields::Bool(data, "animationsEnabled", animationsEnabled, "MultiplierController");
}

void MultiplierController::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["animationsEnabled"] = animationsEnabled;
}

// The total is read anew on each call, so a change in x2 time shows at the next refresh without
// touching the divider.
float MultiplierController::ShownValue() const { return MultiplierManager::GetTotalMultiplier() / _multiplierDivider; }

void MultiplierController::Refresh(bool animate) {
    if (auto* visual = GetGameObject()->GetComponent<MultiplierGageVisual>())
        visual->UpdateVisuals(ShownValue(), animate);
}

void MultiplierController::Awake() {
    // A gauge hidden here registers nothing, and _started stays false so that OnDestroy has
    // nothing to undo.
    if (!MultiplierManager::IsMultiplierGageOpen(false)) {
        GetGameObject()->SetActive(false);
        return;
    }
    _started = true;
    _tracker = InventoryHelper::RegisterTracker(InventoryItemType::X2Multiplier,
                                                engine::WeakCall(this, &MultiplierController::OnX2Changed));
    _isEventEnded = MultiplierManager::IsX2Active();
    Refresh(animationsEnabled);
    // Without animations the divider stays 1 and the landing events are not followed: the gauge
    // shows the full total.
    if (!animationsEnabled) return;
    _divide = MultiplierManager::RegisterFromMultiplierAnimationFinish(
        engine::WeakCall(this, [](MultiplierController& self, float factor) {
            // A factor of zero or less leaves the divider alone, which keeps the shown value
            // finite.
            if (factor > 0) self._multiplierDivider /= factor;
            self.Refresh(true);
        }));
    _multiplyRequested = MultiplierManager::RegisterToDividerMultiplyRequested(
        engine::WeakCall(this, [](MultiplierController& self, float factor) {
            // The reverse of a landing: a larger divider lowers the shown value, holding a factor
            // back until a divide event returns it.
            self._multiplierDivider *= factor;
            self.Refresh(true);
        }));
    // Shown from x1: every factor of the total is still to arrive.
    _multiplierDivider *= MultiplierManager::GetTotalMultiplier();
    Refresh(true);
}

void MultiplierController::OnX2Changed(int newAmount) {
    // Refreshes when the x2 time runs out, and at the first tick with x2
    // time after it had none.
    if (newAmount == 0 || _isEventEnded) {
        _isEventEnded = newAmount == 0;
        Refresh(animationsEnabled);
    }
}

void MultiplierController::OnDestroy() {
    if (!_started) return;
    InventoryHelper::RemoveTracker(InventoryItemType::X2Multiplier, _tracker);
    MultiplierManager::UnregisterFromMultiplierAnimationFinish(_divide);
    MultiplierManager::UnregisterFromDividerMultiplyRequested(_multiplyRequested);
}

}  // namespace quorlin
