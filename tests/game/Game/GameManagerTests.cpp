#include "game/Game/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/MeshRenderer.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/BoardRules.h"
#include "game/Game/BoosterPanel.h"
#include "game/Game/ChallengeModeAdapter.h"
#include "game/Game/ChallengeModeDummyButton.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/GenericTutorialManager.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/LevelEndFlow.h"
#include "game/Game/MoveParameters.h"
#include "game/Game/Person.h"
#include "game/Game/PreBoosterInGame.h"
#include "game/Game/SwapBooster.h"
#include "game/Game/TeleportBooster.h"
#include "game/Game/Tile.h"
#include "game/Game/TutorialController.h"
#include "game/Game/TutorialStep.h"
#include "game/League/LevelSuccess/LeagueLevelSuccessScreen.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/GameScenes.h"
#include "game/Modules/Monetization/EndGameOffer/EGOAcceptType.h"
#include "game/Modules/Monetization/EndGameOffer/EndGameOfferScreen.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/LevelEnd/FailScreen.h"
#include "game/Modules/UI/OverlayWarning.h"
#include "game/Modules/UI/OverlayWarningHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Level/LevelsInfoData.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"
#include "game/Modules/Utility/RemoteContent/RemoteContentSystem.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "game/Modules/Utils/Base64.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BoardHost.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/RecordingAnalyticsPlatform.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/ShippedContent.h"

namespace quorlin {
namespace {

using test::LevelText;
using Cell = Level::GridPos;

// Plays fixture levels in a game scene built as the Game scene builds it,
// through real taps on the manual clock.
class GameManagerTest : public test::AppFixture {
protected:
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
    std::vector<std::string> hub;  // hub events as the distribute callbacks saw them
    std::vector<GameEventRegistration> registrations;
    ParameterDictionary lastStart, lastSuccess, lastFail;

    void SetUp() override {
        AppFixture::SetUp();
        // The ad module is left out: these tests answer the ad facade themselves.
        StartupHookRunner::RunBeforeFirstScene({quorlin::test::kStartupRoadHook, "AdManager.AddSelf"});
        // The shipped Configs are read by their start-up item.
        Initializer::Initialize([] {});
        for (int i = 0; i < 30 && !Initializer::IsInitCompleted(InitializableType::Config); ++i) TickFrames(1);
        ASSERT_TRUE(Initializer::IsInitCompleted(InitializableType::Config));
        analytics = test::AddRecordingPlatform();
        quorlin::test::LoadQuietFirstScene();
        TickFrames(1);
        StartupHookRunner::RunAfterFirstScene();
        // Registered before the controller: they run after the level system's and before the controller's.
        registrations.push_back(
            GameEventHubHelper::Register(GameEventType::LevelStart, nullptr, [this](ParameterDictionary& p) {
                hub.push_back("LevelStart");
                lastStart = p;
            }));
        registrations.push_back(
            GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, [this](ParameterDictionary& p) {
                hub.push_back("LevelSuccess index=" + std::to_string(LevelHelper::GetLevelIndex()) +
                              " coins=" + std::to_string(Coins()));
                lastSuccess = p;
            }));
        registrations.push_back(
            GameEventHubHelper::Register(GameEventType::LevelFail, nullptr, [this](ParameterDictionary& p) {
                hub.push_back("LevelFail " + p.TryGet("fail_type")->ToString());
                lastFail = p;
            }));
    }

    // Coins stored, and those shown (stored minus those held until their flight lands).
    static int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }
    static int ShownCoins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true); }

    // A board of the test's own: the lessons of the first levels were written
    // for the shipped boards, so they are taken as seen.
    GameManager& Play(const std::string& levelText) {
        PersistenceManagerOld::SetTutorialShown(1);
        LevelAddressableHelper::SetLevelDataString(levelText);
        GameScenes::BuildGame();
        TickFrames(1);
        GameManager* gm = GameManager::instance();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }

    static LevelBoard& Board() { return *GameManager::instance()->Board(); }

    void Tap(Cell cell) {
        test::TapCell(Board(), cell, [this] { TickFrames(1); });
    }

    void Walk(Cell from, Cell to, double settle = 3.0) {
        Tap(from);
        Tap(to);
        Tick(settle);
    }

    // A real tap on an interface element, through the event system.
    void TapInterface(const std::string& root, const std::string& path) {
        engine::GameObject* top = engine::GameObject::Find(root);
        ASSERT_NE(top, nullptr) << root;
        engine::Transform* t = top->GetTransform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        TapImage(t->GetGameObject());
    }

    // The offer taken on its screen: the coin continue, paid with coins
    // given for it.
    void AcceptOffer() {
        EndGameOfferScreen* offer = test::OpenScreen<EndGameOfferScreen>();
        ASSERT_NE(offer, nullptr);
        InventoryHelper::AddInventoryItem(InventoryItemType::Currency1, EndGameOfferScreen::EGO_COIN_PRICE, "test");
        test::PressButton(test::PartOf(*offer, "EndGameOffer/CoinedContainer/CoinedEGOButton"));
        TickFrames(1);
        ASSERT_FALSE(test::IsScreenOpen(ScreenType::EndGameOfferScreen));
    }

    int FailEvents() const { return static_cast<int>(analytics->Named("level_fail").size()); }
    int SuccessEvents() const { return static_cast<int>(analytics->Named("level_success").size()); }
};

// Two passengers a step from their seats; two walks win it.
const std::vector<std::string> kTwoSeats{"S.S", "...", "..."};
const std::vector<test::TestPassenger> kTwoPassengers{{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}}};

TEST_F(GameManagerTest, WinInTheFewestMovesReportsOnceAndGrantsTheCoinsOnce) {
    const int coinsBefore = Coins();
    GameManager& gm = Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 5, "rewardCoins": 25})"));
    EXPECT_EQ(gm.moveCount(), 5);
    EXPECT_TRUE(PersistenceManagerOld::GetIsInGameplay());
    Walk({1, 0}, {0, 0});
    EXPECT_EQ(gm.moveCount(), 4);
    EXPECT_FALSE(gm.IsLevelEnded());
    Walk({1, 2}, {0, 2});
    ASSERT_TRUE(gm.IsLevelWon());

    // The level system advanced the index before the callbacks registered later;
    // the controller's own callback, registered last, granted the coins after.
    EXPECT_EQ(hub,
              (std::vector<std::string>{"LevelStart", "LevelSuccess index=2 coins=" + std::to_string(coinsBefore)}));
    EXPECT_EQ(Coins(), coinsBefore + 25);
    EXPECT_FALSE(PersistenceManagerOld::GetIsInGameplay());
    EXPECT_EQ(SuccessEvents(), 1);
    EXPECT_EQ(FailEvents(), 0);

    // Later skips and walk ends change nothing.
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSkip, nullptr, std::nullopt);
    gm.LevelSuccess();
    gm.OnSkipClickedInHUD();
    Tick(5);
    EXPECT_EQ(SuccessEvents(), 1);
    EXPECT_EQ(Coins(), coinsBefore + 25);
    // The board slides away after half a second, in four.
    EXPECT_NEAR(Board().BoardObject()->GetPosition().y, -100.0f, 0.01f);
}

// The hub hears every started walk as a move, and every walk that seats a
// passenger on its own seat as a success with where it sits and whether that
// seating won; the winning one is heard before the win.
TEST_F(GameManagerTest, WalksRaiseAMoveAtTheirStartAndASuccessWhenTheySeatAPassengerOnItsOwnSeat) {
    int moves = 0;
    std::vector<ParameterDictionary> successes;
    // Where the two passengers stood when each success was heard (the board
    // slides away after the win).
    std::vector<std::pair<engine::Vector3, engine::Vector3>> stoodAt;
    Person* a = nullptr;
    Person* b = nullptr;
    registrations.push_back(
        GameEventHubHelper::Register(GameEventType::OnMoveMade, nullptr, [&](ParameterDictionary&) { ++moves; }));
    registrations.push_back(
        GameEventHubHelper::Register(GameEventType::MoveSuccess, nullptr, [&](ParameterDictionary& p) {
            hub.push_back("MoveSuccess");
            successes.push_back(p);
            stoodAt.emplace_back(a->GetTransform()->GetPosition(), b->GetTransform()->GetPosition());
        }));
    // A's seat on the left, B's on the right, a seat of nobody's beside it.
    GameManager& gm =
        Play(LevelText({"S.SS", "....", "...."}, {{{1, 0}, {0, 0}}, {{1, 2}, {0, 3}}}, R"({"moveCount": 9})"));
    a = Board().PersonAt({1, 0});
    b = Board().PersonAt({1, 2});

    Tap({1, 0});
    Tap({2, 0});
    EXPECT_EQ(moves, 1);  // at the walk's start
    Tick(3);
    Walk({1, 2}, {0, 2});  // onto a seat, but not B's own
    EXPECT_EQ(b->seatState(), SeatState::WrongSeat);
    EXPECT_EQ(moves, 2);
    EXPECT_TRUE(successes.empty());

    Walk({2, 0}, {0, 0});
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(MoveParameters::TryGetMovePosition(successes[0]), stoodAt[0].first);
    EXPECT_EQ(MoveParameters::TryGetGameOver(successes[0]), false);
    EXPECT_FALSE(gm.IsLevelEnded());

    Walk({0, 2}, {0, 3});
    ASSERT_EQ(successes.size(), 2u);
    EXPECT_EQ(MoveParameters::TryGetMovePosition(successes[1]), stoodAt[1].second);
    EXPECT_NE(stoodAt[1].first, stoodAt[1].second);
    EXPECT_EQ(MoveParameters::TryGetGameOver(successes[1]), true);
    EXPECT_TRUE(gm.IsLevelWon());
    EXPECT_EQ(moves, 4);
    ASSERT_GE(hub.size(), 2u);
    EXPECT_EQ(hub[hub.size() - 2], "MoveSuccess");
    EXPECT_EQ(hub.back().rfind("LevelSuccess", 0), 0u) << hub.back();
}

TEST_F(GameManagerTest, LastMoveLeftOffItsSeatFailsOutOfMovesOnceTheWalkEnds) {
    GameManager& gm = Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 1})"));
    Tap({1, 0});
    Tap({0, 0});
    EXPECT_EQ(gm.moveCount(), 0);
    EXPECT_FALSE(gm.IsLevelEnded());  // decided at the walk's end
    Tick(3);
    EXPECT_TRUE(gm.IsLevelEnded());
    EXPECT_EQ(hub.back(), "LevelFail out-of-moves");
    // Used up: no tap is taken any more.
    Tap({1, 2});
    EXPECT_EQ(GameManager::instance()->Board()->PersonAt({1, 2})->seatState(), SeatState::Standing);
    EXPECT_EQ(FailEvents(), 1);
}

TEST_F(GameManagerTest, PassengerOutOfItsOwnWalksFailsTheLevelOncePerLimit) {
    // The limited passenger walks onto the other's seat with its only walk.
    GameManager& gm = Play(LevelText(kTwoSeats, {{{1, 0}, {0, 0}, 1}, {{1, 2}, {0, 2}}}, R"({"moveCount": 10})"));
    Walk({1, 0}, {0, 2}, 4);
    EXPECT_EQ(hub.back(), "LevelFail person-out-of-moves");
    // The offer resumes the level with its five moves and one walk more for the stuck passenger.
    AcceptOffer();
    EXPECT_FALSE(gm.IsLevelEnded());
    EXPECT_EQ(gm.moveCount(), 14);
    EXPECT_EQ(gm.useCounts.coinedMoveEGOUseCount, 1);
    EXPECT_EQ(Board().PersonAt({0, 2})->MoveLeft(), 1);
    EXPECT_EQ(Board().PersonAt({0, 2})->MoveLeftText()->GetText(), "1");
    // Walks of the other passenger do not fail it again...
    Walk({1, 2}, {2, 2});
    EXPECT_EQ(FailEvents(), 1);
    EXPECT_FALSE(gm.IsLevelEnded());
    // ...only its own limit reached once more does.
    Walk({0, 2}, {1, 0});
    EXPECT_EQ(FailEvents(), 2);
    EXPECT_EQ(hub.back(), "LevelFail person-out-of-moves");
}

// Each failure kind, reached by A's walk from (1, 0) to (2, 0) and the time
// after it; the offer resumes the level and both passengers then sit down.
struct OfferCase {
    const char* kind;
    std::vector<test::TestPassenger> people;
    const char* extra;
    double afterTheWalk;  // seconds from the walk's start until the failure has come
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.kind; }

class OfferResumeTest : public GameManagerTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferResumeTest, AnAcceptedOfferResumesALevelThatIsThenWon) {
    const OfferCase& c = GetParam();
    GameManager& gm = Play(LevelText(kTwoSeats, c.people, c.extra));
    Walk({1, 0}, {2, 0}, c.afterTheWalk);
    ASSERT_TRUE(gm.IsLevelEnded());
    EXPECT_EQ(hub.back(), std::string("LevelFail ") + c.kind);

    AcceptOffer();
    EXPECT_FALSE(gm.IsLevelEnded());
    // Nothing fails the resumed level by itself: no limit that was spent counts again.
    Tick(6);
    EXPECT_FALSE(gm.IsLevelEnded());
    Walk({2, 0}, {0, 0});
    Walk({1, 2}, {0, 2});
    EXPECT_TRUE(gm.IsLevelWon());
    EXPECT_EQ(FailEvents(), 1);
    EXPECT_EQ(SuccessEvents(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EachFailureKind, OfferResumeTest,
    ::testing::Values(
        OfferCase{"out-of-moves", kTwoPassengers, R"({"moveCount": 1})", 3},
        OfferCase{"person-out-of-moves", {{{1, 0}, {0, 0}, 1}, {{1, 2}, {0, 2}}}, R"({"moveCount": 10})", 3},
        OfferCase{"out-of-time", kTwoPassengers, R"({"moveCount": 10, "levelTime": 3})", 3.5},
        OfferCase{"person-timer-over", {{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}, 0, 2.0f}}, R"({"moveCount": 10})", 2.5}),
    [](const ::testing::TestParamInfo<OfferCase>& param) {
        std::string name = param.param.kind;
        std::erase(name, '-');
        return name;
    });

TEST_F(GameManagerTest, ASecondPassengersOwnWalksFailTheLevelAfterAResumedAttempt) {
    // Both passengers have one walk: the first spends it off its seat and
    // fails the level; after the offer the second does the same and fails it again.
    GameManager& walks = Play(LevelText(kTwoSeats, {{{1, 0}, {0, 0}, 1}, {{1, 2}, {0, 2}, 1}}, R"({"moveCount": 10})"));
    Walk({1, 0}, {2, 0});
    ASSERT_EQ(hub.back(), "LevelFail person-out-of-moves");
    AcceptOffer();
    Walk({1, 2}, {2, 2});
    EXPECT_TRUE(walks.IsLevelEnded());
    EXPECT_EQ(FailEvents(), 2);
    EXPECT_EQ(hub.back(), "LevelFail person-out-of-moves");
}

TEST_F(GameManagerTest, ASecondPassengersCountdownFailsTheLevelAfterAResumedAttempt) {
    // The first countdown runs out and fails the level; the second stands
    // still while the level is failed and after the resume, goes on from the
    // next walk's end and fails the resumed level when it runs out.
    GameManager& timed =
        Play(LevelText(kTwoSeats, {{{1, 0}, {0, 0}, 0, 2.0f}, {{1, 2}, {0, 2}, 0, 5.0f}}, R"({"moveCount": 10})"));
    Walk({1, 0}, {2, 0}, 2.5);
    ASSERT_EQ(hub.back(), "LevelFail person-timer-over");
    Person* second = Board().PersonAt({1, 2});
    const float left = second->TimeLeft();
    EXPECT_GT(left, 2.0f);
    EXPECT_LT(left, 3.5f);
    AcceptOffer();
    Tick(2);
    EXPECT_FLOAT_EQ(second->TimeLeft(), left);
    Walk({2, 0}, {2, 1}, 0.5);
    EXPECT_LT(second->TimeLeft(), left);
    EXPECT_FALSE(timed.IsLevelEnded());
    Tick(left);
    EXPECT_TRUE(timed.IsLevelEnded());
    EXPECT_EQ(FailEvents(), 2);
    EXPECT_EQ(hub.back(), "LevelFail person-timer-over");
}

// What the player sees of each passenger is what the live board state holds,
// and the rules answer from that same state.
void ExpectShownAsTheStateSays(const LevelBoard& board, const std::string& when) {
    const BoardState& state = board.State();
    const std::vector<Person*> people = board.People();
    ASSERT_EQ(people.size(), state.people.size()) << when;
    const std::vector<BoardRules::Walk> legal = BoardRules::LegalWalks(state);
    for (size_t i = 0; i < people.size(); ++i) {
        const Person& person = *people[i];
        const BoardState::Passenger& p = state.people[i];
        const std::string who = when + ", passenger " + std::to_string(i);
        EXPECT_EQ(board.PersonAt(p.pos), &person) << who;
        const engine::Vector3 at = person.GetTransform()->GetLocalPosition();
        EXPECT_NEAR(at.x, board.StandingPosition(p.pos).x, 1e-4) << who;
        EXPECT_NEAR(at.y, board.StandingPosition(p.pos).y, 1e-4) << who;
        EXPECT_EQ(person.MoveLeftText()->GetGameObject()->ActiveSelf(), p.HasMoveLimit()) << who;
        if (p.HasMoveLimit()) {
            EXPECT_EQ(person.MoveLeftText()->GetText(), std::to_string(p.movesLeft)) << who;
        }
        EXPECT_EQ(person.Model()->GetSharedMaterial(1),
                  p.seatState == SeatState::CorrectSeat ? person.Right : person.Wrong)
            << who;
        EXPECT_EQ(p.seatState, BoardRules::CheckSeat(state, static_cast<int>(i))) << who << ": a settled walk";
        const bool anyWalk = std::any_of(legal.begin(), legal.end(),
                                         [i](const BoardRules::Walk& w) { return w.person == static_cast<int>(i); });
        EXPECT_EQ(BoardRules::CanWalk(state, static_cast<int>(i)), p.movesLeft != 0) << who;
        if (p.movesLeft == 0) {
            EXPECT_FALSE(anyWalk) << who << ": its walks are spent";
        }
    }
}

TEST_F(GameManagerTest, AfterEveryWalkThroughTapsTheBoardShownAndTheRulesAgreeOnOneState) {
    // A may walk once, B twice; ten level moves.
    GameManager& gm = Play(LevelText(kTwoSeats, {{{1, 0}, {0, 0}, 1}, {{1, 2}, {0, 2}, 2}}, R"({"moveCount": 10})"));
    struct Row {
        const char* what;
        Cell from, to;
        bool walks;  // whether the rules let it start
        int movesLeft;
    };
    const Row rows[] = {
        {"A takes its seat with its only walk", {1, 0}, {0, 0}, true, 9},
        // Its walk is spent in the one state: the rules refuse the next one.
        {"A is sent on again", {0, 0}, {1, 0}, false, 9},
        {"B steps back", {1, 2}, {2, 2}, true, 8},
        {"A is sent on once more", {0, 0}, {2, 0}, false, 8},
        {"B takes its seat with its last walk", {2, 2}, {0, 2}, true, 7},
    };
    ExpectShownAsTheStateSays(Board(), "at the start");
    for (const Row& row : rows) {
        Walk(row.from, row.to);
        const Cell at = row.walks ? row.to : row.from;
        ASSERT_NE(Board().PersonAt(at), nullptr) << row.what;
        EXPECT_EQ(Board().PersonAt(at)->Pos(), at) << row.what;
        EXPECT_EQ(gm.moveCount(), row.movesLeft) << row.what;
        ExpectShownAsTheStateSays(Board(), row.what);
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(BoardRules::IsSolved(Board().State()));
    EXPECT_TRUE(gm.IsLevelWon());
    EXPECT_EQ(FailEvents(), 0);
}

TEST_F(GameManagerTest, LevelCountdownRunsFromTheFirstWalkAndFailsBelowZero) {
    GameManager& gm = Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 10, "levelTime": 3})"));
    Tick(10);  // nothing counts down before the first walk
    EXPECT_FLOAT_EQ(gm.LevelRemainingTime(), 3.0f);
    Walk({1, 0}, {2, 0}, 2);
    EXPECT_FALSE(gm.IsLevelEnded());
    Tick(2.2);
    EXPECT_TRUE(gm.IsLevelEnded());
    EXPECT_EQ(hub.back(), "LevelFail out-of-time");
    EXPECT_LT(gm.LevelRemainingTime(), 0.0f);
    EXPECT_GE(gm.LevelRemainingTime(), -0.1f);
    Tick(3);
    EXPECT_EQ(FailEvents(), 1);
}

TEST_F(GameManagerTest, PassengerCountdownOverFailsTheLevelOnce) {
    // The countdown of a passenger starts at the first walk's end.
    GameManager& gm = Play(LevelText(kTwoSeats, {{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}, 0, 2.0f}}, R"({"moveCount": 10})"));
    Walk({1, 0}, {0, 0}, 2);
    EXPECT_FALSE(gm.IsLevelEnded());
    Tick(2.5);
    EXPECT_TRUE(gm.IsLevelEnded());
    EXPECT_EQ(hub.back(), "LevelFail person-timer-over");
    // Frozen board, but not without a way on: the end-game offer is open.
    EXPECT_TRUE(test::IsScreenOpen(ScreenType::EndGameOfferScreen));
    Tick(3);
    EXPECT_EQ(FailEvents(), 1);
}

TEST_F(GameManagerTest, WinWhileAPassengerWalksAwayFromItsSeatEndsTheLevelOnce) {
    // The seated passenger walks off while the other sits down: it still counts as
    // seated, so the level is won mid-walk; the later walk end must not fail it.
    GameManager& gm =
        Play(LevelText({"S.S", "...", "...", "..."}, {{{0, 0}, {0, 0}}, {{1, 2}, {0, 2}}}, R"({"moveCount": 2})"));
    Tap({0, 0});
    Tap({3, 0});  // a long walk away
    Tap({1, 2});
    Tap({0, 2});  // one step
    Tick(1.0);
    ASSERT_TRUE(gm.IsLevelWon());
    EXPECT_EQ(gm.moveCount(), 0);
    Tick(5);  // the long walk ends with moves used up and a passenger off its seat
    EXPECT_EQ(SuccessEvents(), 1);
    EXPECT_EQ(FailEvents(), 0);
    EXPECT_TRUE(gm.IsLevelWon());
}

TEST_F(GameManagerTest, MoveCountOverrideReplacesTheFileLimitAtTheStartOnly) {
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::MoveCountOverrides) return R"({"moveCountOverrides": [{"level": "1", "moveCount": 25}]})";
        return std::nullopt;
    });
    GameManager& gm = Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 20, "levelTime": 60})"));
    EXPECT_EQ(gm.moveCount(), 25);
    EXPECT_EQ(lastStart.TryGet("extra_metrics")->ToString(), "25,60,0,0,0,0,0,0,0,0,0,0,0,1.0,0,null0,null");
    Walk({1, 0}, {0, 0});
    Walk({1, 2}, {0, 2});
    ASSERT_TRUE(gm.IsLevelWon());
    EXPECT_EQ(lastSuccess.TryGet("extra_metrics")->ToString(), "20,60,0,0,0,0,0,0,0,0,0,0,0,1.0,0,null0,null");
}

std::vector<std::string> Keys(const ParameterDictionary& p) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : p) keys.push_back(k);
    return keys;
}

TEST_F(GameManagerTest, StartAndWinParametersKeyByKey) {
    Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 5})"));
    // The controller's own start parameters, then what the features add after them.
    const std::vector<std::string> startKeys{"total_number_of_seats_in_level",
                                             "extra_metrics",
                                             "user_segment",
                                             "appsflyer_id",
                                             "level_index",
                                             "main_level_index",
                                             "level_time_secs",
                                             "level_type"};
    const std::vector<std::string> gotStart = Keys(lastStart);
    ASSERT_GE(gotStart.size(), startKeys.size());
    EXPECT_EQ(std::vector<std::string>(gotStart.begin(), gotStart.begin() + 8), startKeys);
    EXPECT_EQ(lastStart.TryGet("total_number_of_seats_in_level")->ToString(), "2");
    EXPECT_EQ(lastStart.TryGet("extra_metrics")->ToString(), "5,0,0,0,0,0,0,0,0,0,0,0,0,1.0,0,null0,null");
    EXPECT_EQ(lastStart.TryGet("user_segment")->ToString(), "NonPayer");
    EXPECT_EQ(*lastStart.TryGet("level_index")->TryGet<int>(), 1);
    EXPECT_EQ(lastStart.TryGet("level_type")->ToString(), "Normal_Level");
    const auto* start = analytics->Last("level_start");
    ASSERT_NE(start, nullptr);
    for (const char* key : {"level_time_secs", "level_type", "level_index", "main_level_index",
                            "total_number_of_seats_in_level", "user_segment", "extra_metrics", "appsflyer_id"})
        EXPECT_TRUE(start->parameters.ContainsKey(key)) << key;

    Tick(1.0);
    Walk({1, 0}, {0, 0});
    Walk({1, 2}, {0, 2});
    const std::vector<std::string> endKeys{"total_number_of_seats_in_level",
                                           "ego_stage",
                                           "user_segment",
                                           "move_1_10_sequence",
                                           "move_11_20_sequence",
                                           "move_21_30_sequence",
                                           "move_31_40_sequence",
                                           "move_41_50_sequence",
                                           "fail_type",
                                           "multiplier_amount",
                                           "level_index",
                                           "main_level_index",
                                           "level_time_secs",
                                           "level_type",
                                           "play_time_secs",
                                           "metrics_at_level_end",
                                           "extra_metrics"};
    const std::vector<std::string> gotEnd = Keys(lastSuccess);
    ASSERT_GE(gotEnd.size(), endKeys.size());
    EXPECT_EQ(std::vector<std::string>(gotEnd.begin(), gotEnd.begin() + static_cast<long>(endKeys.size())), endKeys);
    EXPECT_EQ(lastSuccess.TryGet("ego_stage")->ToString(), "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,");
    EXPECT_EQ(lastSuccess.TryGet("move_1_10_sequence")->ToString(), Base64::Encode("10001,12021,"));
    EXPECT_EQ(lastSuccess.TryGet("move_11_20_sequence")->ToString(), "");
    EXPECT_EQ(lastSuccess.TryGet("fail_type")->ToString(), "");
    EXPECT_EQ(*lastSuccess.TryGet("multiplier_amount")->TryGet<float>(), 1.0f);
    EXPECT_EQ(*lastSuccess.TryGet("level_index")->TryGet<int>(), 1);
    EXPECT_EQ(lastSuccess.TryGet("level_type")->ToString(), "Normal");
    EXPECT_EQ(lastSuccess.TryGet("metrics_at_level_end")->ToString(), "2,2,2,0,0,0,3,-1");
    EXPECT_EQ(lastSuccess.TryGet("extra_metrics")->ToString(), "5,0,0,0,0,0,0,0,0,0,0,0,0,1.0,0,null0,null");
    const std::string levelTime = lastSuccess.TryGet("level_time_secs")->ToString();
    ASSERT_EQ(levelTime.size(), levelTime.find('.') + 2) << levelTime;  // "0.0"
    const auto* success = analytics->Last("level_success");
    ASSERT_NE(success, nullptr);
    for (const char* key : {"level_time_secs", "level_type", "level_index", "main_level_index", "play_time_secs"})
        EXPECT_TRUE(success->parameters.ContainsKey(key)) << key;
    for (const char* key : {"move_1_10_sequence", "metrics_at_level_end", "multiplier_amount", "success_type"})
        EXPECT_FALSE(success->parameters.ContainsKey(key)) << key;
}

TEST_F(GameManagerTest, FailParametersKeyByKey) {
    Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 1})"));
    Walk({1, 0}, {2, 0});
    ASSERT_EQ(hub.back(), "LevelFail out-of-moves");
    EXPECT_EQ(lastFail.TryGet("fail_type")->ToString(), "out-of-moves");
    EXPECT_EQ(lastFail.TryGet("move_1_10_sequence")->ToString(), Base64::Encode("10203,"));
    EXPECT_EQ(lastFail.TryGet("metrics_at_level_end")->ToString(), "1,0,0,0,1,0,0,-1");
    const auto* fail = analytics->Last("level_fail");
    ASSERT_NE(fail, nullptr);
    for (const char* key :
         {"level_time_secs", "level_type", "level_index", "main_level_index", "total_number_of_seats_in_level",
          "fail_type", "ego_stage", "user_segment", "move_1_10_sequence", "move_11_20_sequence", "move_21_30_sequence",
          "move_31_40_sequence", "move_41_50_sequence", "extra_metrics", "metrics_at_level_end"}) {
        ASSERT_TRUE(fail->parameters.ContainsKey(key)) << key;
        EXPECT_EQ(fail->parameters.TryGet(key)->ToString(), lastFail.TryGet(key)->ToString()) << key;
    }
    for (const char* key : {"play_time_secs", "multiplier_amount"})
        EXPECT_FALSE(fail->parameters.ContainsKey(key)) << key;
}

// The top bar steps aside when the level is won and stays over a lost one
// (its settings button leads on from the fail screen too).
class TopBarTest : public GameManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TopBarTest, StepsAsideOnAWinOnly) {
    const bool win = GetParam();
    GameManager& gm = Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 2})"));
    engine::Transform* bar = engine::GameObject::Find("GameHud")->GetTransform()->Find("TopBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetGameObject()->ActiveInHierarchy());
    Walk({1, 0}, {0, 0});
    EXPECT_TRUE(bar->GetGameObject()->ActiveInHierarchy());
    Walk({1, 2}, win ? Cell{0, 2} : Cell{2, 2});  // the last move seats the second passenger, or not
    ASSERT_TRUE(gm.IsLevelEnded());
    ASSERT_EQ(gm.IsLevelWon(), win);
    EXPECT_EQ(bar->GetGameObject()->ActiveInHierarchy(), !win);
}

INSTANTIATE_TEST_SUITE_P(WonOrLost, TopBarTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Won" : "Lost"; });

TEST_F(GameManagerTest, SideSkipIsNotPressableOnceTheLevelHasEnded) {
    GameManager& gm = Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 1})"));
    Walk({1, 0}, {2, 0});
    ASSERT_TRUE(gm.IsLevelEnded());
    gm.OnSkipClickedInHUD();
    EXPECT_EQ(SuccessEvents(), 0);
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 1);
    // A skip from the end-game flow still wins the failed level, once.
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSkip, nullptr, std::nullopt);
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSkip, nullptr, std::nullopt);
    EXPECT_EQ(SuccessEvents(), 1);
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 2);
}

TEST_F(GameManagerTest, SideSkipWithoutAnAdvertisementServiceTellsThePlayerSo) {
    GameManager& gm = Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 5})"));
    gm.OnSkipClickedInHUD();
    EXPECT_FALSE(gm.IsLevelEnded());
    EXPECT_EQ(SuccessEvents(), 0);
    ASSERT_NE(OverlayWarningHelper::GetOverlayWarning(), nullptr);
    EXPECT_EQ(OverlayWarningHelper::GetOverlayWarning()->GetText(), "Ad not loaded yet");
}

}  // namespace
}  // namespace quorlin

namespace quorlin {
namespace {

// The shipped first level, loaded by the level system for the Game scene
// from the shipped content, played to its win in the fewest moves.
class ShippedLevelTest : public GameManagerTest {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        // The shipped content road: no newer version, so the shipped bundle answers.
        ASSERT_TRUE(test::StartShippedContent([this] { TickFrames(1); }));
    }

    void SwitchTo(SceneType type) {
        SceneHandler::LoadScene(type, "test", false);
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_FALSE(SceneHandler::IsSceneLoadInProgress());
        TickFrames(1);
    }
};

// Every shipped board, walls and seat labels included, is framed between the
// interface's top bar and the bottom of the screen (the tall carriages of 10
// to 12 rows too), on the reference screen and on a wider one.
TEST_F(ShippedLevelTest, EveryShippedBoardIsFramedBelowTheTopBar) {
    std::string error;
    std::optional<std::string> indexText;
    LevelAddressableHelper::LoadAddressable("MainLevels1/LevelsInfo.json",
                                            [&](std::optional<std::string> t) { indexText = std::move(t); });
    for (int i = 0; i < 10 && !indexText; ++i) TickFrames(1);
    ASSERT_TRUE(indexText.has_value());
    const auto index = LevelsInfoData::Parse(*indexText, error);
    ASSERT_TRUE(index.has_value()) << error;
    std::set<std::pair<int, int>> sizes;
    int tall = 0;
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1440, 1920}}) {
        engine::Screen::SetResolution(width, height);
        const float barBottom = static_cast<float>(height) * (1.0f - 360.0f / 1920.0f);
        for (int file = 1; file <= index->LevelCount; ++file) {
            LevelHelper::SetLevelIndex(file);
            SwitchTo(SceneType::Game);
            Tick(1.5);  // the board has slid in
            LevelBoard& board = Board();
            const int rows = board.RowMax(), cols = board.ColMax();
            sizes.insert({rows, cols});
            if (rows >= 10 && width == 1080) ++tall;
            // The carriage's walls, half a cell and a wall's half width outside the outer cells.
            const float top = static_cast<float>(rows) / 2.0f + 0.15f, side = static_cast<float>(cols) / 2.0f + 0.15f;
            float highest = -1e9f, lowest = 1e9f, left = 1e9f, right = -1e9f;
            for (const auto& corner : {engine::Vector3{-side, -top, 0}, engine::Vector3{side, top, 0}}) {
                const engine::Vector3 screen =
                    engine::Camera::Main()->WorldToScreenPoint(board.BoardObject()->TransformPoint(corner));
                highest = std::max(highest, screen.y);
                lowest = std::min(lowest, screen.y);
                left = std::min(left, screen.x);
                right = std::max(right, screen.x);
            }
            const std::string what = "level " + std::to_string(file) + " (" + std::to_string(rows) + " x " +
                                     std::to_string(cols) + ") on " + std::to_string(width) + " x " +
                                     std::to_string(height);
            EXPECT_LE(highest, barBottom) << what;
            EXPECT_GE(lowest, 0.0f) << what;
            EXPECT_GE(left, 0.0f) << what;
            EXPECT_LE(right, static_cast<float>(width)) << what;
        }
    }
    engine::Screen::SetResolution(1080, 1920);
    EXPECT_GE(tall, 5);  // levels 21, 26, 35, 39 and 45
    std::printf("shipped board sizes (rows x columns):");
    for (const auto& [r, c] : sizes) std::printf(" %dx%d", r, c);
    std::printf("\n");
}

// Level 2 from attempt SideSkipStartAttempt (3) on, after 45 s of level
// time: the button at the right edge shows; a watched advertisement wins.
TEST_F(ShippedLevelTest, SideSkipShowsByAttemptAndTimeAndAWatchedAdWins) {
    ASSERT_EQ(ConfigSystem::GetInt(ConfigKey::SideSkipStartAttempt), 3);
    LevelHelper::SetLevelIndex(2);
    // Inactive objects are found through their parent.
    auto sideSkip = [] { return test::PartOf(*engine::GameObject::Find("GameHud")->GetTransform(), "SideSkip"); };
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SwitchTo(SceneType::Game);
        ASSERT_EQ(LevelHelper::GetLevelAttemptNumber(), attempt);
        ASSERT_NE(sideSkip(), nullptr);
        Tick(44);
        EXPECT_FALSE(sideSkip()->ActiveSelf()) << attempt;
        Tick(1.5);
        EXPECT_EQ(sideSkip()->ActiveSelf(), attempt == 3) << attempt;
    }
    std::vector<std::string> asked;
    AdManagerAdapter::Register(ShowAdRequestType::Rewarded,
                               [&asked](const AdCallerInfo& info, const AdManagerAdapter::Completion& done) {
                                   asked.push_back(info.triggerId);
                                   done(AdShowResult::Success);
                               });
    test::PressButton(sideSkip());
    TickFrames(1);
    EXPECT_EQ(asked, std::vector<std::string>{"side_skip"});
    EXPECT_TRUE(GameManager::instance()->IsLevelWon());
    EXPECT_FALSE(sideSkip()->ActiveSelf());
}

// Retry plays the level again as a new attempt: the offer's no-thanks gives
// the level up and shows the retry panel, with home until the attempt
// FailSkipStartAttempt (3) and from then on the skip, a rewarded ad from
// attempt EgoRewardedStartAttempt (2) on, that wins the level.
TEST_F(ShippedLevelTest, RetryReplaysAndSkipIsOfferedFromTheThirdAttempt) {
    ASSERT_EQ(ConfigSystem::GetInt(ConfigKey::FailSkipStartAttempt), 3);
    ASSERT_EQ(ConfigSystem::GetInt(ConfigKey::EgoRewardedStartAttempt), 2);
    // The retry panel of a game without pre-level boosters (with them the
    // pre-level screen offers the level again, as their own tests show).
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::PreBoosterEnabled) return "false";
        return std::nullopt;
    });
    SwitchTo(SceneType::Game);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_EQ(LevelHelper::GetLevelAttemptNumber(), attempt);
        ASSERT_FALSE(GameManager::instance()->IsLevelEnded());
        // Level 1: its lesson seats ticket A1 first, then ticket B1 walks
        // along the front row and back until the five moves are spent.
        Walk({2, 1}, {1, 0});
        for (int walk = 0; walk < 4; ++walk)
            Walk(walk % 2 ? Cell{0, 0} : Cell{0, 2}, walk % 2 ? Cell{0, 2} : Cell{0, 0});
        EndGameOfferScreen* offer = test::OpenScreen<EndGameOfferScreen>();
        ASSERT_NE(offer, nullptr) << attempt;
        EXPECT_EQ(test::PartOf(*offer, "EndGameOffer/RewardedContainer")->ActiveSelf(), attempt >= 2) << attempt;
        test::PressButton(test::PartOf(*offer, "EndGameOffer/ExitButton"));
        EXPECT_TRUE(test::PartOf(*offer, "RetryScreen")->ActiveSelf());
        EXPECT_EQ(test::PartOf(*offer, "RetryScreen/SkipContainer")->ActiveSelf(), attempt >= 3) << attempt;
        EXPECT_EQ(test::PartOf(*offer, "RetryScreen/HomeContainer")->ActiveSelf(), attempt < 3) << attempt;
        EXPECT_FALSE(test::PartOf(*offer, "RetryScreen/FreeSkipContainer")->ActiveSelf());
        if (attempt < 3) {
            test::PressButton(test::PartOf(*offer, "RetryScreen/RetryContainer/RetryButton"));
            test::PressButton(test::PartOf(*offer, "RetryScreen/RetryContainer/RetryButton"));  // changes nothing
            ASSERT_TRUE(SceneHandler::IsSceneLoadInProgress());
            for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
            TickFrames(1);
        }
    }
    std::vector<std::string> asked;
    AdManagerAdapter::Register(ShowAdRequestType::Rewarded,
                               [&asked](const AdCallerInfo& info, const AdManagerAdapter::Completion& done) {
                                   asked.push_back(info.triggerId);
                                   done(AdShowResult::Success);
                               });
    const int wins = SuccessEvents();
    test::PressButton(test::PartOf(*test::OpenScreen<EndGameOfferScreen>(), "RetryScreen/SkipContainer/SkipButton"));
    TickFrames(1);
    EXPECT_EQ(asked, std::vector<std::string>{"fail_skip"});
    EXPECT_TRUE(GameManager::instance()->IsLevelWon());
    EXPECT_EQ(SuccessEvents(), wins + 1);
    EXPECT_EQ(FailEvents(), 3);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::EndGameOfferScreen));
}

TEST_F(ShippedLevelTest, FirstLevelWonInTwoMovesAndTheNextLevelLoadsBeforeTheSaga) {
    const int coinsBefore = Coins();
    SwitchTo(SceneType::Game);
    GameManager* gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->Board()->IsLoaded());
    EXPECT_EQ(gm->moveCount(), 5);
    Walk({2, 1}, {1, 0});
    Walk({0, 2}, {1, 2});
    ASSERT_TRUE(gm->IsLevelWon());
    EXPECT_EQ(hub,
              (std::vector<std::string>{"LevelStart", "LevelSuccess index=2 coins=" + std::to_string(coinsBefore)}));
    EXPECT_EQ(Coins(), coinsBefore + 10);
    EXPECT_EQ(ShownCoins(), coinsBefore);  // held until the level-complete screen lets them fly
    EXPECT_EQ(SuccessEvents(), 1);
    EXPECT_EQ(lastStart.TryGet("catalog_version"), nullptr);  // the controller's own start parameters

    // Below the saga's start level the next level follows in the Game scene.
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccessFlowComplete, nullptr, std::nullopt);
    for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    TickFrames(1);
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game);
    ASSERT_NE(GameManager::instance(), nullptr);
    EXPECT_EQ(GameManager::instance()->LevelIndex(), 2);
    EXPECT_EQ(hub.back(), "LevelStart");
    // The complete screen released exactly the coins granted.
    EXPECT_EQ(Coins(), coinsBefore + 10);
    EXPECT_EQ(ShownCoins(), Coins());
}

// The whole win road: the first shipped level won through taps opens the
// empty level-complete screen; the claim tap flies the coins to the coin bar,
// which counts up to the full reward exactly as the last coin lands; the flow
// completes once and the next level loads.
TEST_F(ShippedLevelTest, TheClaimFliesTheLevelsCoinsHomeAndTheNextLevelLoads) {
    SwitchTo(SceneType::Game);
    int flowCompletes = 0;
    registrations.push_back(GameEventHubHelper::Register(GameEventType::LevelSuccessFlowComplete, nullptr,
                                                         [&](ParameterDictionary&) { ++flowCompletes; }));
    Walk({2, 1}, {1, 0});
    Walk({0, 2}, {1, 2});
    ASSERT_TRUE(GameManager::instance()->IsLevelWon());
    auto* screen = engine::GameObject::FindObjectOfType<LeagueLevelSuccessScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetName(), "LeagueLeaderboardCompleteScreen_Empty");
    ASSERT_TRUE(screen->isScreenActive);
    const int stored = Coins();
    EXPECT_EQ(ShownCoins(), stored - 10) << "the level's coins are held back for the flight";

    std::vector<int> shown;
    auto tracker = InventoryHelper::RegisterTracker(InventoryItemType::Currency1, [&](int v) { shown.push_back(v); });
    shown.clear();
    ASSERT_TRUE(TapImage(screen->GetTransform()->Find("Content/Popup/ClaimButton")->GetGameObject()));
    for (int i = 0; i < 600 && flowCompletes == 0; ++i) TickFrames(1);
    ASSERT_EQ(flowCompletes, 1);
    // Eight coins of 10 / 8: seven steps of one and the rest on the last landing.
    EXPECT_EQ(shown, (std::vector<int>{stored - 9, stored - 8, stored - 7, stored - 6, stored - 5, stored - 4,
                                       stored - 3, stored}));
    InventoryHelper::RemoveTracker(InventoryItemType::Currency1, tracker);
    EXPECT_EQ(Coins(), stored) << "granted once, before the screen";

    for (int i = 0; i < 600 && !SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    TickFrames(1);
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game);
    ASSERT_NE(GameManager::instance(), nullptr);
    EXPECT_EQ(GameManager::instance()->LevelIndex(), 2);
    EXPECT_EQ(flowCompletes, 1);
    EXPECT_EQ(ShownCoins(), stored);
    EXPECT_EQ(analytics->Named("inventory_gain").size(), 1u);
}

}  // namespace
}  // namespace quorlin

namespace quorlin {
namespace {

// Where the scene goes after a level's end, per hub event.
TEST_F(GameManagerTest, LevelFlowEventsLeaveTheSceneTheWayTheyName) {
    struct Case {
        GameEventType event;
        ParameterDictionary parameters;
        bool loads;
    };
    const std::vector<Case> cases{
        {GameEventType::Quit, ParameterDictionary{{"win_streak_event_failed", true}}, false},  // the feature leaves
        {GameEventType::Quit, ParameterDictionary{}, true},
        {GameEventType::ReturnHome, ParameterDictionary{}, true},
        {GameEventType::LevelRetry, ParameterDictionary{}, true},
    };
    for (const Case& c : cases) {
        for (const char* name : {"GameManager", "Main Camera"})
            if (engine::GameObject* old = engine::GameObject::Find(name)) engine::GameObject::DestroyImmediate(old);
        Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 1})"));
        Walk({1, 0}, {2, 0});
        ParameterDictionary p = c.parameters;
        GameEventHubHelper::TriggerEvent(c.event, p, std::nullopt, std::nullopt, false);
        EXPECT_EQ(SceneHandler::IsSceneLoadInProgress(), c.loads) << GameEventTypeExtensions::Name(c.event);
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    }
}

TEST_F(GameManagerTest, FromTheSagaStartLevelOnAWinGoesBackToTheMenu) {
    LevelHelper::SetLevelIndex(ConfigSystem::GetInt(ConfigKey::SagaStartLevel) - 1);
    GameManager& gm = Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 5})"));
    gm.LevelSuccess();
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccessFlowComplete, nullptr, std::nullopt);
    for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
    EXPECT_TRUE(SceneHandler::GetSceneLoadParameter<bool>("AfterWin", false));
}

TEST_F(GameManagerTest, ALevelTextThatDoesNotLoadStartsNothingAndOffersAWayOn) {
    struct Case {
        const char* button;
        SceneType leadsTo;
    };
    for (const Case& c : {Case{"RetryButton", SceneType::Game}, Case{"MenuButton", SceneType::Menu}}) {
        SCOPED_TRACE(c.button);
        for (const char* name : {"GameManager", "Main Camera", "LevelLoadError"})
            if (engine::GameObject* old = engine::GameObject::Find(name)) engine::GameObject::DestroyImmediate(old);
        GameManager& gm = Play("{not json");
        EXPECT_TRUE(gm.IsLevelMissing());
        EXPECT_TRUE(hub.empty());
        EXPECT_EQ(analytics->Named("level_start").size(), 0u);
        EXPECT_FALSE(PersistenceManagerOld::GetIsInGameplay());
        EXPECT_GT(Logs().Count(engine::LogLevel::Error), 0u);
        // Not an empty carriage: the player is told, and one tap leads on.
        engine::GameObject* panel = engine::GameObject::Find("LevelLoadError");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->GetTransform()->Find("Panel/Message")->GetGameObject()->ActiveInHierarchy());
        EXPECT_FALSE(SceneHandler::IsSceneLoadInProgress());
        TapInterface("LevelLoadError", std::string("Panel/") + c.button);
        EXPECT_TRUE(SceneHandler::IsSceneLoadInProgress());
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        EXPECT_EQ(SceneHandler::GetCurrentScene(), c.leadsTo);
    }
}

// Every failure kind of a fixture level opens the end-game offer with its
// reason (moves, or seconds for a time failure), with the board frozen under it.
TEST_F(GameManagerTest, EveryFailureKindOpensTheEndGameOfferWithItsReason) {
    struct Case {
        const char* kind;
        std::string level;
        std::function<void()> lose;
        LevelFailReason reason;
        const char* coinButton;
    };
    const std::vector<Case> cases{
        {"out-of-moves", LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 1})"),
         [this] {
             Walk({1, 0}, {2, 0});
         },
         LevelFailReason::Move, "+5 MOVES"},
        {"person-out-of-moves", LevelText(kTwoSeats, {{{1, 0}, {0, 0}, 1}, {{1, 2}, {0, 2}}}, R"({"moveCount": 10})"),
         [this] {
             Walk({1, 0}, {0, 2}, 4);
         },
         LevelFailReason::Move, "+5 MOVES"},
        {"out-of-time", LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 10, "levelTime": 3})"),
         [this] {
             Walk({1, 0}, {2, 0}, 2);
             Tick(2.5);
         },
         LevelFailReason::Time, "+15 SECONDS"},
        {"person-timer-over",
         LevelText(kTwoSeats, {{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}, 0, 2.0f}}, R"({"moveCount": 10})"),
         [this] {
             Walk({1, 0}, {0, 0}, 2);
             Tick(2.5);
         },
         LevelFailReason::Pedestrian, "+15 SECONDS"},
    };
    for (const Case& c : cases) {
        for (const char* name : {"GameManager", "Main Camera", "GameHud"})
            if (engine::GameObject* old = engine::GameObject::Find(name)) engine::GameObject::DestroyImmediate(old);
        if (auto* open = test::OpenScreen<EndGameOfferScreen>()) open->HideScreen();
        Play(c.level);
        ASSERT_FALSE(test::IsScreenOpen(ScreenType::EndGameOfferScreen)) << c.kind;
        c.lose();
        ASSERT_EQ(hub.back(), std::string("LevelFail ") + c.kind);
        EndGameOfferScreen* offer = test::OpenScreen<EndGameOfferScreen>();
        ASSERT_NE(offer, nullptr) << c.kind;
        EXPECT_EQ(offer->failReason(), c.reason) << c.kind;
        const auto* label =
            test::PartOf(*offer, "EndGameOffer/CoinedContainer/CoinedEGOButton/CoinedEndGameOfferButtonText")
                ->GetComponent<engine::Text>();
        EXPECT_EQ(label->GetText(), c.coinButton) << c.kind;
        EXPECT_FALSE(test::IsScreenOpen(ScreenType::DefaultFailScreen)) << c.kind;
        // The cells take no taps under it.
        for (Tile* tile : Board().Tiles())
            EXPECT_FALSE(tile->GetComponentInChildren<engine::BoxCollider>(true)->IsEnabled()) << c.kind;
    }
    EXPECT_FALSE(Logs().Contains("could not open"));
}

// Counts the booster posts of the in-level bus.
struct BoosterPosts : engine::Object {
    int swapUsed = 0, teleportUsed = 0, seatChecks = 0;
    void OnSwap() { ++swapUsed; }
    void OnTeleport() { ++teleportUsed; }
    void OnSeat() { ++seatChecks; }
    BoosterPosts() {
        EventManager::AddListener(EventName::SwapBoosterUsed, this, &BoosterPosts::OnSwap);
        EventManager::AddListener(EventName::TeleportBoosterUsed, this, &BoosterPosts::OnTeleport);
        EventManager::AddListener(EventName::SeatCheckComplete, this, &BoosterPosts::OnSeat);
    }
};

// Two passengers on each other's seats, walled in by the seat backs: no walk
// seats them, one swap does.
const std::vector<std::string> kCrossedSeats{"SS.", "...", "..."};
const std::vector<test::TestPassenger> kCrossed{{{0, 0}, {0, 1}}, {{0, 1}, {0, 0}}};

TEST_F(GameManagerTest, SwapOntoEachOthersSeatsWinsAfterBothFlightsWithoutAMove) {
    int walkEvents = 0;
    registrations.push_back(GameEventHubHelper::Register({GameEventType::OnMoveMade, GameEventType::MoveSuccess},
                                                         nullptr, [&](ParameterDictionary&) { ++walkEvents; }));
    GameManager& gm = Play(LevelText(kCrossedSeats, kCrossed, R"({"moveCount": 5})"));
    BoosterPosts posts;
    const BoardState before = Board().State();
    gm.ActivateSwapBooster();
    Tap({0, 0});
    Tap({0, 0});  // the first one again: nothing
    Tap({1, 1});  // an empty cell: nothing
    EXPECT_EQ(posts.swapUsed, 0);
    EXPECT_EQ(Board().State(), before);
    Tap({0, 1});
    EXPECT_EQ(posts.swapUsed, 1);
    // The cells changed at once; the seats are checked as each lands.
    EXPECT_EQ(Board().State().occupant, BoardRules::ApplySwap(before, 0, 1).occupant);
    EXPECT_TRUE(gm.blockInputForBooster());
    EXPECT_FALSE(gm.IsLevelEnded());
    Tick(5);
    EXPECT_FALSE(gm.blockInputForBooster());
    EXPECT_EQ(posts.seatChecks, 2);
    EXPECT_EQ(Board().State(), BoardRules::ApplySwap(before, 0, 1));
    EXPECT_TRUE(gm.IsLevelWon());
    EXPECT_EQ(gm.moveCount(), 5);
    EXPECT_EQ(SuccessEvents(), 1);
    // A swap is no walk: the hub heard neither a move nor a seating.
    EXPECT_EQ(walkEvents, 0);
}

TEST_F(GameManagerTest, TeleportFliesTheChosenOneToAFreeCellAndIgnoresOthers) {
    // A far from its seat behind a wall of seat backs; B in the way.
    GameManager& gm =
        Play(LevelText({"S..", "S..", "..."}, {{{2, 2}, {0, 0}}, {{1, 0}, {1, 0}}}, R"({"moveCount": 4})"));
    BoosterPosts posts;
    const BoardState before = Board().State();
    gm.ActivateTeleportBooster();
    Tap({2, 2});  // A chosen
    Tap({1, 0});  // B: nothing, A stays chosen
    EXPECT_EQ(gm.GetComponent<TeleportBooster>()->selectedPerson(), Board().PersonOf(0));
    EXPECT_EQ(Board().State(), before);
    Tap({0, 0});
    EXPECT_EQ(posts.teleportUsed, 1);
    EXPECT_EQ(Board().State().PersonAt({2, 2}), -1);
    Tick(5);
    EXPECT_EQ(Board().State(), BoardRules::ApplyTeleport(before, 0, {0, 0}));
    EXPECT_EQ(gm.moveCount(), 4);
    EXPECT_TRUE(gm.IsLevelWon());
}

TEST_F(GameManagerTest, AWalkingPassengerCannotBeChosenForABooster) {
    GameManager& gm = Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 5})"));
    BoosterPosts posts;
    Tap({1, 0});
    Tap({2, 0});  // A sets off, standing on (2,0) in the state at once
    ASSERT_TRUE(Board().PersonOf(0)->IsMoving);
    gm.ActivateSwapBooster();
    Tap({2, 0});  // A's cell in the state, while it still walks
    Tap({1, 2});
    EXPECT_EQ(posts.swapUsed, 0);
    EXPECT_EQ(gm.GetComponent<SwapBooster>()->selectedPerson1(), Board().PersonOf(1));
    gm.ActivateTeleportBooster();  // the other mode lets the swap's choice go
    EXPECT_EQ(gm.GetComponent<SwapBooster>()->selectedPerson1(), nullptr);
    Tap({2, 0});
    EXPECT_EQ(gm.GetComponent<TeleportBooster>()->selectedPerson(), nullptr);
    Tick(3);
    EXPECT_FALSE(Board().PersonOf(0)->IsMoving);
    Tap({2, 0});
    EXPECT_EQ(gm.GetComponent<TeleportBooster>()->selectedPerson(), Board().PersonOf(0));
}

// The bar under the board, pressed as a player would.
class BoosterBarTest : public GameManagerTest {
protected:
    GameManager& PlayAt(int level, const std::string& levelText) {
        // The bar alone: the lessons of levels 10 and 12 have their own tests.
        PersistenceManagerOld::SetTutorialShown(1);
        LevelHelper::SetLevelIndex(level);
        return Play(levelText);
    }
    static BoosterPanel& Panel() {
        return *engine::GameObject::Find("GameHud")
                    ->GetTransform()
                    ->Find("BoosterPanel")
                    ->GetGameObject()
                    ->GetComponent<BoosterPanel>();
    }
    static engine::GameObject* Part(const std::string& path) {
        engine::Transform* t = engine::GameObject::Find("GameHud")->GetTransform()->Find("BoosterPanel/" + path);
        return t ? t->GetGameObject() : nullptr;
    }
    void Press(const std::string& path) {
        TapInterface("GameHud", "BoosterPanel/" + path);
        TickFrames(1);
    }
    static int Held(InventoryItemType type) { return InventoryHelper::GetInventoryItem(type); }
    // A swap of the crossed pair's two passengers, through the bar.
    void SwapCrossed() {
        Press("SwapButton");
        Tap({0, 0});
        Tap({0, 1});
        Tick(5);
    }
};

// Two pairs crossed on their seats: two swaps win it.
const std::vector<std::string> kTwoCrossedPairs{"SS.SS", ".....", "....."};
const std::vector<test::TestPassenger> kTwoCrossed{
    {{0, 0}, {0, 1}}, {{0, 1}, {0, 0}}, {{0, 3}, {0, 4}}, {{0, 4}, {0, 3}}};

TEST_F(BoosterBarTest, ButtonsStayLockedBeforeTheirStartLevels) {
    struct Case {
        int level;
        bool swapOpen, teleportOpen;
    };
    for (const Case& c : {Case{9, false, false}, Case{10, true, false}, Case{12, true, true}}) {
        PlayAt(c.level, LevelText(kTwoCrossedPairs, kTwoCrossed, R"({"moveCount": 5})"));
        EXPECT_EQ(Part("SwapButton/Lock")->ActiveSelf(), !c.swapOpen) << c.level;
        EXPECT_EQ(Part("TeleportButton/Lock")->ActiveSelf(), !c.teleportOpen) << c.level;
        EXPECT_EQ(Panel().SwapButton()->Interactable(), c.swapOpen) << c.level;
        Press("SwapButton");
        EXPECT_EQ(GameManager::instance()->gameState() == GameManager::GameState::SwapBooster, c.swapOpen) << c.level;
        // An empty scene ends this game scene before the next case builds its own.
        engine::SceneManager::RegisterScene("BoosterBarEmpty", [] {});
        engine::SceneManager::LoadScene("BoosterBarEmpty");
        TickFrames(2);
    }
}

TEST_F(BoosterBarTest, ASwapSpendsOneClosesThePopupAndFreesTheOtherButton) {
    InventoryHelper::SetInventoryItem(InventoryItemType::Booster1, 3);
    GameManager& gm = PlayAt(10, LevelText(kTwoCrossedPairs, kTwoCrossed, R"({"moveCount": 5})"));
    EXPECT_EQ(Part("SwapButton/Count/Text")->GetComponent<engine::Text>()->GetText(), "3");
    Press("SwapButton");
    EXPECT_TRUE(Panel().isSwapPopupOpen());
    EXPECT_TRUE(Part("SwapInfo")->ActiveSelf());
    EXPECT_FALSE(Panel().TeleportButton()->Interactable());
    Tap({0, 0});
    Tap({0, 1});
    Tick(5);
    EXPECT_EQ(Held(InventoryItemType::Booster1), 2);
    EXPECT_EQ(Part("SwapButton/Count/Text")->GetComponent<engine::Text>()->GetText(), "2");
    EXPECT_FALSE(Part("SwapInfo")->ActiveSelf());
    EXPECT_EQ(gm.gameState(), GameManager::GameState::Normal);
    EXPECT_EQ(gm.useCounts.swapBoosterUseCount, 1);
    EXPECT_EQ(gm.moveCount(), 5);

    // Pressed and closed again: nothing spent, back to play.
    Press("SwapButton");
    Press("SwapInfo/Close");
    EXPECT_EQ(gm.gameState(), GameManager::GameState::Normal);
    EXPECT_EQ(Held(InventoryItemType::Booster1), 2);
    EXPECT_TRUE(Panel().SwapButton()->Interactable());
}

TEST_F(BoosterBarTest, ATimedFormGivesOneFreeUseAPaidOneFollows) {
    InventoryHelper::SetInventoryItem(InventoryItemType::Booster1, 1);
    InventoryHelper::AddInventoryItem(InventoryItemType::Booster1Timed, 600, "test");
    GameManager& gm = PlayAt(12, LevelText(kTwoCrossedPairs, kTwoCrossed, R"({"moveCount": 5})"));
    EXPECT_TRUE(Panel().isTimedSwapBoosterActive());
    EXPECT_TRUE(Part("SwapButton/Timed")->ActiveSelf());
    EXPECT_FALSE(Part("SwapButton/Count")->ActiveSelf());
    EXPECT_EQ(PersistenceManager::Get(BoosterPanel::PersistedTypes::TimedTooltipShown), 1);

    // The timed path leaves the other button live; entering its mode closes the swap popup.
    Press("SwapButton");
    EXPECT_TRUE(Panel().TeleportButton()->Interactable());
    Press("TeleportButton");
    EXPECT_FALSE(Panel().isSwapPopupOpen());
    EXPECT_TRUE(Panel().isTeleportPopupOpen());
    EXPECT_EQ(gm.gameState(), GameManager::GameState::TeleportBooster);
    Press("TeleportInfo/Close");
    EXPECT_EQ(gm.gameState(), GameManager::GameState::Normal);

    SwapCrossed();
    EXPECT_EQ(Held(InventoryItemType::Booster1), 1);  // free
    EXPECT_FALSE(Panel().isTimedSwapBoosterActive());
    EXPECT_FALSE(Part("SwapButton/Timed")->ActiveSelf());
    EXPECT_EQ(gm.useCounts.swapBoosterTimedUseCount, 1);
    Press("SwapButton");
    Tap({0, 3});
    Tap({0, 4});
    Tick(5);
    EXPECT_EQ(Held(InventoryItemType::Booster1), 0);  // paid
    EXPECT_EQ(gm.useCounts.swapBoosterUseCount, 1);
    EXPECT_TRUE(gm.IsLevelWon());
}

// A level started with pre-boosters: Extra Moves adds three moves at the
// start; the free swap is the bar's next use, free, after which the timed
// form's own free use (when held) or a paid one follows.
TEST_F(BoosterBarTest, PreBoostersOfTheLevelStartAddMovesAndAFreeUse) {
    struct Case {
        const char* what;
        int timedSeconds;
        int swapsLeftAfterTwo;
        bool timedLookAfterFirst;
    };
    for (const Case& c : {Case{"the pre-booster alone", 0, 0, false}, Case{"with a timed form", 600, 1, true}}) {
        SCOPED_TRACE(c.what);
        InventoryHelper::SetInventoryItem(InventoryItemType::Booster1, 1);
        InventoryHelper::SetInventoryItem(InventoryItemType::Booster1Timed, 0);
        if (c.timedSeconds > 0)
            InventoryHelper::AddInventoryItem(InventoryItemType::Booster1Timed, c.timedSeconds, "test");
        SceneHandler::TestSeam::SetCurrentSceneParameter(
            SceneLoadParametersKeys::LevelStartPreBoosters,
            std::vector<PreBoosterType>{PreBoosterType::PreBooster1, PreBoosterType::PreBooster2});
        GameManager& gm = PlayAt(12, LevelText(kTwoCrossedPairs, kTwoCrossed, R"({"moveCount": 5})"));
        EXPECT_EQ(gm.moveCount(), 5 + PreBoosterInGame::kExtraMoves);
        EXPECT_TRUE(Panel().isSwapFreeFromPreBooster());
        EXPECT_FALSE(Panel().isTeleportFreeFromPreBooster());
        EXPECT_TRUE(Part("SwapButton/Timed")->ActiveSelf());
        EXPECT_FALSE(Part("TeleportButton/Timed")->ActiveSelf());
        SwapCrossed();
        EXPECT_EQ(Held(InventoryItemType::Booster1), 1) << "the first is free";
        EXPECT_FALSE(Panel().isSwapFreeFromPreBooster());
        EXPECT_EQ(Part("SwapButton/Timed")->ActiveSelf(), c.timedLookAfterFirst);
        Press("SwapButton");
        Tap({0, 3});
        Tap({0, 4});
        Tick(5);
        EXPECT_EQ(Held(InventoryItemType::Booster1), c.swapsLeftAfterTwo);
        EXPECT_EQ(gm.moveCount(), 5 + PreBoosterInGame::kExtraMoves) << "swaps spend no move";
        EXPECT_TRUE(gm.IsLevelWon());
        engine::SceneManager::RegisterScene("BoosterBarEmpty", [] {});
        engine::SceneManager::LoadScene("BoosterBarEmpty");
        TickFrames(2);
    }
}

TEST_F(BoosterBarTest, AnEmptyButtonPlaysAnAdOnlyWhenOneIsReady) {
    InventoryHelper::SetInventoryItem(InventoryItemType::Booster1, 0);
    GameManager& gm = PlayAt(10, LevelText(kTwoCrossedPairs, kTwoCrossed, R"({"moveCount": 5})"));
    EXPECT_TRUE(Part("SwapButton/Empty")->ActiveSelf());
    EXPECT_FALSE(Panel().SwapButton()->Interactable());
    Press("SwapButton");
    EXPECT_EQ(gm.gameState(), GameManager::GameState::Normal);

    std::vector<std::string> asked;
    AdShowResult answer = AdShowResult::Failed;
    AdManagerAdapter::Register(ShowAdRequestType::Rewarded,
                               [&](const AdCallerInfo& info, const AdManagerAdapter::Completion& done) {
                                   asked.push_back(info.triggerId);
                                   done(answer);
                               });
    AdManagerAdapter::RegisterAdReadyEvent(ShowAdRequestType::Rewarded, [] { return true; });
    Panel().HandleButtonVisuals();
    EXPECT_TRUE(Panel().SwapButton()->Interactable());
    Press("SwapButton");  // the ad fails: nothing granted, no mode
    EXPECT_EQ(asked, std::vector<std::string>{"swap_ad"});
    EXPECT_EQ(Held(InventoryItemType::Booster1), 0);
    EXPECT_EQ(gm.gameState(), GameManager::GameState::Normal);

    answer = AdShowResult::Skipped;  // any result but Failed earns it
    Press("SwapButton");
    EXPECT_EQ(Held(InventoryItemType::Booster1), 1);
    EXPECT_EQ(gm.gameState(), GameManager::GameState::SwapBooster);
    Tap({0, 0});
    Tap({0, 1});
    Tick(5);
    EXPECT_EQ(Held(InventoryItemType::Booster1), 0);
    EXPECT_EQ(gm.gameState(), GameManager::GameState::Normal);
}

// Challenge levels through the debug entry: their own files, their own
// attempt counts (stored), kept on retry and restart, the main line untouched.
TEST_F(ShippedLevelTest, ChallengeLevelsPlayTheirOwnFilesCountTheirStartsAndLeaveTheMainLineAlone) {
    LevelHelper::SetLevelIndex(7);
    auto enter = [this](int index) {
        ChallengeModeDummyButton::LevelInputField(index);
        ChallengeModeDummyButton::OnClick();
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        TickFrames(1);
    };
    auto wait = [this] {
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        TickFrames(1);
    };
    enter(4);
    ASSERT_TRUE(ChallengeModeAdapter::IsChallengeMode());
    EXPECT_EQ(LevelAddressableHelper::LevelDataKey(), "MainLevels1/level1000004.txt");
    EXPECT_FALSE(GameManager::instance()->IsLevelMissing());
    EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), 1);
    const auto* start = analytics->Last("level_start");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->parameters.TryGet("challenge_level_index"), nullptr);
    EXPECT_EQ(start->parameters.TryGet("challenge_level_index")->ToString(), "4");

    SwitchTo(SceneType::Menu);
    EXPECT_FALSE(ChallengeModeAdapter::IsChallengeMode());
    analytics->events.clear();
    AnalyticsManager::SendEvent("probe");
    EXPECT_EQ(analytics->Last("probe")->parameters.TryGet("challenge_level_index"), nullptr);

    enter(4);
    EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), 2);
    EXPECT_EQ(PersistenceManager::Get(ChallengeModeAdapter::PersistedTypes::ChallengeAttemptData),
              R"({"Data":{"4":2}})");
    // Restart and retry stay in the line and count on.
    LevelEndFlow::Restart();
    wait();
    EXPECT_TRUE(ChallengeModeAdapter::IsChallengeMode());
    EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), 3);
    EXPECT_EQ(LevelAddressableHelper::LevelDataKey(), "MainLevels1/level1000004.txt");
    LevelEndFlow::OnLevelRetry();
    wait();
    EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), 4);
    EXPECT_EQ(LevelAddressableHelper::LevelDataKey(), "MainLevels1/level1000004.txt");

    // A win keeps the main level index; what follows is the main line again.
    GameManager::instance()->LevelSuccess();
    TickFrames(2);
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 7);
    ASSERT_NE(analytics->Last("level_success"), nullptr);
    EXPECT_EQ(analytics->Last("level_success")->parameters.TryGet("level_type")->ToString(), "Challenge");
    LevelEndFlow::OnLevelSuccessFlowComplete();
    wait();
    EXPECT_FALSE(ChallengeModeAdapter::IsChallengeMode());

    // Index 80 wraps round the 75 files of the line.
    enter(80);
    EXPECT_EQ(LevelAddressableHelper::LevelDataKey(), "MainLevels1/level1000005.txt");
    EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), 1);

    // Counts survive a restart of the program; the reset empties both lines.
    Restart();
    EXPECT_EQ(ChallengeModeAttemptData::FromJson(
                  PersistenceManager::Get(ChallengeModeAdapter::PersistedTypes::ChallengeAttemptData))
                  .Data,
              (std::map<int, int>{{4, 4}, {80, 1}}));
    ChallengeModeAdapter::ResetAttemptData();
    EXPECT_EQ(PersistenceManager::Get(ChallengeModeAdapter::PersistedTypes::ChallengeAttemptData), R"({"Data":{}})");
}

// The booster lessons of the shipped levels 10 and 12, played by taps.
class LessonTest : public ShippedLevelTest {
protected:
    static TutorialController* Lesson() {
        engine::GameObject* root = engine::GameObject::Find("Tutorial");
        return root ? root->GetComponent<TutorialController>() : nullptr;
    }
    static bool LessonShown() {
        engine::GameObject* root = engine::GameObject::Find("Tutorial");
        return root && root->ActiveSelf();
    }
    void Press(const std::string& path) {
        TapInterface("GameHud", "BoosterPanel/" + path);
        TickFrames(1);
    }
};

TEST_F(LessonTest, Level10TeachesTheSwapThenTheLevelPlaysOn) {
    LevelHelper::SetLevelIndex(10);
    SwitchTo(SceneType::Game);
    GameManager& gm = *GameManager::instance();
    ASSERT_TRUE(LessonShown());
    ASSERT_NE(Lesson()->activeStep(), nullptr);
    EXPECT_EQ(Lesson()->activeStep()->index, 6);
    const int held = InventoryHelper::GetInventoryItem(InventoryItemType::Booster1);
    // Until the swap is pressed no cell takes a walk.
    Walk({2, 2}, {2, 1});
    EXPECT_EQ(gm.moveCount(), 9);
    Press("SwapButton");
    EXPECT_EQ(Lesson()->activeStep()->index, 7);
    EXPECT_FALSE(engine::GameObject::Find("GameHud")
                     ->GetTransform()
                     ->Find("BoosterPanel/SwapInfo/Close")
                     ->GetGameObject()
                     ->ActiveSelf());
    Tap({1, 1});  // not this one yet
    EXPECT_EQ(Lesson()->activeStep()->index, 7);
    Tap({2, 3});
    EXPECT_EQ(Lesson()->activeStep()->index, 8);
    Tap({1, 1});
    Tick(2);
    EXPECT_EQ(Lesson()->activeStep()->index, 9);
    EXPECT_EQ(PersistenceManagerOld::GetSwapTutorialShown(), 1);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Booster1), held - 1);
    Tick(3);
    EXPECT_FALSE(LessonShown());
    // The board takes walks again.
    Walk({2, 2}, {2, 1});
    EXPECT_EQ(gm.moveCount(), 8);

    // Played again, the lesson does not come back.
    LevelHelper::SetLevelIndex(10);
    SwitchTo(SceneType::Game);
    EXPECT_FALSE(LessonShown());
}

TEST_F(LessonTest, ALessonWaitingForAButtonThatCannotBePressedEndsAndFreesTheBoard) {
    InventoryHelper::SetInventoryItem(InventoryItemType::Booster1, 0);
    LevelHelper::SetLevelIndex(10);
    SwitchTo(SceneType::Game);
    EXPECT_FALSE(LessonShown());
    Walk({2, 2}, {2, 1});
    EXPECT_EQ(GameManager::instance()->moveCount(), 8);
}

TEST_F(LessonTest, Level12TeachesTheTeleportAndEndsTheLessonsForGood) {
    LevelHelper::SetLevelIndex(12);
    SwitchTo(SceneType::Game);
    ASSERT_TRUE(LessonShown());
    Press("TeleportButton");
    Tap({3, 3});
    Tap({1, 0});
    ASSERT_NE(Lesson(), nullptr);
    ASSERT_NE(Lesson()->activeStep(), nullptr);
    EXPECT_EQ(Lesson()->activeStep()->index, 13);
    Tick(4);
    EXPECT_FALSE(LessonShown());
    EXPECT_EQ(PersistenceManagerOld::GetTutorialShown(), 1);
    EXPECT_EQ(GameManager::instance()->Board()->State().PersonAt({1, 0}), 1);
    // Level 2 has no lesson at all, and after this one level 1 has none either.
    for (int level : {2, 1}) {
        LevelHelper::SetLevelIndex(level);
        SwitchTo(SceneType::Game);
        EXPECT_FALSE(LessonShown()) << "level " << level;
    }
}

// The walking lessons of the shipped levels 1, 3 and 5, played by taps: each
// step lets only its cells take a walk, a tap on another cell sends nobody,
// and once the lesson has ended the level is won by free walks.
struct WalkingLesson {
    int level;
    // Each tap of the lesson and the step shown once it has settled (-1: the
    // lesson has ended); the first tap selects a passenger.
    std::vector<std::pair<Cell, int>> taps;
    Cell refused;  // tapped right after the first tap: not a cell of that step
    std::vector<std::pair<Cell, Cell>> rest;
};

class WalkingLessonTest : public LessonTest, public ::testing::WithParamInterface<WalkingLesson> {};

TEST_P(WalkingLessonTest, EachStepTakesOnlyItsCellsAndTheLevelIsWonAfterIt) {
    const WalkingLesson& c = GetParam();
    LevelHelper::SetLevelIndex(c.level);
    SwitchTo(SceneType::Game);
    GameManager& gm = *GameManager::instance();
    ASSERT_TRUE(LessonShown());
    ASSERT_NE(Lesson()->activeStep(), nullptr);
    EXPECT_EQ(Lesson()->activeStep()->index, TutorialController::StartIndexOf(c.level));
    // The board's hand points at the passenger the first step asks for.
    ASSERT_NE(GenericTutorialManager::Instance(), nullptr);
    EXPECT_TRUE(GenericTutorialManager::Instance()->hand()->ActiveSelf());
    const int moves = gm.moveCount();
    int walks = 0;
    for (size_t i = 0; i < c.taps.size(); ++i) {
        const auto& [cell, step] = c.taps[i];
        const bool sends = Board().State().PersonAt(cell) < 0;
        Tap(cell);
        Tick(3);
        walks += sends ? 1 : 0;
        if (i == 0) {
            const BoardState before = Board().State();
            Tap(c.refused);
            Tick(3);
            EXPECT_EQ(Board().State().PersonAt(c.refused), before.PersonAt(c.refused)) << "level " << c.level;
            EXPECT_EQ(gm.moveCount(), moves) << "level " << c.level;
            EXPECT_EQ(Lesson()->activeStep()->index, step) << "level " << c.level;
        }
        if (step < 0) {
            EXPECT_FALSE(LessonShown()) << "level " << c.level << " tap " << i;
        } else {
            ASSERT_TRUE(LessonShown()) << "level " << c.level << " tap " << i;
            ASSERT_NE(Lesson()->activeStep(), nullptr);
            EXPECT_EQ(Lesson()->activeStep()->index, step) << "level " << c.level << " tap " << i;
        }
    }
    EXPECT_EQ(gm.moveCount(), moves - walks);
    EXPECT_FALSE(GenericTutorialManager::Instance()->hand()->ActiveSelf());
    EXPECT_FALSE(BoardRules::IsSolved(Board().State()));
    for (const auto& [from, to] : c.rest) Walk(from, to);
    EXPECT_TRUE(BoardRules::IsSolved(Board().State())) << "level " << c.level;
    TickFrames(2);
    EXPECT_EQ(hub.back().rfind("LevelSuccess", 0), 0u) << hub.back();
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, WalkingLessonTest,
    ::testing::Values(
        // Level 1: the passenger at the back to its seat; the front one walks free.
        WalkingLesson{1, {{{2, 1}, 20}, {{1, 0}, -1}}, {0, 0}, {{{0, 2}, {1, 2}}}},
        // Level 3: front left to its seat, then back left round the seat backs.
        WalkingLesson{3, {{{0, 0}, 3}, {{1, 0}, 4}, {{3, 0}, 5}, {{2, 0}, -1}}, {0, 1}, {{{0, 2}, {2, 2}}}},
        // Level 5: the far left one to its own seat, the front one aside, the
        // right one round the front to the far left seat (its select is no step).
        WalkingLesson{5,
                      {{{1, 0}, 15}, {{1, 1}, 16}, {{0, 2}, 17}, {{1, 2}, 18}, {{1, 3}, 18}, {{1, 0}, -1}},
                      {2, 0},
                      {{{1, 2}, {1, 3}}}}));

}  // namespace
}  // namespace quorlin
