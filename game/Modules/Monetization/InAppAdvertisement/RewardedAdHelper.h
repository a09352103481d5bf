#pragma once
#include <vector>

#include "game/Modules/Monetization/InAppAdvertisement/AdUnitHelper.h"

namespace quorlin {

// The rewarded unit: the advertisements the player chooses to watch for a
// reward. A held skip-ad ticket is spent instead of an advertisement; a
// request is never refused by pacing, but each shown advertisement restarts
// the interstitial interval. Created by the ad manager when the SDK is ready.
class RewardedAdHelper : public AdUnitHelper {
public:
    // The ticket's disappear animation on the button.
    static constexpr float SKIP_AD_ANIM_DURATION = 1.16f;

    RewardedAdHelper();

    void ShowAd(const AdCallerInfo& callerInfo, Completion onComplete);
    // The ticket path: with a ticket held, the request spends it 0.01 s later
    // and answers Skipped after the animation (Failed when the spend was
    // refused). True when it took the request. It works before the unit
    // exists, so a ticket stands in for an advertisement whenever one is held.
    static bool TrySkipRewarded(const AdCallerInfo& callerInfo, const Completion& onComplete);
    // A placement whose ticket is being spent.
    static bool IsBusy(const std::string& triggerId);

    // The SDK's callbacks of this unit.
    void OnRewardReceived();
    void OnAdHidden() override;

private:
    const std::vector<int> _adImpTargetsRewarded{5, 10, 15, 20, 25, 30, 35, 45, 50, 55, 60, 65, 70, 75};
};

}  // namespace quorlin
