#pragma once
#include <vector>

#include "game/Modules/Monetization/InAppAdvertisement/AdUnitHelper.h"
#include "game/Modules/Utility/GameEventHub/GameEventRegistration.h"

namespace quorlin {

// The interstitial unit: full-screen advertisements at the pauses of the
// game ("success", "fail_retry", "fail_home", "home"), every request paced
// the same way: none with no-ads, none up to level `FirstInterLevel`, none
// sooner than `InterstitialFrequency` seconds after the last advertisement
// started, and after a failed level at most `MaxInterCountAfterFailPerLevel`
// until the level is won. Created by the ad manager when the SDK is ready.
class InterstitialAdHelper : public AdUnitHelper {
public:
    InterstitialAdHelper();

    void ShowAd(const AdCallerInfo& callerInfo, Completion onComplete);
    // The pacing test.
    bool CanShowAd() const;
    bool IsAdReadyToShow() const { return CanShowAd() && IsAdReady(); }
    // Interstitials shown since the unit was made in this run.
    static int GetActiveSessionShownAdCount();

    void OnAdHidden() override;

    bool IsNextInterAfterFail() const { return _isNextInterAfterFail; }
    int InterAfterFailShowCountForCurrentLevel() const { return _interAfterFailShowCountForCurrentLevel; }

private:
    bool _isNextInterAfterFail = false;
    int _interAfterFailShowCountForCurrentLevel = 0;
    const std::vector<int> _adImpTargets{5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100};
    std::vector<GameEventRegistration> _hub;
};

}  // namespace quorlin
