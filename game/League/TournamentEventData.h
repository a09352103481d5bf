#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorlin {

// One bot of a tournament's data file. Its trophies are computed, never
// stored: steady growth with time plus a competitive part that follows the
// player's wins (the tier classes add their own rules).
struct TournamentBotData {
    virtual ~TournamentBotData() = default;
    int Id = 0;
    int CompetitiveProgressMaxLevel = 0;
    float ConstantProgressMinute = 0;
    int ConstantProgressTrophy = 0;
    int CompetitiveProgressRequiredLevelComplete = 0;  // 0 switches the competitive part off
    std::vector<int> LevelTypeProgressCycle;
};

// Starter: a flat offset once the player has won enough levels.
struct Tournament1Bot : TournamentBotData {};

// Rookie: a buff that grows during the first minutes.
struct Tournament2Bot : TournamentBotData {
    float ProgressBuffInterval = 0;
    int ProgressBuffAmount = 0;
    int ProgressBuffTimeLimit = 0;
};

// Trophy League: active only on its active weekdays (1 = active).
struct Tournament3Bot : TournamentBotData {
    std::vector<int> DailyActivity;
};

// One place of the end table.
struct TournamentEndInfoData {
    int Rank = 0;          // 1-based place
    int ChangeStatus = 0;  // +1 promotion, 0 stay, -1 demotion
    int CoinRewardAmount = 0;
    int BoosterRewardAmount = 0;
};

// "LeagueData/Tournament_{0}/{1}/League_{2}": the bots and the end table.
struct TournamentEventData {
    std::vector<std::shared_ptr<const TournamentBotData>> BotInfo;
    std::vector<TournamentEndInfoData> EndInfo;

    // The text read with automatic type names: every bot names its class in
    // "$type". Members the classes lack and nulls are ignored; a member that
    // does not parse is logged and skipped; a bot of an unknown class is
    // logged and left out. None when the text is no JSON object.
    static std::optional<TournamentEventData> Parse(const std::string& text, std::string* error);
};

struct TournamentBotOffset {
    int PassedLevelCount = 0;
    int OffsetLimit = 0;
};

// "LeagueData/Tournament_{0}/{1}/TournamentBotsOffsetData": the Starter
// bots' jump ahead.
struct TournamentBotsOffsetData {
    int DefaultOffsetLimit = 0;
    int Offset = 0;
    std::vector<TournamentBotOffset> TournamentOffsets;

    static std::optional<TournamentBotsOffsetData> Parse(const std::string& text, std::string* error);
};

}  // namespace quorlin
