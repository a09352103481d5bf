/*
 * Starts the mediation SDK, connects it to the game's ad adapter and reports what advertisements
 * earn. Initialize registers the show functions at once, but the units behind them exist only
 * after OnSdkInitialized; until then a request falls back on a ticket or fails. The start-up
 * callback runs once, when the SDK is ready or when the wait runs out, whichever comes first. One
 * static state holds the units, the interval counter and the unit ids, and the ids sit behind a
 * mutex because revenue reports read them from another thread.
 */
#include "game/Modules/Monetization/InAppAdvertisement/AdManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdIntervalCounter.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManagerExternalNetworksAdapter.h"
#include "game/Modules/Monetization/InAppAdvertisement/BannerAdHelper.h"
#include "game/Modules/Monetization/InAppAdvertisement/InterstitialAdHelper.h"
#include "game/Modules/Monetization/InAppAdvertisement/RewardedAdHelper.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/LTVTracker/LTVTracker.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"
#include "game/Modules/Utils/GeneralCoroutineRunner.h"
#include "game/Modules/Utils/NumberFormat.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace quorlin {
namespace {

// The vendor of the additional-consent list whose consent decides the
// data-processing option of one mediated network.
constexpr int kMetaAudienceNetworkVendor = 89;
constexpr const char* kMetaAudienceNetwork = "FACEBOOK_NETWORK";

// The three helpers stay null until the SDK is initialized, so code that uses them has to check
// first. A non-empty callback means that the start-up item is still open.
struct State {
    engine::Tracked<AdIntervalCounter> adIntervalCounter;
    // The position in this list becomes the number in the event name, so inserting or reordering
    // targets changes what the existing events mean.
    std::vector<float> _adRevenueTargets{0.3f, 0.4f, 0.5f};
    std::unique_ptr<RewardedAdHelper> rewardedAdHelper;
    std::unique_ptr<InterstitialAdHelper> interstitialAdHelper;
    std::unique_ptr<BannerAdHelper> bannerAdHelper;
    std::function<void(InitializableType)> callback;  // the start-up item's, run once
    engine::Event<>::Handle sdkReady;
    IAPHelper::ItemBoughtHandle onIAP;
    // Read by revenue reports on the SDK's worker thread.
    std::mutex unitIdsMutex;
    std::map<AdType, std::string> unitIds;
};
State& S() { return engine::StaticState<State>::Get(); }

using P = AdManager::PersistedTypes;

std::string Fixed2(double value) { return FormatFixed(value, 2); }

// Moves the callback out before calling it. A later call, from the SDK or from the timeout, finds
// it empty and does nothing.
void CompleteItem() {
    std::function<void(InitializableType)> callback = std::move(S().callback);
    S().callback = nullptr;
    if (callback) callback(InitializableType::InAppAdvertisement);
}

// Waits in real time, so a paused or slowed game clock does not stretch the limit. If the SDK was
// ready earlier, the callback is already gone and the routine ends silently.
engine::Routine WaitForSdk() {
    co_await engine::WaitForSecondsRealtime(AdManager::SdkWaitSeconds);
    if (S().callback) {
        engine::Log::Warning("The ad SDK was not ready within 10 s; the loading screen goes on without it");
        CompleteItem();
    }
}

std::string SdkKey() {
    // Parsing runs without exceptions: malformed text gives a value that is not an object and ends
    // in the same error as a missing file or key.
    const auto text = engine::Resources::LoadText("AdMediationSettings");
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object() || !json.contains("sdkKey") || !json["sdkKey"].is_string()) {
        engine::Log::Error("AdMediationSettings has no \"sdkKey\": the ad SDK cannot start");
        return "";
    }
    return json["sdkKey"].get<std::string>();
}

void SetLDUForMetaAudienceNetwork() {
    const std::optional<bool> consent = sdk::AdMediationSdk::GetAdditionalConsentStatus(kMetaAudienceNetworkVendor);
    // Only a recorded refusal sets the option. Without any recorded answer the optional is empty
    // and the network's options stay untouched.
    if (consent && !*consent) sdk::AdMediationSdk::SetDataProcessingOptions(kMetaAudienceNetwork, {"LDU"});
}

void OnSdkInitialized() {
    State& s = S();
    // The rewarded helper doubles as the mark that this has run. Both the SDK's event and the
    // direct call in Initialize can lead here, and a second pass would replace the units and send
    // the event again.
    if (s.rewardedAdHelper) return;
    AnalyticsManager::SendEvent("max_sdk_initialized", {});
    SetLDUForMetaAudienceNetwork();
    if (PersistenceManager::Get(P::OpenMediationDebugger)) sdk::AdMediationSdk::ShowMediationDebugger();
    {
        // The ids are filled in before the helpers are created, so a revenue report from their
        // advertisements finds its id. A missing key is stored as an empty string.
        std::lock_guard lock(s.unitIdsMutex);
        s.unitIds[AdType::Rewarded] = SDKKeyManager::GetValueForKey(SDKSettingsKey::RewardedID).value_or("");
        s.unitIds[AdType::Interstitial] = SDKKeyManager::GetValueForKey(SDKSettingsKey::InterstitialID).value_or("");
        s.unitIds[AdType::Banner] = SDKKeyManager::GetValueForKey(SDKSettingsKey::BannerID).value_or("");
    }
    s.rewardedAdHelper = std::make_unique<RewardedAdHelper>();
    s.interstitialAdHelper = std::make_unique<InterstitialAdHelper>();
    s.bannerAdHelper = std::make_unique<BannerAdHelper>();
    // From the next launch on, AddSelf finds this set and no longer holds the loading screen for
    // the SDK.
    PersistenceManager::Set(P::ContentRatingShown, true);
    AdManagerAdapter::RegisterAdReadyEvent(ShowAdRequestType::Interstitial, [] {
        return S().interstitialAdHelper && S().interstitialAdHelper->IsAdReady();
    });
    AdManagerAdapter::RegisterAdReadyEvent(ShowAdRequestType::Rewarded,
                                           [] { return S().rewardedAdHelper && S().rewardedAdHelper->IsAdReady(); });
    // Must be read before CompleteItem, which empties the callback and would make every start look
    // late.
    const bool late = !s.callback;
    CompleteItem();
    // Ready after the loading screen gave up waiting: the external networks
    // adapter started without units, so their first loads are made now.
    if (late && AdManagerExternalNetworksAdapter::IsStarted()) {
        AdManagerExternalNetworksAdapter::TryLoadAd(AdType::Interstitial);
        AdManagerExternalNetworksAdapter::TryLoadAd(AdType::Rewarded);
    }
}

}  // namespace

// Until the SDK has been initialized once on this installation, the loading screen is held for
// this item; later launches go on without waiting.
void AdManager::AddSelf() {
    const InitializationMode mode = PersistenceManager::Get(P::ContentRatingShown)
                                        ? InitializationMode::UnHoldLoadingScreen
                                        : InitializationMode::HoldLoadingScreen;
    Initializer::AddToInitializables(InitializableItem(InitializableType::InAppAdvertisement, InitializableType::None,
                                                       std::make_shared<AdManager>(), mode));
}

void AdManager::Initialize(std::function<void(InitializableType)> callback) {
    State& s = S();
    s.callback = std::move(callback);
    engine::GameObject* counter = engine::GameObject::Create("Ad Interval Counter");
    engine::GameObject::DontDestroyOnLoad(counter);
    s.adIntervalCounter = counter->AddComponent<AdIntervalCounter>();
    s.adIntervalCounter->ResetInterstitialInterval();

    // Subscribed before InitializeSdk, so that the ready event cannot pass unheard. The key and
    // the user id are likewise set before the SDK starts.
    s.sdkReady = sdk::AdMediationSdk::OnSdkInitialized().Subscribe([] { OnSdkInitialized(); });
    sdk::AdMediationSdk::SetSdkKey(SdkKey());
    sdk::AdMediationSdk::SetUserId(NuboIdHelper::GetID());
    sdk::AdMediationSdk::InitializeSdk();
    s.onIAP = IAPHelper::SubscribeOnItemBought(&OnIAP);
    AdManagerAdapter::SetAdSizeProvider([] {
        return sdk::AdMediationSdk::IsTablet() ? AdManagerAdapter::AdSize{728, 90} : AdManagerAdapter::AdSize{320, 50};
    });
    AdManagerAdapter::Register(ShowAdRequestType::Interstitial, &ShowInterstitialAd);
    AdManagerAdapter::Register(ShowAdRequestType::Rewarded, &ShowRewardedAd);
    // An SDK that is already running may send no further event, so the set-up is done directly and
    // the timeout is not started.
    if (sdk::AdMediationSdk::IsInitialized()) {
        OnSdkInitialized();
        return;
    }
    GeneralCoroutineRunner::Run(WaitForSdk());
}

void AdManager::ShowRewardedAd(const AdCallerInfo& callerInfo, std::function<void(AdShowResult)> onComplete) {
    if (RewardedAdHelper* unit = rewardedAdHelper()) return unit->ShowAd(callerInfo, std::move(onComplete));
    // No unit yet: only a held ticket can stand in for the advertisement.
    if (RewardedAdHelper::TrySkipRewarded(callerInfo, onComplete)) return;
    if (onComplete) onComplete(AdShowResult::Failed);
}

void AdManager::ShowInterstitialAd(const AdCallerInfo& callerInfo, std::function<void(AdShowResult)> onComplete) {
    if (InterstitialAdHelper* unit = interstitialAdHelper()) return unit->ShowAd(callerInfo, std::move(onComplete));
    if (onComplete) onComplete(AdShowResult::Failed);
}

// Passes the trigger to the unit of that type. Other types, and units not created yet, are
// ignored.
void AdManager::OnLoadTrigger(AdType type) {
    if (type == AdType::Interstitial) {
        if (InterstitialAdHelper* unit = interstitialAdHelper()) unit->OnLoadAdTrigger();
    } else if (type == AdType::Rewarded) {
        if (RewardedAdHelper* unit = rewardedAdHelper()) unit->OnLoadAdTrigger();
    }
}

void AdManager::ResetInterstitialInterval() {
    if (auto* counter = S().adIntervalCounter.Get()) counter->ResetInterstitialInterval();
}

float AdManager::GetCurrentAdInterval() {
    // The counter is tracked, not owned. If its object is gone, the interval reads as 0, the same
    // as right after an advertisement.
    const auto* counter = S().adIntervalCounter.Get();
    return counter ? counter->GetCurrentAdInterval() : 0.0f;
}

void AdManager::SetAdRequestParameters(ParameterDictionary& parameters) {
    parameters.Set("request_timestamp", Fixed2(engine::Clock::UtcNowSeconds()));
    parameters.Set("request_seconds_since_startup", Fixed2(engine::Clock::RealtimeSinceStartup()));
}

// Completes the dictionary that SetAdRequestParameters began, measuring the load from the start-up
// seconds stored there as text. A request at "12.50" that ends at 15.75 gives a load_duration of
// "3.25"; without a stored request time the duration is "0.00".
void AdManager::SetAdLoadParameters(ParameterDictionary& parameters, const std::string& status,
                                    const AdErrorInfo& error) {
    const double now = engine::Clock::RealtimeSinceStartup();
    double requested = now;
    if (const ParamValue* v = parameters.TryGet("request_seconds_since_startup"))
        if (const auto* text = v->TryGet<std::string>()) requested = std::strtod(text->c_str(), nullptr);
    parameters.Set("load_duration", Fixed2(now - requested));
    parameters.Set("ad_ready_timestamp", Fixed2(engine::Clock::UtcNowSeconds()));
    parameters.Set("ad_ready_seconds_since_startup", Fixed2(now));
    parameters.Set("status", status);
    parameters.Set("error_code", error.errorCode);
    parameters.Set("error_message", error.errorMessage);
}

ParameterDictionary AdManager::GetAdShowParameters(const std::optional<sdk::AdInfo>& adInfo) {
    ParameterDictionary p;
    if (!adInfo) {
        engine::Log::Error("Ad Info is null!");
        return p;
    }
    p.Set("waterfall_name", adInfo->waterfall ? adInfo->waterfall->name : std::string());
    // A latency of -1 stands for an advertisement without waterfall data, which keeps it apart
    // from a real latency of 0.
    p.Set("waterfall_latency_millis", adInfo->waterfall ? adInfo->waterfall->latencyMillis : int64_t{-1});
    p.Set("placement", adInfo->placement);
    p.Set("revenue", adInfo->revenue);
    p.Set("revenue_precision", adInfo->revenuePrecision);
    p.Set("ad_format", adInfo->adFormat);
    p.Set("creative_identifier", adInfo->creativeIdentifier);
    p.Set("dsp_name", adInfo->dspName);
    p.Set("network_name", adInfo->networkName);
    p.Set("network_placement", adInfo->networkPlacement);
    return p;
}

void AdManager::OnAdRevenuePaid(AdType type, const sdk::AdInfo& adInfo) {
    ParameterDictionary p;
    p.Set("ad_platform", MediationPlatform);
    p.Set("ad_source", adInfo.networkName);
    p.Set("ad_unit_name", adInfo.adUnitIdentifier);
    p.Set("ad_format", adInfo.adFormat);
    p.Set("value", adInfo.revenue);
    p.Set("currency", "USD");
    // Analytics is handed to the main thread, because this method can run on the SDK's worker
    // thread. The parameters are captured by value, as adInfo is only a reference and may be gone
    // by then.
    engine::MainThreadDispatcher::Post([p] {
        AnalyticsManager::SendEvent("ad_impression", p);
        AnalyticsManager::SendEvent("custom_ad_impression", p);
    });
    std::string unitId;
    // The lock covers just the lookup and is released before the attribution call. An unsupported
    // type is logged, but its revenue is still reported, with an empty ad unit.
    if (type == AdType::Banner || type == AdType::Rewarded || type == AdType::Interstitial) {
        State& s = S();
        std::lock_guard lock(s.unitIdsMutex);
        if (auto it = s.unitIds.find(type); it != s.unitIds.end()) unitId = it->second;
    } else {
        engine::Log::Error("Ad type not supported for ad revenue tracking");
    }
    sdk::AttributionSdk::LogAdRevenue(adInfo.networkName, MediationPlatform, adInfo.revenue, "USD",
                                      {{"ad_unit", unitId},
                                       {"ad_type", std::string(AdTypeName(type))},
                                       {"ad_unit_name", adInfo.adUnitIdentifier},
                                       {"placement", adInfo.placement}});
}

// Takes total minus revenue as the sum before this payment and looks for a target between the two,
// from the highest down. With a revenue of 0.2 and a total of 0.45, the sum was 0.25: 0.5 is not
// reached, 0.4 is crossed and "ad_revenue_1" is sent, while 0.3 goes unreported.
void AdManager::TrackAdRevenue(float revenue) {
    const float total = LTVTracker::CollectAdLTV(revenue);
    const auto& targets = S()._adRevenueTargets;
    // One revenue that crosses several targets reports only the highest.
    for (int i = static_cast<int>(targets.size()) - 1; i >= 0; --i) {
        if (total - revenue < targets[i] && total > targets[i]) {
            sdk::AttributionSdk::SendEvent(fmt::format("ad_revenue_{0}", i), {});
            break;
        }
    }
}

// Reacts to purchases whose rewards include NoAds, also as part of a larger bundle. The banner may
// not exist yet, but the adapter is told in either case.
void AdManager::OnIAP(const IAPTrack& track) {
    const auto& rewards = track.BoughtItem.Rewards;
    const bool noAds = std::any_of(rewards.begin(), rewards.end(),
                                   [](const RewardData& r) { return r.Type == InventoryItemType::NoAds; });
    if (!noAds) return;
    if (BannerAdHelper* banner = bannerAdHelper()) banner->HideBanner();
    AdManagerAdapter::TriggerNoAdSuccess();
}

// The stored switch counts only in development builds; a value left over on a device has no effect
// in a release build.
bool AdManager::IsRewardedTestAutoSuccess() {
    return engine::Application::IsDevelopmentBuild() && PersistenceManager::Get(P::RewardedTestAutoSuccess);
}

bool AdManager::IsInterstitialTestAutoSuccess() {
    return engine::Application::IsDevelopmentBuild() && PersistenceManager::Get(P::InterstitialTestAutoSuccess);
}

// Exists is asked first, so a call before start-up or after the state is gone gets null and does
// not touch the state. The result is also null until the SDK is initialized; the two getters below
// follow the same rule.
RewardedAdHelper* AdManager::rewardedAdHelper() {
    return engine::StaticState<State>::Exists() ? S().rewardedAdHelper.get() : nullptr;
}

InterstitialAdHelper* AdManager::interstitialAdHelper() {
    return engine::StaticState<State>::Exists() ? S().interstitialAdHelper.get() : nullptr;
}

BannerAdHelper* AdManager::bannerAdHelper() {
    return engine::StaticState<State>::Exists() ? S().bannerAdHelper.get() : nullptr;
}

}  // namespace quorlin
