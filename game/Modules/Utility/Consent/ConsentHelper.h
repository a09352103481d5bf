#pragma once
#include <functional>

#include "engine/Routine.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"
#include "sdk/Consent/ConsentSdk.h"

namespace quorlin {

// The consent step of the start-up road and the player's privacy switches:
// the consent SDK's banner where the backend asks for it, else the built-in
// consent screen once, and the do-not-sell choice handed to the ad SDK.
class ConsentHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<bool> IsConsentShowed{"IsConsentShowed", false};
        static inline const PersistedItem<bool> IsApplovinDoNotSell{"IsApplovinDoNotSell", false};
    };

    // The consent step; onComplete runs once when consent is settled. A
    // consent SDK that fails to start counts as needing no banner (logged),
    // so the road never waits for ever.
    static engine::Routine ProcessConsent(std::function<void()> onComplete);
    static void SetApplovinDoNotSell(bool value);
    // Records the banner's answer. A do-not-sell choice the player stored
    // stays as it is.
    static void ApplyConsentUsercentrics(const sdk::ConsentSdk::UserResponse& response);
    // Ends the wait for the tracking request. The ad SDK's user-consent switch
    // is set only once the player's answer (or a location needing none) is known.
    static void RequestAtt();
};

}  // namespace quorlin
