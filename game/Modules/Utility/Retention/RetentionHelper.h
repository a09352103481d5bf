#pragma once
#include "engine/Event.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The install day (UTC) and the retention report: the days 1 to 7, 14 and 30
// after it ("rt{0}") are reported once each, at start and at every focus
// gain, to the attribution SDK and to analytics. The cohort conditions of the
// configuration read the cohort day.
class RetentionHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<int> InstallDayUTC{"InstallDayUTC", -1};
        static inline const PersistedItem<int> InstallDateUTC{"InstallDateUTC", -1};
        static inline const PersistedItem<int> LastRetentionSendDayUTC{"LastRetentionSendDayUTC", -1};
    };
    static constexpr int retentionTargets[] = {1, 2, 3, 4, 5, 6, 7, 14, 30};

    // Stores the install day and time on the first run, subscribes the report
    // to focus gains and sends what is due.
    static void Initialize();
    static void SendRetentionEvent();
    // Today's UTC day number minus the install day.
    static int GetCohortDay();
    // Whole days since the install moment.
    static int GetRelativeCohortDay();
};

}  // namespace quorlin
