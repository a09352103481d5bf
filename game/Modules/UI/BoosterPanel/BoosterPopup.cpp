/*
 * Plays a popup's open and close clips from the booster state changes it hears while enabled. The
 * handle taken in OnEnable is reset in OnDisable, so changes made in between are missed and not
 * caught up on.
 */
#include "game/Modules/UI/BoosterPanel/BoosterPopup.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"

namespace quorlin {

void BoosterPopup::Deserialize(const nlohmann::json& json) {
    const int type = engine::TemplateFields::Int(json, "boosterType", static_cast<int>(boosterType), "BoosterPopup");
    // A number outside 0 to 3 is logged and the earlier type kept.
    if (type >= 0 && type <= 3)
        boosterType = static_cast<BoosterType>(type);
    else
        engine::Log::Error("BoosterPopup: unknown boosterType " + std::to_string(type));
}

void BoosterPopup::OnEnable() {
    _stateChanged = BoosterController::OnBoosterStateChanged().Subscribe(engine::WeakCall(
        this,
        [](BoosterPopup& self, BoosterType type, BoosterController::StateChange c) { self.OnStateChanged(type, c); }));
}

void BoosterPopup::OnDisable() { _stateChanged.Reset(); }

// The new state is tested first: Available to Selected opens, Selected to Playing closes, and
// Locked to Available plays nothing.
void BoosterPopup::OnStateChanged(BoosterType type, BoosterController::StateChange change) {
    if (type != boosterType) return;
    auto* animator = GetGameObject()->GetComponent<engine::Animator>();
    if (BoosterButtonStateExtensions::IsSelected(change.second)) {
        if (animator) animator->Play(kOpenClip);
    } else if (BoosterButtonStateExtensions::IsSelected(change.first)) {
        if (animator) animator->Play(kCloseClip);
    }
}

}  // namespace quorlin
