#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/League/LeagueType.h"
#include "game/League/TournamentType.h"

namespace quorlin {

// The player's wins under one difficulty: a tournament gets a new segment
// whenever the configured difficulty changes while it runs.
struct LeaguePartialProgressData {
    int Difficulty = 0;
    int startSeconds = 0;  // UTC seconds when the segment began
    // Level wins: Starter and Rookie count at index 0, the Trophy League at
    // the weekday (Monday 0 to Sunday 6).
    std::vector<int> dailyProgress = std::vector<int>(7, 0);
};

// The running tournament, one JSON string under "LeaguePersistedData".
struct LeaguePersistedData {
    bool isActive = false;
    bool isMigrationLeague = false;
    quorlin::LeagueType LeagueType = quorlin::LeagueType::Bronze;
    std::vector<int> DailyLevelProgress = std::vector<int>(7, 0);  // older form of the wins, for migration only
    int TotalProgress = 0;
    int JoinTimeSeconds = 0;
    int EndTimeSeconds = 0;
    int LeagueId = 0;
    quorlin::LeagueType PrevLeagueType = quorlin::LeagueType::Bronze;
    int PrevTotalProgress = 0;
    std::vector<std::string> BotNames;
    std::vector<int> BotIcons;
    std::vector<int> BotFrames;
    quorlin::TournamentType TournamentType = quorlin::TournamentType::Tournament1;
    // Absent in records of older versions (the segment migration fills it).
    std::optional<std::vector<LeaguePartialProgressData>> PartialData;
    // Every draw of a tournament's start (names, avatars, their order) comes
    // from this seed, so a record filled again later gives the same board.
    uint32_t Seed = 0;

    std::string ToJson() const;
    // A text that is not such a record gives nothing (`error` says why).
    static std::optional<LeaguePersistedData> FromJson(const std::string& text, std::string* error);
};

}  // namespace quorlin
