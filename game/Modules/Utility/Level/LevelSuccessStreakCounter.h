#pragma once
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// Consecutive wins: +1 on every win, back to 0 when a level is given up or
// the application was killed inside one.
class LevelSuccessStreakCounter {
public:
    struct PersistedTypes {
        static inline const PersistedItem<int> LevelSuccessStreakCount{"LevelSuccessStreakCount", 0};
    };
    // Start-up hook.
    static void Init();
    static int GetStreak();
};

}  // namespace quorlin
