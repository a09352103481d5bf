#pragma once

#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The interstitial unit. Until it shows interstitials nothing raises the
// count, so it answers what a run without interstitials has shown: 0.
class InterstitialAdHelper {
public:
    struct PersistedTypes {
        // Set to 0 when the unit is built at each start, raised per shown interstitial.
        static inline const PersistedItem<int> ActiveSessionShownInterstitialAdCount{
            "ActiveSessionShownInterstitialAdCount", 0};
    };

    // Interstitials shown since the application started.
    static int GetActiveSessionShownAdCount();
};

}  // namespace quorlin
