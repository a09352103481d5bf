#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/League/LeaguePersistedData.h"
#include "game/League/LeagueType.h"
#include "game/League/LeagueViewData.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

struct LeagueGameEventKeys {
    static constexpr const char* LeagueProgressAmount = "league_progress_amount";
};

struct LeagueFeatureData {
    static constexpr int PROGRESS_AMOUNT = 10;
};

// The trophies of the running tournament: the trophy step of every won
// level, the sorted board of bots and player, the bots' names and avatars of
// a new tournament, the end-table rewards and the tournament analytics.
class LeagueHelper {
public:
    static constexpr int PROGRESS_AMOUNT = 10;
    static constexpr int SURVIVOR_PROGRESS_AMOUNT = 5;

    // Start-up hook: the trophy step joins the LevelSuccess gather.
    static void RegisterToGameEventHub();
    static void OnLevelSuccessGather(ParameterDictionary& parameters);
    // The trophies of one win (ceiling of base x multiplier, in single
    // precision), added to the record and returned.
    static int AddProgress(float multiplierAmount);

    // Bots and player sorted by trophies, the player before bots of equal
    // trophies, bots of equal trophies in bot order. With forPrevProgress a
    // second player row holds the trophies before the last win. Bot lists
    // of the record shorter than the data's bots are filled and stored.
    static std::vector<LeagueViewData> GetRankings(bool forPrevProgress);
    // The index of the (first) player row; 0 when there is none.
    static int GetUserIndex(const std::vector<LeagueViewData>& rankings);

    // Bot names for a new tournament from the name file (leagueId mod 12)
    // and generated names, every draw from the seed.
    static std::vector<std::string> GetFakeNames(int leagueId, quorlin::LeagueType leagueType, int count,
                                                 uint32_t seed);
    static std::vector<int> GetRandomBotAvatarItems(AvatarElementType type, int count, uint32_t seed);
    // A seed for a new tournament's draws.
    static uint32_t NewSeed();
    // Names, icons and frames for botCount bots from the record's seed; the
    // entries the record already holds stay.
    static void FillBots(LeaguePersistedData& record, int nameFileLeagueId, int botCount);

    // The end-table rewards of a 1-based place: coins and the week's booster.
    static std::vector<RewardData> GetWeekReward(int boardOrder);
    static InventoryItemType GetWeekBoosterRewardType();

    static void SendProgressAnalytics(int progressAmount, float multiplierAmount);
    static void SendTrophyLeague(bool isStart);
    static std::string GetLeagueInfoForAnalytics();

    static quorlin::LeagueType GetLeagueType();
    static void ForceSetLeagueType(quorlin::LeagueType type);
    static quorlin::LeagueType GetPrevLeagueType();
    static void ForceSetPrevLeagueType(quorlin::LeagueType type);
    static int GetLeagueTotalProgress();
    static void ForceSetLeagueTotalProgress(int progress);
    static int LeagueDifficulty();
    static void PrintRankings(const std::vector<LeagueViewData>& rankings);
    static bool IsNotificationAvailable() { return false; }

    // Save migrations of the league record.
    static void MigrateLeagueAvatarsIfNeeded();
    static void MigrateSegmentation();

    // Raised when a tournament starts and by the intro screen.
    static engine::Sink<> OnNewLeagueStart();
    static void RaiseNewLeagueStart();

    // For tests of the listeners: raises the event as a league start would.
    struct TestSeam {
        static void RaiseNewLeagueStart();
    };
};

}  // namespace quorlin
