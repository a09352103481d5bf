#pragma once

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

}  // namespace quorlin
