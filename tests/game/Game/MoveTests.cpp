/*
 * Plays small levels on a real board and checks what taps, walks, countdowns and booster flights
 * do over time. Each test loads a level drawn as rows of text, sends taps or walks through the
 * host, moves the clock on, and then reads positions, labels, animator states and the list of
 * posted events. The grid changes as soon as a walk is accepted, while the figure follows on the
 * clock and the seat check comes at the end. Many waits are therefore sums of known times: 0.2 s
 * for a step, 0.1 s for a turn, and one frame for the walk to end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/MeshRenderer.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/Seat.h"
#include "game/Game/Tile.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BoardHost.h"

namespace quorlin {
namespace {

using GridPos = Level::GridPos;
using test::LevelText;
using test::TestPassenger;
using Events = std::vector<std::string>;

// Holds one board host per test. In level texts "S" is a seat and "." a plain cell. A test
// passenger is given as start, ticket, walk limit, time limit, hide row and hide column, where a
// limit of 0 means none.
class MoveTest : public test::AppFixture {
protected:
    // The host is made only after the base fixture has been set up, and TearDown undoes this in
    // reverse, so the board goes away before what the base fixture provides.
    void SetUp() override {
        AppFixture::SetUp();
        host = std::make_unique<test::BoardHost>();
    }
    void TearDown() override {
        host.reset();
        AppFixture::TearDown();
    }

    // Where a passenger on that cell stands, in the board's space.
    engine::Vector3 Standing(GridPos cell) { return host->Board().StandingPosition(cell); }
    // Compares the local position in the plane of the board only; the third axis is not checked.
    // The ASSERT on null leaves just this helper, so the calling test carries on.
    static void ExpectAt(const Person* person, engine::Vector3 where, const char* what) {
        ASSERT_NE(person, nullptr) << what;
        const engine::Vector3 p = person->GetTransform()->GetLocalPosition();
        EXPECT_NEAR(p.x, where.x, 1e-3) << what;
        EXPECT_NEAR(p.y, where.y, 1e-3) << what;
    }
    // Events are recorded by name, so a key is matched through its name. This suits tests where
    // other events may be posted in between and only the number of one kind matters.
    template <class Key>
    static size_t CountOf(const Events& events, Key key) {
        return static_cast<size_t>(std::count(events.begin(), events.end(), std::string(key.name)));
    }

    // A test may put a new host here to start again with another level.
    std::unique_ptr<test::BoardHost> host;
};

TEST_F(MoveTest, BoardIsBuiltFromTheFile) {
    ASSERT_TRUE(host->Load(LevelText({".S.", "..S"}, {{{0, 0}, {0, 1}}, {{1, 2}, {0, 1}, 0, 0, false, true}})));
    LevelBoard& board = host->Board();
    EXPECT_EQ(board.RowMax(), 2);
    EXPECT_EQ(board.ColMax(), 3);
    EXPECT_EQ(board.seatCount(), 2);
    EXPECT_FALSE(board.IsBigLevel());
    ASSERT_NE(board.SeatAt({0, 1}), nullptr);
    EXPECT_EQ(board.SeatAt({0, 0}), nullptr);
    EXPECT_EQ(board.SeatAt({1, 2})->gridPos, (GridPos{1, 2}));
    ASSERT_EQ(board.Tiles().size(), 6u);
    // Tile 4 is row 1 * 3 columns + column 1. This order differs from the level file's grid, which
    // runs column by column.
    EXPECT_EQ(board.Tiles()[4]->gridPos, (GridPos{1, 1}));  // row by row
    EXPECT_EQ(board.People().size(), 2u);
    // Cells centred on the board: column along the first axis, row along the second.
    const engine::Vector3 corner = board.TileAt({1, 2})->GetTransform()->GetLocalPosition();
    // With 3 columns the middle one is 1, so column 2 lies at 2 - 1 = 1. With 2 rows the middle is
    // 0.5, so row 1 lies at 1 - 0.5 = 0.5. Row 0 has the smaller value, so the front is towards
    // negative y.
    EXPECT_FLOAT_EQ(corner.x, 1.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.5f);
    // Passengers a quarter cell towards the front of their cell.
    ExpectAt(host->PersonAt({0, 0}), {-1.0f, -0.75f, 0}, "passenger at [0,0]");
    // Ticket labels: column first by default, a hidden part as "?".
    EXPECT_EQ(host->PersonAt({0, 0})->TargetPosText()->GetText(), "B1");
    // This ticket is [0,1] too, but its column is hidden, so only the row name "1" remains
    // readable.
    EXPECT_EQ(host->PersonAt({1, 2})->TargetPosText()->GetText(), "?1");
    // Column names only on row 0, row names only on column 0, on a plate.
    Tile* origin = board.TileAt({0, 0});
    // [0,0] lies in both row 0 and column 0, so it is the one tile that shows both names.
    EXPECT_TRUE(origin->ColNameText()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(origin->RowNameText()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(origin->RowNameText()->GetText(), "1");
    EXPECT_FALSE(board.TileAt({1, 1})->ColNameText()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(board.TileAt({1, 1})->PlateRenderer()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(board.TileAt({1, 0})->PlateRenderer()->GetGameObject()->ActiveSelf());
    // Checkerboard of the level type's dark and light tiles.
    EXPECT_NE(board.TileAt({0, 0})->TileRenderer()->GetSharedMaterial()->GetName(),
              board.TileAt({0, 1})->TileRenderer()->GetSharedMaterial()->GetName());
    // The shade follows whether row plus column is even: 0 + 0 and 1 + 1 match, 0 + 1 does not.
    EXPECT_EQ(board.TileAt({0, 0})->TileRenderer()->GetSharedMaterial()->GetName(),
              board.TileAt({1, 1})->TileRenderer()->GetSharedMaterial()->GetName());
}

TEST_F(MoveTest, LetterFirstOffPutsTheRowFirst) {
    // The preference is set before the load, so that the ticket label is made with it. The ticket
    // [1,2] then reads "2C" rather than "C2".
    engine::PlayerPrefs::SetInt("LetterFirst", 0);
    ASSERT_TRUE(host->Load(LevelText({"...", "..S"}, {{{0, 0}, {1, 2}}})));
    EXPECT_EQ(host->PersonAt({0, 0})->TargetPosText()->GetText(), "2C");
}

// The grid has one entry for 2 x 2 cells. The board object exists even after the failed load, but
// it must have no children, so no half-built level stays behind.
TEST_F(MoveTest, BrokenLevelBuildsNothingAndPostsNothing) {
    EXPECT_FALSE(host->Load(
        R"({"grid": [0], "gridNumRows": 2, "gridNumColumns": 2, "rowNames": [], "colNames": [], "people": []})"));
    EXPECT_TRUE(Logs().Contains("Level could not be loaded!", engine::LogLevel::Error));
    EXPECT_FALSE(host->Board().IsLoaded());
    EXPECT_EQ(host->Board().BoardObject()->ChildCount(), 0u);
    EXPECT_TRUE(host->Events().empty());
}

TEST_F(MoveTest, AWalkPlaysStepByStepOnTheClockBetweenMoveStartedAndSeatCheckComplete) {
    // From [2,0] to its seat [1,1]: up to [1,0] (no turn, it faces the front), then a turn
    // and a step sideways into the seat.
    ASSERT_TRUE(host->Load(LevelText({"...", ".S.", "..."}, {{{2, 0}, {1, 1}}})));
    Person* walker = host->PersonAt({2, 0});
    host->Tap({2, 0});
    // TakeEvents also empties the list, so each comparison covers just what happened since the one
    // before.
    EXPECT_EQ(host->TakeEvents(), (Events{"GameplayClick", "PersonSelected"}));
    EXPECT_EQ(host->Moves().selectedPerson(), walker);
    host->Tap({1, 1});
    // The selection is dropped before the walk starts, so a listener to MoveStarted finds no
    // passenger selected.
    EXPECT_EQ(host->TakeEvents(), (Events{"GameplayClick", "PersonDeselected", "MoveStarted"}));
    EXPECT_EQ(host->Moves().selectedPerson(), nullptr);
    EXPECT_TRUE(walker->IsMoving);
    // The grid already holds the passenger at its target.
    EXPECT_EQ(host->PersonAt({1, 1}), walker);
    EXPECT_EQ(host->PersonAt({2, 0}), nullptr);

    // The whole walk takes 0.5 s: a step of 0.2, a turn of 0.1 and a step of 0.2. The waits below
    // stop half way through the first step, at its end, after the turn and on the seat.
    Tick(0.1);
    ExpectAt(walker, (Standing({2, 0}) + Standing({1, 0})) * 0.5f, "half way through the first step");
    Tick(0.1);
    ExpectAt(walker, Standing({1, 0}), "after the first step");
    Tick(0.1);
    ExpectAt(walker, Standing({1, 0}), "turning");
    EXPECT_NEAR(walker->Heading(), 90.0f, 1e-3);
    // Steps and turns post nothing; the next event is the seat check.
    EXPECT_TRUE(host->TakeEvents().empty());
    Tick(0.2);
    ExpectAt(walker, Standing({1, 1}), "on its seat");
    // The figure has arrived, and one more frame lets the walk finish and the seat be checked.
    Tick(1.0 / 60);
    EXPECT_EQ(host->TakeEvents(), (Events{"SeatCheckComplete"}));
    EXPECT_FALSE(walker->IsMoving);
    EXPECT_EQ(walker->seatState(), SeatState::CorrectSeat);
    ASSERT_EQ(host->Board().MoveSequence().size(), 1u);
    EXPECT_EQ(host->Board().MoveSequence()[0], MoveEntry::Of({2, 0}, {1, 1}, MoveType::Correct_Seat));
    // Seated, it faces the front again.
    Tick(0.25);
    EXPECT_NEAR(walker->Heading(), 0.0f, 1e-3);
}

TEST_F(MoveTest, LeavingASeatStandsUpFirstAndWalksFourTenthsLater) {
    // Seated on the wrong seat [1,0], sent to the plain cell [0,0] in front of it.
    ASSERT_TRUE(host->Load(LevelText({"...", "SS."}, {{{1, 0}, {1, 1}}})));
    Person* walker = host->PersonAt({1, 0});
    // The seat state is known from the load on, before any walk has been made.
    EXPECT_EQ(walker->seatState(), SeatState::WrongSeat);
    engine::Animator* animator = walker->animator();
    ASSERT_NE(animator, nullptr);
    host->Walk({1, 0}, {0, 0});
    Tick(0.1);
    EXPECT_EQ(animator->GetCurrentStateName(), "StandUp");
    // 0.38 s have passed, just short of the 0.4 s pause. The next wait goes just past it to 0.42
    // s, and the last reaches 0.6 s, which is the pause plus one step. No turn is added, since the
    // way leads to the front.
    Tick(0.28);
    ExpectAt(walker, Standing({1, 0}), "still standing up");
    Tick(0.04);
    // The walk may still be blending in at this moment, so it counts as the next state or as the
    // current one.
    EXPECT_TRUE(animator->GetNextStateName() == "Walk" || animator->GetCurrentStateName() == "Walk");
    Tick(0.18);
    ExpectAt(walker, Standing({0, 0}), "0.4 s pause and one 0.2 s step");
    Tick(1.0 / 60);
    EXPECT_EQ(walker->seatState(), SeatState::Standing);
    EXPECT_EQ(host->Board().MoveSequence().back().moveType, MoveType::Empty_Move);
}

TEST_F(MoveTest, InFrontOfASeatOneStepBehindItTheWayRound) {
    // Seat at [1,1]; one passenger straight in front of it, one straight behind, both holding it.
    ASSERT_TRUE(host->Load(LevelText({"...", ".S.", "..."}, {{{0, 1}, {1, 1}}})));
    host->Walk({0, 1}, {1, 1});
    Tick(0.2 + 0.1 + 1.0 / 60);  // the step (a turn to 180 first) and the walk end
    EXPECT_EQ(host->Board().MoveSequence().back(), MoveEntry::Of({0, 1}, {1, 1}, MoveType::Correct_Seat));

    host = std::make_unique<test::BoardHost>();
    ASSERT_TRUE(host->Load(LevelText({"...", ".S.", "..."}, {{{2, 1}, {1, 1}}})));
    Person* walker = host->PersonAt({2, 1});
    host->Walk({2, 1}, {1, 1});
    // Never between the seat and the cell behind it: it leaves its column first.
    bool crossedTheBack = false;
    // The way round takes three steps and three turns, about 0.9 s, and 90 frames leave room for
    // that. The position is checked on every frame, because the end position alone would not show
    // which way was taken.
    for (int frame = 0; frame < 90; ++frame) {
        TickFrames(1);
        const engine::Vector3 p = walker->GetTransform()->GetLocalPosition();
        // True while the figure is in the seat's column and between the two standing places. The
        // margins of 0.05 keep the start behind the seat and the arrival on it from counting as a
        // crossing.
        if (std::fabs(p.x - Standing({1, 1}).x) < 0.05f && p.y > Standing({1, 1}).y + 0.05f &&
            p.y < Standing({2, 1}).y - 0.05f)
            crossedTheBack = true;
    }
    EXPECT_FALSE(crossedTheBack);
    ExpectAt(walker, Standing({1, 1}), "seated after going round");
    EXPECT_EQ(walker->seatState(), SeatState::CorrectSeat);
}

TEST_F(MoveTest, AWalkNeverPassesThroughASeatBackWhereTheSearchFoundThatCellFirst) {
    // Seats at [0,2] and [2,0], another passenger at [1,1], the walker at [1,2] sent to [1,0]:
    // [0,2] and [2,2] are both one step closer, [0,2] first, but [1,2] to [0,2] crosses its back.
    ASSERT_TRUE(host->Load(LevelText({"..S", "...", "S.."}, {{{1, 2}, {0, 2}}, {{1, 1}, {2, 0}}})));
    Person* walker = host->PersonAt({1, 2});
    host->Walk({1, 2}, {1, 0});
    Tick(0.1 + 0.2);  // a turn to 180 and the first step
    ExpectAt(walker, Standing({2, 2}), "round the back of the seat");
    // From [2,2] the way goes on over [2,1] and the empty seat [2,0], then forward to [1,0]. That
    // is three more steps and two turns, 0.8 s, well inside this wait.
    Tick(2.0);
    ExpectAt(walker, Standing({1, 0}), "at the target");
    EXPECT_EQ(host->Board().MoveSequence().back(), MoveEntry::Of({1, 2}, {1, 0}, MoveType::Empty_Move));
}

// Two paths of two steps lead to [2,2], one over [1,2] and one over [2,1]. The position after the
// first step shows which was taken, so a change in the order in which the search visits neighbours
// fails here.
TEST_F(MoveTest, BetweenEqualPathsTheWalkTakesTheOneFoundFirst) {
    ASSERT_TRUE(host->Load(LevelText({"...", "...", "..S"}, {{{1, 1}, {2, 2}}})));
    Person* walker = host->PersonAt({1, 1});
    host->Walk({1, 1}, {2, 2});
    Tick(0.1 + 0.2);  // a turn to 90 and the first step
    ExpectAt(walker, Standing({1, 2}), "through row 1, column 2");
}

TEST_F(MoveTest, AnEnclosedTargetIsRefusedAndCountsNoMove) {
    // [2,1] is closed by the seat back of [1,1] and passengers on both sides.
    ASSERT_TRUE(host->Load(LevelText({"S..", ".S.", "..."}, {{{0, 0}, {0, 0}}, {{2, 0}, {1, 1}}, {{2, 2}, {1, 1}}})));
    Person* walker = host->PersonAt({0, 0});
    host->Tap({0, 0});
    host->TakeEvents();
    host->Tap({2, 1});
    EXPECT_TRUE(Logs().Contains("solution not found!"));
    // The refused walk clears the selection but posts no MoveStarted. It does go into the move
    // record, as an Infeasible_Move.
    EXPECT_EQ(host->TakeEvents(), (Events{"GameplayClick", "PersonDeselected"}));
    EXPECT_FALSE(walker->IsMoving);
    EXPECT_EQ(host->PersonAt({0, 0}), walker);
    EXPECT_EQ(host->Board().MoveSequence().back(), MoveEntry::Of({0, 0}, {2, 1}, MoveType::Infeasible_Move));
    Tick(0.05);
    EXPECT_TRUE(walker->animator()->GetCurrentStateName() == "NoSolution" ||
                walker->animator()->GetNextStateName() == "NoSolution");
}

TEST_F(MoveTest, EveryMoveIsCountedAndTheFirstFiftyKept) {
    ASSERT_TRUE(host->Load(LevelText({"S..", ".S.", "..."}, {{{0, 0}, {0, 0}}, {{2, 0}, {1, 1}}, {{2, 2}, {1, 1}}})));
    // The target is enclosed, so each attempt is refused and leaves the passenger at [0,0]. The
    // same walk can thus be asked for 53 times without waiting, and refused attempts count as
    // moves used.
    for (int i = 0; i < 53; ++i) host->Walk({0, 0}, {2, 1});
    EXPECT_EQ(host->Board().MovesUsed(), 53);
    EXPECT_EQ(host->Board().MoveSequence().size(), 50u);
}

TEST_F(MoveTest, ALimitedPassengerMakesItsLastWalkThenOnlyDeselects) {
    ASSERT_TRUE(host->Load(LevelText({"...", ".S."}, {{{0, 0}, {1, 1}, 1}})));
    Person* walker = host->PersonAt({0, 0});
    EXPECT_TRUE(walker->HasMoveLimit());
    EXPECT_EQ(walker->MoveLeftText()->GetText(), "1");
    EXPECT_TRUE(walker->MoveLeftText()->GetGameObject()->ActiveSelf());
    host->Walk({0, 0}, {0, 2});
    // One turn and two steps make 0.5 s.
    Tick(0.5);
    EXPECT_EQ(walker->MoveLeft(), 0);
    EXPECT_EQ(walker->MoveLeftText()->GetText(), "0");
    const int recorded = host->Board().MovesUsed();

    // A passenger with no walks left can still be selected; the refusal comes with the second tap.
    host->Tap({0, 2});
    host->TakeEvents();
    host->Tap({1, 1});
    // The seat is free and can be reached, so it is the spent limit that stops the walk. Unlike a
    // walk with no path, this adds nothing to the record.
    EXPECT_EQ(host->TakeEvents(), (Events{"GameplayClick", "PersonDeselected"}));
    EXPECT_EQ(host->Moves().selectedPerson(), nullptr);
    EXPECT_EQ(host->PersonAt({0, 2}), walker);
    EXPECT_EQ(host->Board().MovesUsed(), recorded);
}

TEST_F(MoveTest, AnUnlimitedPassengerShowsNoWalksLeft) {
    ASSERT_TRUE(host->Load(LevelText({"S."}, {{{0, 1}, {0, 0}}})));
    EXPECT_FALSE(host->PersonAt({0, 1})->HasMoveLimit());
    EXPECT_FALSE(host->PersonAt({0, 1})->MoveLeftText()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(host->PersonAt({0, 1})->TimeLeftText()->GetGameObject()->ActiveSelf());
}

TEST_F(MoveTest, CountdownsStartAtTheFirstWalkEndAndAWalkToTheOwnSeatStopsOne) {
    // A walks to its own seat first: its countdown never starts. B's starts when A's walk ends.
    ASSERT_TRUE(host->Load(LevelText({"S...", "...S"}, {{{0, 1}, {0, 0}, 0, 2.0f}, {{1, 0}, {1, 3}, 0, 1.0f}})));
    Person* a = host->PersonAt({0, 1});
    Person* b = host->PersonAt({1, 0});
    EXPECT_EQ(a->TimeLeftText()->GetText(), "2.0");
    EXPECT_TRUE(a->TimeLeftText()->GetGameObject()->ActiveSelf());
    Tick(0.5);
    EXPECT_FLOAT_EQ(b->TimeLeft(), 1.0f);  // nothing runs before the first walk has ended

    host->Walk({0, 1}, {0, 0});
    // The label goes as soon as the walk to the own seat begins, not when it ends.
    EXPECT_FALSE(a->TimeLeftText()->GetGameObject()->ActiveSelf());
    // A turn and a step, then the frame in which the walk ends and the other countdown starts.
    Tick(0.3 + 1.0 / 60);
    EXPECT_TRUE(b->TimerStarted());
    EXPECT_FALSE(a->TimerStarted());
    host->TakeEvents();

    // Slightly longer than B's full second, so its time runs out within this wait.
    Tick(1.1);
    const Events events = host->TakeEvents();
    EXPECT_EQ(CountOf(events, EventName::PersonTimerOver), 1u);  // B's, once; never A's
    EXPECT_EQ(b->TimeLeftText()->GetText(), "0.0");
    // By now more than A's 2 s have passed as well, so a countdown wrongly started for A would
    // show here, and so would a second report for B.
    Tick(3.0);
    EXPECT_EQ(CountOf(host->TakeEvents(), EventName::PersonTimerOver), 0u);
}

TEST_F(MoveTest, LevelEndStopsTheCountdownButKeepsItsLabel) {
    ASSERT_TRUE(host->Load(LevelText({"S.", ".S"}, {{{0, 1}, {0, 0}}, {{1, 0}, {1, 1}, 0, 5.0f}})));
    Person* timed = host->PersonAt({1, 0});
    host->Walk({0, 1}, {0, 0});
    // The first passenger's walk ends after about 0.3 s, so the countdown of 5 s has only just
    // begun to run.
    Tick(0.5);
    ASSERT_TRUE(timed->TimerRunning());
    // The event is raised directly, without winning the level. The countdown freezes at its value
    // and its label stays, unlike a walk to the own seat, which hides it.
    EventManager::TriggerEvent(EventName::LevelSuccess);
    EXPECT_FALSE(timed->TimerRunning());
    const float left = timed->TimeLeft();
    Tick(1.0);
    EXPECT_FLOAT_EQ(timed->TimeLeft(), left);
    EXPECT_TRUE(timed->TimeLeftText()->GetGameObject()->ActiveSelf());
}

TEST_F(MoveTest, TappingTheSelectedPassengerSelectsItAfresh) {
    ASSERT_TRUE(host->Load(LevelText({"S.", ".."}, {{{1, 0}, {0, 0}}})));
    Person* p = host->PersonAt({1, 0});
    Seat* ticketSeat = host->Board().SeatAt({0, 0});
    host->Tap({1, 0});
    EXPECT_EQ(ticketSeat->Model()->GetSharedMaterial()->GetName(), "NormalSelectedSeat");
    EXPECT_EQ(p->Model()->GetSharedMaterial(0)->GetName(), "PersonSelectedOutline");
    host->TakeEvents();
    host->Tap({1, 0});
    // The second tap is not a toggle: the passenger is let go and picked again, and ends up
    // selected.
    EXPECT_EQ(host->TakeEvents(), (Events{"GameplayClick", "PersonDeselected", "PersonSelected"}));
    EXPECT_EQ(host->Moves().selectedPerson(), p);
    EXPECT_TRUE(Logs().Contains("Select person at clicked pos!: [1,0]"));
}

TEST_F(MoveTest, AHiddenTicketDoesNotLightItsSeatAndDisabledInputIgnoresTaps) {
    ASSERT_TRUE(host->Load(LevelText({"S.", ".."}, {{{1, 0}, {0, 0}, 0, 0, false, true}})));
    Seat* ticketSeat = host->Board().SeatAt({0, 0});
    host->Tap({1, 0});
    EXPECT_EQ(host->Moves().selectedPerson(), host->PersonAt({1, 0}));
    // Hiding one part of the ticket is enough to keep the seat in its normal material, since
    // lighting it would give the hidden part away.
    EXPECT_EQ(ticketSeat->Model()->GetSharedMaterial()->GetName(), "NormalSeat");

    host->Moves().DisableInput();
    EXPECT_TRUE(Logs().Contains("[Input] DisableInput: "));
    host->TakeEvents();
    host->Tap({1, 1});
    // A tap while input is off does not even post GameplayClick. The selection made before
    // survives, so after EnableInput a single tap sends the passenger off.
    EXPECT_TRUE(host->TakeEvents().empty());
    EXPECT_EQ(host->PersonAt({1, 0})->IsMoving, false);
    host->Moves().EnableInput();
    host->Tap({1, 1});
    EXPECT_TRUE(host->PersonAt({1, 1})->IsMoving);
}

TEST_F(MoveTest, AWalkingPassengerCannotBeSentAgainButOthersMayWalk) {
    ASSERT_TRUE(host->Load(LevelText({"....", "S..S"}, {{{0, 0}, {1, 0}}, {{0, 3}, {1, 3}}})));
    Person* a = host->PersonAt({0, 0});
    Person* b = host->PersonAt({0, 3});
    host->Walk({0, 0}, {0, 2});  // two steps
    Tick(0.1);
    // Calls the move directly, past the selection by taps, while the first walk is under way. The
    // passenger must keep [0,2], the target it already holds in the grid.
    host->Moves().MovePerson(*a, {1, 0});
    EXPECT_EQ(host->PersonAt({0, 2}), a);
    host->Walk({0, 3}, {1, 3});
    EXPECT_TRUE(b->IsMoving);
    const Events events = host->TakeEvents();
    // One for each passenger; the refused second order posts none.
    EXPECT_EQ(CountOf(events, EventName::MoveStarted), 2u);
    Tick(1.0);
    EXPECT_EQ(CountOf(host->TakeEvents(), EventName::SeatCheckComplete), 2u);
}

TEST_F(MoveTest, TheFirstWalkEndRaisesTheHubsFirstMoveOnce) {
    int firstMoves = 0;
    auto registration =
        GameEventHubHelper::Register(GameEventType::OnFirstMove, nullptr, [&](ParameterDictionary&) { ++firstMoves; });
    ASSERT_TRUE(host->Load(LevelText({"S..", "..."}, {{{1, 0}, {0, 0}}})));
    host->Walk({1, 0}, {1, 2});
    // The walk has begun but not ended, and the hub's event belongs to its end.
    EXPECT_EQ(firstMoves, 0);
    Tick(1.0);
    EXPECT_EQ(firstMoves, 1);
    EXPECT_TRUE(host->Moves().isFirstMoveSet);
    host->Walk({1, 2}, {1, 1});
    Tick(1.0);
    EXPECT_EQ(firstMoves, 1);
}

TEST_F(MoveTest, ADestroyedPassengerLeavesNoListenerAndNoRunningWalk) {
    ASSERT_TRUE(host->Load(LevelText({"S..", "..."}, {{{1, 2}, {0, 0}, 0, 3.0f}})));
    Person* p = host->PersonAt({1, 2});
    host->Walk({1, 2}, {1, 0});
    // Destroys the passenger in the middle of its walk, so p must not be used after this line.
    engine::GameObject::DestroyImmediate(p->GetGameObject());
    // The walk would have ended after 0.5 s, so a step still running for the destroyed passenger
    // would have posted its seat check by now.
    Tick(1.0);
    EXPECT_EQ(CountOf(host->TakeEvents(), EventName::SeatCheckComplete), 0u);
    EXPECT_EQ(EventManager::ListenerCount(EventName::LevelSuccess), 1u);  // the host's own recorder only
}

TEST_F(MoveTest, BoosterFlightsWaitTheirStartFlyAndReportTheirEnd) {
    ASSERT_TRUE(host->Load(LevelText({"S..", "..."}, {{{1, 0}, {0, 0}}})));
    Person* p = host->PersonAt({1, 0});
    Tick(0.1);  // placed and idle
    p->SelectTeleportBooster();
    Tick(0.3);
    EXPECT_EQ(p->animator()->GetCurrentStateName(), "TeleportBoosterCharacterSelected");
    EXPECT_EQ(p->teleportBoosterHead()->GetCurrentStateName(), "TeleportBoosterAppear");
    host->TakeEvents();

    // The teleport template: 0.4 s start, 0.15 s per unit of distance, 0.4 s end.
    int completions = 0;
    const engine::Vector3 target = Standing({0, 0});
    // The two standing places are one unit apart, so the flight takes 0.15 s and the whole
    // sequence 0.4 + 0.15 + 0.4 = 0.95 s.
    const float distance = std::hypot(target.x - Standing({1, 0}).x, target.y - Standing({1, 0}).y);
    p->StartTeleportBoosterSequence(target, [&] { ++completions; });
    Tick(0.35);
    ExpectAt(p, Standing({1, 0}), "still waiting its start");
    // Ends 0.02 s after the arrival at 0.55 s. The callback must not have run yet, because it
    // waits for the end phase as well.
    Tick(0.05 + 0.15 * distance + 0.02);
    ExpectAt(p, target, "arrived");
    EXPECT_EQ(completions, 0);
    Tick(0.4);
    EXPECT_EQ(completions, 1);
    // A flight finishes with a seat check just as a walk does, so listeners need not tell them
    // apart.
    EXPECT_EQ(CountOf(host->TakeEvents(), EventName::SeatCheckComplete), 1u);

    // The swap: its own states, the same end.
    p->SelectSwapBooster();
    Tick(0.3);
    EXPECT_EQ(p->animator()->GetCurrentStateName(), "SwapBoosterCharacterSelected");
    p->StartSwapBoosterSequence(Standing({1, 2}), [&] { ++completions; });
    // Longer than the flight needs, since only the end is checked here and not the phases.
    Tick(3.0);
    EXPECT_EQ(completions, 2);
    ExpectAt(p, Standing({1, 2}), "swapped");
}

}  // namespace
}  // namespace quorlin
