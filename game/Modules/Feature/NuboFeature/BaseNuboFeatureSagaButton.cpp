/*
 * Connects a map button to its feature: Awake looks the feature up, registers the button under the
 * feature's value, subscribes to the timer and the click, and draws the first state. Later
 * refreshes arrive through UpdateButtonVisuals, which reads the feature's stored state and does
 * not evaluate it. The tutorial hand is handled apart from that, with a persisted flag that limits
 * it to one showing. OnDestroy gives back the timer and the registration.
 */
#include "game/Modules/Feature/NuboFeature/BaseNuboFeatureSagaButton.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/NuboFeature/BaseNuboFeature.h"
#include "game/Modules/Feature/NuboFeature/NuboFeatureHubHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"

namespace quorlin {
namespace {
constexpr const char* kNotificationIcon = "NotificationIcon";
constexpr const char* kTutorialHand = "TutorialHand";
}  // namespace

engine::GameObject* BaseNuboFeatureSagaButton::Part(const char* path) const {
    engine::Transform* t = GetTransform()->Find(path);
    // Null when the template has no such part; the callers treat that as an optional part and go
    // on.
    return t ? t->GetGameObject() : nullptr;
}

engine::Transform* BaseNuboFeatureSagaButton::GetTutorialHandTransform() const {
    engine::GameObject* hand = Part(kTutorialHand);
    return hand ? hand->GetTransform() : nullptr;
}

engine::Transform* BaseNuboFeatureSagaButton::GetNotificationIconTransform() const {
    engine::GameObject* icon = Part(kNotificationIcon);
    return icon ? icon->GetTransform() : nullptr;
}

void BaseNuboFeatureSagaButton::Awake() {
    _feature = NuboFeatureHubHelper::GetFeatureManager(GetFeature());
    NuboFeatureHubHelper::RegisterSagaButton(this, GetFeature());
    // The weak call ties the callback to this component, so the timer does not keep a plain
    // pointer to it.
    _timer = TimerHelper::RegisterToTimer(engine::WeakCall(this, &BaseNuboFeatureSagaButton::OnTimeUpdate));
    nuboButton = GetGameObject()->GetComponent<NuboButton>();
    UpdateButtonVisuals();
    UpdateTutorialHand();
    if (nuboButton) {
        nuboButton->AddListener(engine::WeakCall(this, &BaseNuboFeatureSagaButton::OnClick));
        // The second listener is what hides the hand on a click: by then the stored flag is 1, so
        // the hand is switched off.
        nuboButton->AddListener(engine::WeakCall(this, &BaseNuboFeatureSagaButton::UpdateTutorialHand));
    }
    // Runs last, so a derived Prepare finds the feature, the button component and the first
    // visuals already set up.
    Prepare(_feature && _feature->IsFeatureEnabled());
}

void BaseNuboFeatureSagaButton::OnDestroy() {
    TimerHelper::UnregisterFromTimer(_timer);
    NuboFeatureHubHelper::UnregisterSagaButton(this, GetFeature());
}

void BaseNuboFeatureSagaButton::Prepare(bool) {}

// Goes through the virtual overload, so a derived button's own visuals run too. A missing feature
// counts as not enabled and hides the button.
void BaseNuboFeatureSagaButton::UpdateButtonVisuals() { UpdateButtonVisuals(_feature && _feature->IsFeatureEnabled()); }

void BaseNuboFeatureSagaButton::UpdateButtonVisuals(bool isFeatureEnabled) {
    GetGameObject()->SetActive(isFeatureEnabled);
    if (engine::GameObject* icon = Part(kNotificationIcon))
        icon->SetActive(_feature && _feature->ShouldShowNotification());
}

void BaseNuboFeatureSagaButton::UpdateTutorialHand() {
    engine::GameObject* hand = Part(kTutorialHand);
    // The feature's name keeps the flags apart, as in "X2Multiplier_IsTutorialHandEverShown". At
    // the open level the first call reads 0, shows the hand and stores 1; the next call reads 1
    // and hides it.
    const PersistedItem<int> shown(std::string(NuboFeatureName(GetFeature())) + "_IsTutorialHandEverShown", 0);
    const bool show = _feature && _feature->ShouldShowTutorialHand() && PersistenceManager::Get(shown) == 0;
    // Stored as shown the moment it shows: a click or the next menu hides it.
    if (show) PersistenceManager::Set(shown, 1);
    if (hand) hand->SetActive(show);
}

bool BaseNuboFeatureSagaButton::IsTutorialHandShown() const {
    engine::GameObject* hand = Part(kTutorialHand);
    return hand && hand->ActiveSelf();
}

}  // namespace quorlin
