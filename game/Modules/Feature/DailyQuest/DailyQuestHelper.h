#pragma once
#include "game/Modules/Feature/DailyQuest/DailyQuestId.h"

namespace quorlin {

// Progress of the daily quests. The quests themselves are not part of the
// game yet: no quest is open, so no progress is recorded.
class DailyQuestHelper {
public:
    // Adds amount to the progress of quest id once the player has reached the
    // quests; until the quests exist it does nothing.
    static void AddDailyQuestProgression(DailyQuestId id, int amount);
};

}  // namespace quorlin
