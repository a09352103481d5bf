#pragma once
#include <functional>

#include "game/Modules/Monetization/InAppAdvertisementAdapter/ShowAdRequestType.h"

namespace quorlin {

// The one door through which game code asks for advertisements. The ad
// manager registers a request handler and a ready check per kind once the
// ad SDK is up. Without a handler nothing can be shown: a request answers
// Failed at once and nothing is ready, so no reward is granted for an
// advertisement that never played.
class AdManagerAdapter {
public:
    using Completion = std::function<void(AdShowResult)>;
    using Handler = std::function<void(const AdCallerInfo&, Completion)>;

    static void ShowRewardedAd(const AdCallerInfo& callerInfo, Completion onCompleteAction);
    static void ShowInterstitialAd(const AdCallerInfo& callerInfo, Completion onCompleteAction);
    static void TriggerEvent(ShowAdRequestType type, const AdCallerInfo& callerInfo, Completion onCompleteAction);
    static bool IsAdReady(ShowAdRequestType type);
    // An advertisement service has registered for this kind of request.
    static bool HasAdService(ShowAdRequestType type);
    // The player owns no-ads (pending grants included).
    static bool IsNoAd();

    // Further handlers are chained after the first and all get the same completion.
    static void Register(ShowAdRequestType type, Handler handler);
    // The answer of a chain of checks is that of its last check.
    static void RegisterAdReadyEvent(ShowAdRequestType type, std::function<bool()> check);
};

}  // namespace quorlin
