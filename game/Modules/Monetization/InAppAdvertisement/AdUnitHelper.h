#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdErrorInfo.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdType.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/ShowAdRequestType.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"
#include "game/Modules/Utility/SDKKeys/SDKSettingsKey.h"
#include "sdk/AdMediation/AdMediationSdk.h"

namespace quorlin {

// What the rewarded and the interstitial unit share: one advertisement kept
// loaded through the external networks adapter, failed loads retried after
// 2, 4, 8, 16, 32 and then 64 seconds, the analytics of loads, starts and
// shows, and the request being shown with its input blocker.
class AdUnitHelper {
public:
    using Completion = std::function<void(AdShowResult)>;
    virtual ~AdUnitHelper();

    // The SDK is initialised and holds an advertisement for the unit id.
    bool IsAdReady() const;
    // Asks the SDK to load the unit; true (this network took the load).
    bool LoadAd();
    bool LoadFail(const std::string& unitId, const AdErrorInfo& error);
    // Before each load: fresh request parameters.
    void OnLoadAdTrigger();
    const std::string& UnitId() const { return _unitId; }
    int RetryAttempt() const { return retryAttempt; }
    // The request being shown waits for its answer.
    bool IsShowing() const { return static_cast<bool>(currentOnCompleteAction); }

    // The seconds before the next try after `failures` failed loads in a row.
    static double RetryDelaySeconds(int failures);

protected:
    struct Names {
        sdk::AdFormat format;
        AdType type;
        const char* adName;   // "rewarded" / "interstitial", the analytics "ad_name"
        const char* blocker;  // the input blocker while an advertisement shows
        SDKSettingsKey unitKey;
    };
    explicit AdUnitHelper(Names names);

    // The caller's completion first, then the blocker goes; the blocker is
    // added here.
    Completion ExtendWithBlocker(Completion onComplete);
    // The unit to show (the configured id unless a network supplies one);
    // none while nothing is loaded or an advertisement is on screen, since a
    // second show would take over the first one's answer.
    std::optional<std::string> UnitToShow() const;
    // No advertisement to show: "ad_start_failed".
    void SendAdStartFailed(const AdCallerInfo& callerInfo) const;
    // Remembers the request, sends "ad_start", restarts the interval counter
    // and asks the SDK to show the unit.
    void StartShowing(const AdCallerInfo& callerInfo, Completion extended, const std::string& unitId);
    // "ad_show" with the remembered request.
    void SendAdShow() const;
    // Runs the waiting completion once and forgets it.
    void CompleteCurrent(AdShowResult result);
    // Counts one impression; a count in `targets` sends the milestone
    // `milestoneFormat` to attribution and analytics.
    static void CountImpression(const PersistedItem<int>& counter, const std::vector<int>& targets,
                                const char* milestoneFormat);

    // The SDK's callbacks the units share; each finds the live unit of its
    // type when it comes (a reset of the program's state may have dropped it).
    static sdk::AdMediationSdk::UnitCallbacks Callbacks(AdType type);
    void OnAdLoaded(const sdk::AdInfo& info);
    void OnAdLoadFailed(const sdk::AdError& error);
    void OnAdDisplayFailed();
    virtual void OnAdHidden() = 0;

    Names _names;
    std::string _unitId;
    ParameterDictionary lastRequestParameters;
    int requestCountInSession = 0;
    std::optional<sdk::AdInfo> adInfo;
    int retryAttempt = 0;
    AdCallerInfo lastAdCallerInfo;
    std::string lastAdGuid;
    Completion currentOnCompleteAction;
};

}  // namespace quorlin
