/*
 * Turns a quest id and its target into the English line shown to the player, for example LevelWin
 * with 1 gives "Complete 1 level" and with 3 "Complete 3 levels".
 */
#include "game/Modules/Feature/DailyQuest/DailyQuestConstants.h"

#include <fmt/format.h>

namespace quorlin {

std::string DailyQuestConstants::GetQuestText(DailyQuestId id, int count) {
    const char* plural = count >= 2 ? "s" : "";
    switch (id) {
        case DailyQuestId::LevelWin: return fmt::format("Complete {0} level{1}", count, plural);
        case DailyQuestId::LevelWinSuperHard: return fmt::format("Complete {0} Superhard level{1}", count, plural);
        case DailyQuestId::FortuneWheelSpin: return fmt::format("Spin Wheel of Luck {0} times", count);
        case DailyQuestId::Booster1Use: return fmt::format("Use {0} Swap booster{1}", count, plural);
        case DailyQuestId::Booster2Use: return fmt::format("Use {0} Propeller booster{1}", count, plural);
        case DailyQuestId::Booster3Use: return fmt::format("Use {0} Booster3 booster{1}", count, plural);
        case DailyQuestId::ActivateX2Multiplier:
            return fmt::format("Activate x2 multiplier {0} time{1}", count, plural);
        case DailyQuestId::LevelRace: return fmt::format("Participate in Level Race {0} time{1}", count, plural);
    }
    // Reached only by a value outside the listed ids. With no default case, compilers can warn
    // when a new id lacks its text.
    return {};
}

}  // namespace quorlin
