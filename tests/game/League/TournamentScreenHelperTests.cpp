/*
 * Checks how the stored tier record decides which complete screen is shown, and that the record
 * keeps its form when written back. Tests plant JSON under the persistence key, or edit the live
 * record and save it, and then ask the helpers for the screen or the active tier. A restart in
 * between makes the helpers work from the stored text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/League/TournamentHelper.h"
#include "game/League/TournamentScreenHelper.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class TournamentScreenHelperTest : public test::AppFixture {};

TEST_F(TournamentScreenHelperTest, TheStoredTierRecordNamesTheCompleteScreen) {
    struct Case {
        const char* stored;
        ScreenType screen;
    };
    // Statuses 1, 2 and 4 each select their tier's screen, while 0 and 3 do not: with 3, 2, 0 the
    // second tier is picked and the Rookie screen follows. Rows without PreviousTournament or
    // IsInBreak show that those keys may be absent.
    const Case cases[] = {
        {"", ScreenType::LeagueLeaderboardCompleteScreen_Empty},
        {R"({"TournamentStatuses":{"Tournament1":0,"Tournament2":0,"Tournament3":0},"PreviousTournament":null,"IsInBreak":false})",
         ScreenType::LeagueLeaderboardCompleteScreen_Empty},
        {R"({"TournamentStatuses":{"Tournament1":1,"Tournament2":0,"Tournament3":0}})",
         ScreenType::LeagueLeaderboardCompleteScreen_Starter},
        {R"({"TournamentStatuses":{"Tournament1":3,"Tournament2":2,"Tournament3":0}})",
         ScreenType::LeagueLeaderboardCompleteScreen_Rookie},
        {R"({"TournamentStatuses":{"Tournament1":3,"Tournament2":3,"Tournament3":4},"PreviousTournament":2})",
         ScreenType::LeagueLeaderboardCompleteScreen_Trophy},
        // Completed tiers alone are no running tournament.
        {R"({"TournamentStatuses":{"Tournament1":3,"Tournament2":3,"Tournament3":0}})",
         ScreenType::LeagueLeaderboardCompleteScreen_Empty},
        {"not json", ScreenType::LeagueLeaderboardCompleteScreen_Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PersistenceManager::Set(TournamentHelper::PersistedTypes::TournamentData, std::string(c.stored));
        Restart();
        EXPECT_EQ(TournamentScreenHelper::GetCompleteScreenForTournament(), c.screen);
    }
    // Unreadable text falls back to the empty screen but must also leave an error in the log.
    EXPECT_TRUE(Logs().Contains("Stored tournament record is unreadable", engine::LogLevel::Error));
}

TEST_F(TournamentScreenHelperTest, AHeldBackTournamentCountsAsNotActive) {
    PersistenceManager::Set(TournamentHelper::PersistedTypes::TournamentData,
                            std::string(R"({"TournamentStatuses":{"Tournament1":1}})"));
    EXPECT_TRUE(TournamentHelper::IsAnyTournamentActive());
    // The stored record stays the same; only the flow status changes between the two checks. The
    // hold therefore wins over an active first tier, and the screen turns empty as well.
    DynamicFlowSystem::SetStatus(DynamicFlowEvent::Tournament, EventFlowHoldStatus::BeingHold);
    EXPECT_FALSE(TournamentHelper::IsAnyTournamentActive());
    EXPECT_EQ(TournamentScreenHelper::GetCompleteScreenForTournament(),
              ScreenType::LeagueLeaderboardCompleteScreen_Empty);
}

TEST_F(TournamentScreenHelperTest, TheRecordWritesBackInItsStoredForm) {
    // Held by reference, so the edits reach the live record that UpdatePersistedData then writes.
    auto& record = TournamentHelper::TournamentPersistedData();
    record.TournamentStatuses[1] = TournamentStatus::Active;
    record.PreviousTournament = TournamentType::Tournament1;
    TournamentHelper::UpdatePersistedData();
    // The whole text is compared, so key order and spacing count too. Index 1 is written as
    // Tournament2, and a previous tier of Tournament1 as 0, which is distinct from the null of a
    // record without one.
    EXPECT_EQ(
        PersistenceManager::Get(TournamentHelper::PersistedTypes::TournamentData),
        R"({"TournamentStatuses":{"Tournament1":0,"Tournament2":1,"Tournament3":0},"PreviousTournament":0,"IsInBreak":false})");
    Restart();
    EXPECT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament2);
}

}  // namespace
}  // namespace quorlin
