#pragma once
#include <functional>

#include "engine/Routine.h"
#include "game/Modules/Utility/Initializer/IInitializable.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// Counts the seconds of game time the app has run, over all its runs, and
// reports the milestones 10, 20, ... 100 minutes once each ("pt10" ...
// "pt100") to the attribution SDK and to analytics. Time does not count while
// the app is paused or before the start-up item has run.
class PlaytimeCounter : public IInitializable {
public:
    struct PersistedTypes {
        static inline const PersistedItem<int> CumulativePlaytimeInSeconds{"CumulativePlaytimeInSeconds", 0};
        static inline const PersistedItem<std::string> SendPlaytimeEvents{"SendPlaytimeEvents", "[]"};
    };
    static constexpr int playtimeTargets[] = {600, 1200, 1800, 2400, 3000, 3600, 4200, 4800, 5400, 6000};

    // Start-up hook before the first scene: registers the item PlaytimeCounter
    // (awaits AnalyticsCore, holds the loading screen).
    static void AddSelf();
    // Starts counting on the general routine runner and completes at once.
    void Initialize(std::function<void(InitializableType)> callback) override;
};

}  // namespace quorlin
