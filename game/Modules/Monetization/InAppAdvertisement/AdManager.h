#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdErrorInfo.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdType.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/ShowAdRequestType.h"
#include "game/Modules/Utility/Initializer/IInitializable.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"
#include "sdk/AdMediation/AdMediationSdk.h"

namespace quorlin {

class IAPTrack;
class BannerAdHelper;
class InterstitialAdHelper;
class RewardedAdHelper;

// Brings up the ad-mediation SDK as a start-up item, creates the rewarded
// and the interstitial unit when the SDK is ready, and serves the facade
// AdManagerAdapter. It owns what the units share: the interval counter of the
// interstitial pacing, the analytics parameter builders, the stored counters,
// the revenue reports and the test switches.
//
// The facade gets its request handlers when the item starts, so that a held
// skip-ad ticket stands in for a rewarded advertisement even before the SDK
// is ready; until the units exist every other request answers Failed. The
// ready checks come with the units.
//
// Until the SDK has once finished initialising on this device the loading
// screen waits for it, at most 10 s; an SDK that becomes ready later still
// gets its units, which then load at once. A purchase that grants no-ads
// hides the banner and raises OnNoAdSuccess once.
class AdManager : public IInitializable {
public:
    struct AnalyticsEventTypes {
        static constexpr const char* AdLoad = "ad_load";
        static constexpr const char* AdShow = "ad_show";
        static constexpr const char* AdStart = "ad_start";
        static constexpr const char* AdStartFailed = "ad_start_failed";
    };
    struct PersistedTypes {
        static inline const PersistedItem<bool> ContentRatingShown{"content_rating_shown", false};
        static inline const PersistedItem<int> ActiveSessionShownInterstitialAdCount{
            "ActiveSessionShownInterstitialAdCount", 0};
        static inline const PersistedItem<int> AdImpressionCountInterstitial{"AdImpressionCountInterstitial", 0};
        static inline const PersistedItem<int> AdImpressionCountRewarded{"AdImpressionCountRewarded", 0};
        static inline const PersistedItem<int> AdImpressionCountBanner{"AdImpressionCountBanner", 0};
        static inline const PersistedItem<bool> InterstitialTestAutoSuccess{"InterstitialTestAutoSuccess", false};
        static inline const PersistedItem<bool> RewardedTestAutoSuccess{"RewardedTestAutoSuccess", false};
        static inline const PersistedItem<bool> OpenMediationDebugger{"OpenMediationDebugger", false};
    };
    // How long a first start waits for the SDK before the loading screen goes on.
    static constexpr double SdkWaitSeconds = 10;
    // The mediation platform, as revenue reports name it.
    static constexpr const char* MediationPlatform = "ad_mediation";

    // Start-up hook: the item InAppAdvertisement, awaiting nothing; it holds
    // the loading screen until the SDK has once been ready on this device.
    static void AddSelf();
    void Initialize(std::function<void(InitializableType)> callback) override;

    // The facade's handlers.
    static void ShowRewardedAd(const AdCallerInfo& callerInfo, std::function<void(AdShowResult)> onComplete);
    static void ShowInterstitialAd(const AdCallerInfo& callerInfo, std::function<void(AdShowResult)> onComplete);
    // Before every load the external networks adapter triggers.
    static void OnLoadTrigger(AdType type);
    static void ResetInterstitialInterval();
    static float GetCurrentAdInterval();

    // Analytics parameter builders; number texts are written "0.00".
    static void SetAdRequestParameters(ParameterDictionary& parameters);
    static void SetAdLoadParameters(ParameterDictionary& parameters, const std::string& status,
                                    const AdErrorInfo& error);
    static ParameterDictionary GetAdShowParameters(const std::optional<sdk::AdInfo>& adInfo);

    // The revenue of one impression. Called from the SDK's worker thread: the
    // analytics events go to the main thread, the attribution report is sent
    // from here.
    static void OnAdRevenuePaid(AdType type, const sdk::AdInfo& adInfo);
    // The lifetime advertisement value and its attribution milestones; run
    // when an interstitial closes or a rewarded advertisement pays its reward.
    static void TrackAdRevenue(float revenue);
    static void OnIAP(const IAPTrack& track);

    // Test switches, honoured in development builds only.
    static bool IsRewardedTestAutoSuccess();
    static bool IsInterstitialTestAutoSuccess();

    // The units; null until the SDK is ready.
    static RewardedAdHelper* rewardedAdHelper();
    static InterstitialAdHelper* interstitialAdHelper();
    static BannerAdHelper* bannerAdHelper();
};
}  // namespace quorlin
