/*
 * Runs one banner unit: the constructor hooks the SDK's banner callbacks and tries to create the
 * banner, and while none is wanted each scene load tries again. Every load the SDK reports leads
 * to ShowBanner, which makes the reserved area on the first call and then decides afresh whether
 * area and banner show. Impressions come in on a worker thread and are split there: the stored
 * count is posted to the main thread, while the revenue report goes on directly.
 */
#include "game/Modules/Monetization/InAppAdvertisement/BannerAdHelper.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Templates.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManagerExternalNetworksAdapter.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/NoAdBanner/NoAdBannerContainer.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace quorlin {
namespace {
constexpr const char* kContainerTemplate = "BannerCanvas";

// Read again on each call, so a no-ads purchase or a changed configuration counts from the next
// banner load or scene load.
bool BannerWanted() { return !AdManagerAdapter::IsNoAd() && ConfigSystem::GetBool(ConfigKey::BannerEnabled); }
}  // namespace

BannerAdHelper::BannerAdHelper() : _unitId(SDKKeyManager::GetValueForKey(SDKSettingsKey::BannerID).value_or("")) {
    sdk::AdMediationSdk::BannerCallbacks callbacks;
    // Each callback finds the live unit when it comes: a reset of the
    // program's state may have dropped it.
    callbacks.onLoaded = [](const std::string&, const sdk::AdInfo&) {
        if (BannerAdHelper* unit = AdManager::bannerAdHelper()) unit->ShowBanner();
    };
    callbacks.onLoadFailed = [](const std::string&, const sdk::AdError&) {};
    callbacks.onClicked = [](const std::string&, const sdk::AdInfo&) {};
    callbacks.onExpanded = [](const std::string&, const sdk::AdInfo&) {};
    callbacks.onCollapsed = [](const std::string&, const sdk::AdInfo&) {};
    // On the SDK's worker thread: the count goes to the main thread.
    callbacks.onRevenuePaid = [](const std::string&, const sdk::AdInfo& info) {
        engine::MainThreadDispatcher::Post([] { BannerAdHelper::CountImpression(); });
        AdManager::OnAdRevenuePaid(AdType::Banner, info);
    };
    // Set before the first create, so that the first load finds its handler.
    sdk::AdMediationSdk::SetBannerCallbacks(std::move(callbacks));
    TryCreateBanner();
    if (_bannerCreated) return;
    _onSceneLoad = SceneHandler::OnSceneLoad().Subscribe([](SceneType) {
        if (BannerAdHelper* unit = AdManager::bannerAdHelper()) unit->TryCreateBanner();
    });
}

void BannerAdHelper::TryCreateBanner() {
    if (_bannerCreated || !BannerWanted()) return;
    // Set before the load is handed out, so it also covers a banner that an external network
    // makes; either way the scene subscription is no longer needed.
    _bannerCreated = true;
    _onSceneLoad.Reset();
    // True means a network took the load and brings its own banner; going on would create a second
    // one.
    if (AdManagerExternalNetworksAdapter::TryLoadAd(AdType::Banner)) return;
    sdk::AdMediationSdk::CreateBanner(_unitId, sdk::AdMediationSdk::BannerPosition::BottomCenter);
    const auto& c = BackgroundColor;
    sdk::AdMediationSdk::SetBannerBackgroundColor(_unitId, c[0], c[1], c[2], c[3]);
}

BannerAdHelper::~BannerAdHelper() = default;

void BannerAdHelper::ShowBanner() {
    // The flag goes up before the template is tried, so a failure is logged once and not again at
    // every banner refresh.
    if (!_containerCreated) {
        _containerCreated = true;
        engine::GameObject* canvas = engine::Templates::Instantiate(kContainerTemplate);
        NoAdBannerContainer* container = canvas ? canvas->GetComponent<NoAdBannerContainer>() : nullptr;
        if (!container) engine::Log::Error("\"BannerCanvas\" has no NoAdBannerContainer: no banner area is kept");
        _noAdBannerContainer = container;
    }
    const bool wanted = BannerWanted();
    if (NoAdBannerContainer* container = _noAdBannerContainer.Get()) container->SetActive(wanted);
    if (wanted) sdk::AdMediationSdk::ShowBanner(_unitId);
}

void BannerAdHelper::HideBanner() { sdk::AdMediationSdk::HideBanner(_unitId); }

// Reads and then writes the stored count, so it must stay on one thread or two impressions could
// store the same number. Example: a stored 549 becomes 550, which is in AdImpTargets and sends
// "banner_imp_550"; 551 sends nothing. The whole list is searched, so its order does not matter.
void BannerAdHelper::CountImpression() {
    const auto& counter = AdManager::PersistedTypes::AdImpressionCountBanner;
    const int count = PersistenceManager::Get(counter) + 1;
    PersistenceManager::Set(counter, count);
    // Banner milestones go to attribution only.
    if (std::find(AdImpTargets.begin(), AdImpTargets.end(), count) != AdImpTargets.end())
        sdk::AttributionSdk::SendEvent(fmt::format("banner_imp_{0}", count), {});
}

}  // namespace quorlin
