#pragma once
#include "engine/Component.h"

namespace quorlin {

// The seconds of game time since the last advertisement started (or since
// the ad manager started): the quiet time the interstitial pacing waits for.
// Lives on the persistent object "Ad Interval Counter".
class AdIntervalCounter : public engine::Component {
public:
    float interstitialInterval = 0;

    void ResetInterstitialInterval() { interstitialInterval = 0; }
    float GetCurrentAdInterval() const { return interstitialInterval; }

protected:
    void Update() override;
};

}  // namespace quorlin
