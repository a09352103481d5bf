/*
 * Checks the tournament result screen, the badges and the leaderboard rows in two layers. The
 * first tests compare texts, slots and row kinds with worked values. The settlement tests drive a
 * whole tournament: start it, force the player's progress, move the manual clock past the end, end
 * it and hand the result to LeagueResultScreen::Prepare. State is shared through the helpers, so
 * coins, tournament id and active type are compared before and after Prepare, and again after
 * Restart to see what reached the store.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentDataHelper.h"
#include "game/League/TournamentEventData.h"
#include "game/League/TournamentHelper.h"
#include "game/League/UI/BadgeParticipating.h"
#include "game/League/UI/LeagueLeaderboradScreen.h"
#include "game/League/UI/LeagueResultScreen.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

// The last two digits decide before the last one does: 11, 12 and 13 take th, and 111 and 112 show
// that this also holds past a hundred, while 21 and 101 are back to st.
TEST(TournamentScreenTexts, PlacesReadAsOrdinalsWithTeensTakingTh) {
    const std::map<int, std::string> cases = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},   {12, "12th"},   {13, "13th"},
        {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}, {20, "20th"}};
    for (const auto& [rank, text] : cases) EXPECT_EQ(LeagueResultScreen::GetStringOfRank(rank), text) << rank;
}

class ResultTexts : public test::AppFixture {};

// The two tournament arguments choose the name in the text: going from Tournament1 to Tournament2
// names the Rookie Tournament, while Tournament3 on both sides names the league passed last. A
// colour channel of 0 or 1 comes out as two hex digits, so {0, 1, 0} becomes #00FF00.
TEST_F(ResultTexts, EveryColourTagIsClosedAndARiseShowsInTheRiseColour) {
    LeagueResultScreen screen;
    screen.rankUpTextColor = {0, 1, 0};
    screen.rankDownTextColor = {1, 0, 0};
    screen.leagueTextColor = {0, 0, 1};
    using O = LeagueResultScreen::Outcome;
    const auto up =
        screen.TextsFor(O::MovedUp, 1, TournamentType::Tournament1, TournamentType::Tournament2, LeagueType::Bronze);
    EXPECT_EQ(up.title, "");
    EXPECT_EQ(up.content,
              "You finished <color=#00FF00>1st!</color> You ranked up to the <color=#0000FF>Rookie "
              "Tournament</color>");
    const auto down =
        screen.TextsFor(O::MovedDown, 12, TournamentType::Tournament3, TournamentType::Tournament3, LeagueType::Silver);
    EXPECT_EQ(down.title, "You finished <color=#FF0000>12th!</color>");
    EXPECT_EQ(down.content, "You ranked down to the <color=#0000FF>Silver League</color>\n Try harder next time!");
    const auto league =
        screen.TextsFor(O::MovedUp, 3, TournamentType::Tournament3, TournamentType::Tournament3, LeagueType::Platinum);
    EXPECT_EQ(league.content,
              "You finished <color=#00FF00>3rd!</color> You ranked up to the <color=#0000FF>Platinum League</color>");
    const auto legend =
        screen.TextsFor(O::Stayed, 2, TournamentType::Tournament3, TournamentType::Tournament3, LeagueType::Legend);
    EXPECT_EQ(legend.title, "Congratulations!");
    EXPECT_EQ(legend.content, "You've successfully secured your position in the Legend League!");
    for (const auto& t : {up, down, league, legend}) {
        // Tags are added up over title and content together. The opening pattern cannot match a
        // closing tag, because a slash follows the bracket there.
        size_t open = 0, close = 0;
        for (size_t at = t.title.find("<color"); at != std::string::npos; at = t.title.find("<color", at + 1)) ++open;
        for (size_t at = t.content.find("<color"); at != std::string::npos; at = t.content.find("<color", at + 1))
            ++open;
        for (size_t at = t.title.find("</color>"); at != std::string::npos; at = t.title.find("</color>", at + 1))
            ++close;
        for (size_t at = t.content.find("</color>"); at != std::string::npos; at = t.content.find("</color>", at + 1))
            ++close;
        EXPECT_EQ(open, close) << t.title << " / " << t.content;
    }
}

TEST(TournamentBadges, ThePlayersBadgeIsAMiddleDropAndTheCounterFillsToTheTotal) {
    for (int draw = 0; draw < 20; ++draw) {
        const int p = BadgeParticipating::PlayerSlot(10, draw);
        EXPECT_TRUE(p == 4 || p == 5) << draw;
    }
    // With 1 or 3 badges the range is empty: the middle one.
    EXPECT_EQ(BadgeParticipating::PlayerSlot(1, 7), 0);
    EXPECT_EQ(BadgeParticipating::PlayerSlot(3, 7), 1);
    std::vector<int> counts;
    for (int i = 0; i < 10; ++i) counts.push_back(BadgeParticipating::JoinedAfter(i, 10, 25));
    // The running count is a share of the total, rounded down: after badge 0 it is 1 x 25 / 10 =
    // 2, after badge 1 it is 5, after badge 2 it is 7. The last badge gives 10 x 25 / 10, so
    // rounding does not leave the counter short of 25.
    EXPECT_EQ(counts, (std::vector<int>{2, 5, 7, 10, 12, 15, 17, 20, 22, 25}));
}

TEST(TournamentBoardRows, SeparatorsMarkWhereTheEndTableChangesZone) {
    TournamentEventData data;
    // The statuses form three runs: 1 for places 1 to 3, 0 for 4 to 7 and -1 for 8 and 9. A
    // separator is expected where one run meets the next.
    const int statuses[] = {1, 1, 1, 0, 0, 0, 0, -1, -1};
    for (int i = 0; i < 9; ++i) data.EndInfo.push_back({i + 1, statuses[i], 10 * (9 - i), i < 3 ? 1 : 0});
    std::vector<LeagueViewData> rankings(9);
    rankings[4].IsUser = true;
    int user = -1;
    const auto rows = LeagueLeaderboradScreen::BuildRows(rankings, &data, user);
    // The index is the player's place in rankings, not in rows: the top row and the rank-up
    // separator come earlier, so the player's own cell is rows[6].
    EXPECT_EQ(user, 4);
    std::string kinds;
    for (const auto& row : rows) {
        if (std::dynamic_pointer_cast<RankUpTopData>(row)) kinds += 'T';
        if (std::dynamic_pointer_cast<RankUpData>(row)) kinds += 'U';
        if (std::dynamic_pointer_cast<RankDownData>(row)) kinds += 'D';
        if (std::dynamic_pointer_cast<CellData>(row)) kinds += 'c';
    }
    EXPECT_EQ(kinds, "TcccUccccDcc");
    EXPECT_EQ(rows.front()->Size(), LeagueLeaderboradScreen::TopHeight);
    EXPECT_EQ(rows[4]->Size(), LeagueLeaderboradScreen::SeparatorHeight);
    auto last = std::dynamic_pointer_cast<CellData>(rows.back());
    ASSERT_TRUE(last);
    // The end table's last entry must reach the last cell: order 9 with 10 * (9 - 8) = 10 coins.
    EXPECT_EQ(last->Order, 9);
    EXPECT_EQ(last->CoinRewardAmount, 10);
}

}  // namespace
}  // namespace quorlin

namespace quorlin {
namespace {

class ResultSettlement : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        test::UseShippedTournamentSettings();
        LevelHelper::SetLevelIndex(10);
    }
};

// The result settles an ended tournament once: a second showing grants and
// starts nothing, and what was granted is stored.
TEST_F(ResultSettlement, AnEndedTournamentIsSettledOnceAndStored) {
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    LeagueHelper::ForceSetLeagueTotalProgress(1000);  // first place
    // 3601 seconds are one more than an hour; the assertion after EndTournamentIfNeeded confirms
    // that this passes the tournament's end, without which there would be nothing to settle.
    engine::Clock::AdvanceManualUtc(3601);
    TournamentHelper::EndTournamentIfNeeded();
    ASSERT_TRUE(TournamentHelper::IsCurrentTournamentEnded());
    const int coins = InventoryHelper::GetInventoryItem(InventoryItemType::Currency1);
    const int reward = LeagueHelper::GetWeekReward(1)[0].Amount;
    // A reward of 0 would let the coin checks below pass whether it was granted once, twice or not
    // at all.
    ASSERT_GT(reward, 0);

    auto* screen = engine::GameObject::Create("Result")->AddComponent<LeagueResultScreen>();
    auto parameters = std::make_shared<LeagueResultScreenParameters>();
    screen->Prepare(parameters);
    EXPECT_TRUE(screen->CanStartNewTournament());
    EXPECT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament2);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coins + reward);
    // The active type alone would miss a second start of the same type, so the new tournament's id
    // is kept as well.
    const int rookieId = TournamentDataHelper::GetPersistedData().LeagueId;

    screen->Prepare(parameters);  // shown again
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coins + reward);
    EXPECT_EQ(TournamentDataHelper::GetPersistedData().LeagueId, rookieId);
    EXPECT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament2);

    // After the restart the values have to come from the store, so a grant or a start kept in
    // memory alone would fail here.
    Restart();
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coins + reward);
    EXPECT_EQ(TournamentHelper::TournamentStatus2(), TournamentStatus::Active);
}

// A store that refuses the settlement takes all of it back: no coins, the
// ended tournament still ended and no counter held back; the next showing
// settles it once.
TEST_F(ResultSettlement, ARefusedStoreSettlesNothingAndTheNextShowingSettlesIt) {
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    LeagueHelper::ForceSetLeagueTotalProgress(1000);
    engine::Clock::AdvanceManualUtc(3601);
    TournamentHelper::EndTournamentIfNeeded();
    ASSERT_TRUE(TournamentHelper::IsCurrentTournamentEnded());
    const int coins = InventoryHelper::GetInventoryItem(InventoryItemType::Currency1);
    const int reward = LeagueHelper::GetWeekReward(1)[0].Amount;
    const int starterId = TournamentDataHelper::GetPersistedData().LeagueId;

    auto* screen = engine::GameObject::Create("Result")->AddComponent<LeagueResultScreen>();
    auto parameters = std::make_shared<LeagueResultScreenParameters>();
    // The store is closed first so that Prepare has to open it again inside the read-only folder;
    // a handle opened earlier could still accept writes.
    engine::PlayerPrefs::Close();
    {
        test::ReadOnlyFolder readOnly(DataDir());
        screen->Prepare(parameters);
        EXPECT_FALSE(screen->CanStartNewTournament());
        // The plain count would reveal a grant left in memory, the count read with true an amount
        // still held back from the counter.
        EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coins);
        EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), coins);
        EXPECT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament1);
        EXPECT_TRUE(TournamentHelper::IsCurrentTournamentEnded());
        EXPECT_EQ(TournamentDataHelper::GetPersistedData().LeagueId, starterId);
        EXPECT_TRUE(Logs().Contains("could not be stored", engine::LogLevel::Error));
        // Closed again while the folder is still read-only, so that the next Prepare opens the
        // store afresh once readOnly is out of scope.
        engine::PlayerPrefs::Close();
    }

    // The same screen and parameters are used again, so the refused attempt must leave neither of
    // them marked as settled.
    screen->Prepare(parameters);
    EXPECT_TRUE(screen->CanStartNewTournament());
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coins + reward);
    EXPECT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament2);
    Restart();
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coins + reward);
    EXPECT_EQ(TournamentHelper::TournamentStatus2(), TournamentStatus::Active);
}

}  // namespace
}  // namespace quorlin
