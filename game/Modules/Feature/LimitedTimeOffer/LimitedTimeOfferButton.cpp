/*
 * Shows the menu button only if the offer is active when it wakes, then listens for two things:
 * its own tap, which opens the offer screen, and the closing of that screen, which may retire the
 * button. OnDestroy undoes both and drops a pending hide.
 */
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferButton.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void LimitedTimeOfferButton::Deserialize(const nlohmann::json& data) {
    hideDelayAfterEventEnd =
        engine::TemplateFields::Float(data, "hideDelayAfterEventEnd", hideDelayAfterEventEnd, "LimitedTimeOfferButton");
}

void LimitedTimeOfferButton::Awake() {
    // The button hides before it subscribes to anything, so _listener stays 0 and OnDestroy has no
    // listener to remove.
    if (!LimitedTimeOfferHelper::IsActive()) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (NuboButton* button = GetComponent<NuboButton>())
        _listener = button->AddListener(engine::WeakCall(this, &LimitedTimeOfferButton::OnButtonClicked));
    _screenClosed =
        ScreenManager::OnScreenClosed().Subscribe(engine::WeakCall(this, &LimitedTimeOfferButton::OnScreenHidden));
}

void LimitedTimeOfferButton::OnButtonClicked() {
    // Asked again on each tap because the offer's end time can pass while the menu stays open.
    if (!LimitedTimeOfferHelper::IsActive()) return;
    ScreenManager::ShowScreen(ScreenType::LimitedTimeOfferScreen, "", "menu");
}

void LimitedTimeOfferButton::OnScreenHidden(ScreenType type) {
    if (type != ScreenType::LimitedTimeOfferScreen || !LimitedTimeOfferHelper::AreAllBundlesPurchased()) return;
    // The tween is tied to this component as its target, which is how OnDestroy finds and kills
    // it.
    engine::Tweens::DelayedCall(
        hideDelayAfterEventEnd,
        engine::WeakCall(this, [](LimitedTimeOfferButton& self) { self.GetGameObject()->SetActive(false); }))
        .SetTarget(this);
}

void LimitedTimeOfferButton::OnDestroy() {
    if (NuboButton* button = GetComponent<NuboButton>(); button && _listener) button->RemoveListener(_listener);
    _screenClosed.Reset();
    engine::Tweens::Kill(this);
}

}  // namespace quorlin
