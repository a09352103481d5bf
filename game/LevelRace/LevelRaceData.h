#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

enum class LevelRaceState : int { NotParticipated = 0, InRace = 1 };

// The player's race, stored whole as one JSON text. Times are UTC seconds,
// so a change of time zone or of daylight saving never moves a race's end.
// `seed` is drawn at each join: the bots' names come from it, so a restart
// shows the same opponents.
struct LevelRacePersistedData {
    int levelsPassed = 0;
    int startSeconds = 0;
    LevelRaceState state = LevelRaceState::NotParticipated;
    std::optional<std::vector<std::string>> names;  // null in the reset record
    int lastProgressSeconds = 0;
    std::string raceUuid;
    int difficulty = 1;
    int seed = 0;

    std::string ToJson() const;
    // The reset record, with a logged error, for text that is no record.
    static LevelRacePersistedData FromJson(const std::string& text);
};

struct LevelRaceRankRewardData {
    std::vector<RewardData> rewards;
};

struct LevelRaceBotSegmentData {
    // For segment i (levels 5i+1 to 5i+5) the seconds the bot needs per level.
    std::vector<int> segmentLevelTimes;
};

struct LevelRaceBotDifficultyData {
    std::vector<LevelRaceBotSegmentData> segments;  // one per bot
};

// "EventData/LevelRace{0}".
struct LevelRaceEventData {
    int levelGoal = 0;
    int raceDuration = 0;
    std::vector<LevelRaceRankRewardData> rankRewards;
    std::vector<LevelRaceBotDifficultyData> progress;

    // None, with the reason, for text that is no race: a goal or a duration
    // of 0 or less, fewer than three places, fewer than two difficulty sets
    // of four bots each.
    static std::optional<LevelRaceEventData> Parse(const std::string& text, std::string& error);
};

// One row of the race's rankings: place as assigned when the list was built,
// display name, levels won, bot 0 to 3 or -1 for the player.
struct LevelRaceRankingEntry {
    int order = 0;
    std::string name;
    int progress = 0;
    int botIndex = -1;

    bool operator==(const LevelRaceRankingEntry&) const = default;
};

}  // namespace quorlin
