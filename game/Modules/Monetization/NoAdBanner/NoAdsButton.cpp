/*
 * Runs a no-ads button from start-up to purchase. Start either hides the button's group for good
 * or wires the tap and the event subscriptions. From then on, screen and scene events switch only
 * whether the button reacts, while the purchase event hides the whole group. The subscriptions are
 * held together, so destroying the component drops them in one step.
 */
#include "game/Modules/Monetization/NoAdBanner/NoAdsButton.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferScreenParameters.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {
bool IsBlocker(ScreenType type) {
    const auto& blockers = NoAdsButton::ButtonBlockerScreens;
    return std::find(blockers.begin(), blockers.end(), type) != blockers.end();
}
}  // namespace

void NoAdsButton::Start() {
    noAdsButton = GetComponent<NuboButton>();
    // Owning no-ads and having the feature switched off end alike: the group is hidden and nothing
    // is subscribed, so no later event reaches this button.
    if (AdManagerAdapter::IsNoAd() || !ConfigSystem::GetBool(ConfigKey::NoAdsStructureEnabled)) {
        NoAdsSuccess();
        return;
    }
    if (!noAdsButton) {
        engine::Log::Error("NoAdsButton on \"" + GetName() + "\" has no NuboButton beside it");
        return;
    }
    noAdsButton->AddListener(engine::WeakCall(this, &NoAdsButton::ShowNoAdsSpecialOffer));
    _subscriptions.Add(AdManagerAdapter::SubscribeOnNoAdSuccess(engine::WeakCall(this, &NoAdsButton::NoAdsSuccess)));
    _subscriptions.Add(ScreenManager::OnScreenOpened().Subscribe(engine::WeakCall(this, &NoAdsButton::OnScreenOpened)));
    _subscriptions.Add(ScreenManager::OnScreenClosed().Subscribe(engine::WeakCall(this, &NoAdsButton::OnScreenClosed)));
    _subscriptions.Add(SceneHandler::OnSceneUnload().Subscribe(engine::WeakCall(this, &NoAdsButton::OnSceneUnload)));
}

void NoAdsButton::OnDestroy() { _subscriptions.Clear(); }

void NoAdsButton::ShowNoAdsSpecialOffer() {
    // The subscription screen takes precedence; the special offer opens only while subscriptions
    // are switched off.
    if (ConfigSystem::GetBool(ConfigKey::SubscriptionEnabled)) {
        ScreenManager::ShowScreen(ScreenType::SubscriptionScreen);
        return;
    }
    ScreenManager::ShowScreen(ScreenType::SpecialOffer1,
                              std::make_shared<SpecialOfferScreenParameters>(nullptr, "no_ad_button"));
}

void NoAdsButton::NoAdsSuccess() {
    // The whole button group goes, not only the button.
    engine::Transform* parent = GetTransform()->GetParent();
    (parent ? parent->GetGameObject() : GetGameObject())->SetActive(false);
}

void NoAdsButton::OnScreenOpened(ScreenType type) {
    if (IsBlocker(type)) SetInteractable(false);
}

void NoAdsButton::OnScreenClosed(ScreenType type) {
    if (IsBlocker(type)) SetInteractable(true);
}

// A scene change lifts the block whatever screen set it, without waiting for that screen's close
// event.
void NoAdsButton::OnSceneUnload(SceneType) { SetInteractable(true); }

void NoAdsButton::SetInteractable(bool interactable) {
    if (noAdsButton) noAdsButton->SetInteractable(interactable);
}

}  // namespace quorlin
