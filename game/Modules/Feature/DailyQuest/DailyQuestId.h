#pragma once
#include <optional>
#include <string_view>

namespace quorlin {

// The daily quests by what they count.
enum class DailyQuestId {
    LevelWin = 1,
    LevelWinSuperHard = 2,
    FortuneWheelSpin = 3,
    Booster1Use = 10,
    Booster2Use = 11,
    Booster3Use = 12,
    ActivateX2Multiplier = 20,
    LevelRace = 30,
};

// The id's name ("LevelWin"), the key of its progress in the stored record.
std::string_view DailyQuestIdName(DailyQuestId id);
// The id of a name, or of its number; none for anything else.
std::optional<DailyQuestId> DailyQuestIdFromName(std::string_view name);
std::optional<DailyQuestId> DailyQuestIdFromNumber(long long number);

}  // namespace quorlin
