#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Event.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/ShowAdRequestType.h"

namespace quorlin {

// The one door through which game code asks for advertisements. The ad
// manager registers a request handler per kind when it starts and a ready
// check per kind once the ad SDK is up. Without a handler nothing can be
// shown: a request answers Failed at once and nothing is ready, so no reward
// is granted for an advertisement that never played.
class AdManagerAdapter {
public:
    using Completion = std::function<void(AdShowResult)>;
    using Handler = std::function<void(const AdCallerInfo&, Completion)>;
    using HandlerId = uint64_t;
    // The banner's size in device pixels (width, height).
    using AdSize = std::pair<float, float>;

    static void ShowRewardedAd(const AdCallerInfo& callerInfo, Completion onCompleteAction);
    static void ShowInterstitialAd(const AdCallerInfo& callerInfo, Completion onCompleteAction);
    static void TriggerEvent(ShowAdRequestType type, const AdCallerInfo& callerInfo, Completion onCompleteAction);
    static bool IsAdReady(ShowAdRequestType type);
    // A handler is registered: requests of the kind reach the ad manager.
    static bool HasAdService(ShowAdRequestType type);
    // The player owns no-ads (pending grants included).
    static bool IsNoAd();

    // Further handlers are chained after the first and all get the same
    // completion. The id removes the handler again.
    static HandlerId Register(ShowAdRequestType type, Handler handler);
    static void Unregister(ShowAdRequestType type, HandlerId id);
    // The answer of a chain of checks is that of its last check.
    static void RegisterAdReadyEvent(ShowAdRequestType type, std::function<bool()> check);

    // (320, 50) until the ad manager tells the device's banner size.
    static AdSize GetAdSize();
    static void SetAdSizeProvider(std::function<AdSize()> provider);
    // The height, in units of a reference canvas 2688 units high, that
    // screens keep free above the bottom banner; 0 with no-ads.
    static float GetBannerAdOffset();

    // Raised when the player has just bought no-ads; subscribers read IsNoAd.
    [[nodiscard]] static engine::Event<>::Handle SubscribeOnNoAdSuccess(std::function<void()> listener);
    static void TriggerNoAdSuccess();
};

}  // namespace quorlin
