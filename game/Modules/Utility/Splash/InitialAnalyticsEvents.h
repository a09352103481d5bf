#pragma once
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The first-run and launch events, and the session events on focus changes.
class InitialAnalyticsEvents {
public:
    struct PersistedTypes {
        static inline const PersistedItem<bool> IsNewInstallSent{"is_new_install_sent", false};
        static inline const PersistedItem<bool> IsDeviceInfoSent{"is_device_info_sent_new", false};
    };
    // A pause longer than this starts a new session.
    static constexpr int NewSessionThreshold = 300;

    // Once per run: the loading screen's retries after no network neither
    // send another launch nor listen to focus twice.
    static void Init();
};

}  // namespace quorlin
