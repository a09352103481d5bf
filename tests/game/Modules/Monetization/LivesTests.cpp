#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/Lives/LifeScreen.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterScreen.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/EnterGameplay/EnterGameplayHelper.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"

namespace quorlin {
namespace {

using Keys = LifeSystemHelper::PersistedTypes;
using Record = LifeSystemHelper::BorrowRecord;

// The program started with the shipped configuration (lives from level 5,
// 300 coins a life); the level events are raised on the hub as the level
// controller raises them, and time passes on the manual clock.
class LivesTest : public test::EconomyFixture {
public:
    void SetUp() override {
        EconomyFixture::SetUp();
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        ASSERT_TRUE(LifeSystemHelper::LifeEnabled());
        ASSERT_EQ(ConfigSystem::GetInt(ConfigKey::LifeOpenLevel), 5);
        LevelHelper::SetLevelIndex(5);
    }

    static int64_t Now() { return DateTimeUtils::GetSecondsSinceEpochUTC(); }
    static int Stored() { return InventoryHelper::GetInventoryItem(InventoryItemType::Life); }
    static int PeriodStart() { return PersistenceManager::Get(Keys::LifeCountdownStartSeconds); }
    static Record StoredRecord() { return static_cast<Record>(PersistenceManager::Get(Keys::LifeBorrowRecord)); }
    // `lives` stored and a regeneration period that began `ago` seconds ago.
    static void Given(int lives, int ago) {
        InventoryHelper::SetInventoryItem(InventoryItemType::Life, lives);
        PersistenceManager::Set(Keys::LifeCountdownStartSeconds, static_cast<int>(Now() - ago));
    }
    static void Raise(GameEventType type) { GameEventHubHelper::TriggerEvent(type, nullptr, std::nullopt); }
    // Clock time passes while the program is away (closed or paused); the
    // next one-second tick catches up.
    void Away(double seconds) {
        engine::Clock::AdvanceManualUtc(seconds);
        Tick(1.1);
    }
};

// One row: the lives and period before, what happens, the lives after (the
// count shown and the count stored), the period start after relative to now.
struct LivesRow {
    const char* what;
    int lives, periodAgo;
    std::function<void(LivesTest&)> act;
    int shown, stored;
    std::optional<int> periodAgoAfter;
};

TEST_F(LivesTest, BorrowReturnLossAndRegenerationFollowTheRules) {
    auto start = [](LivesTest&) { LivesTest::Raise(GameEventType::LevelStart); };
    auto startAndThen = [](GameEventType end) {
        return [end](LivesTest&) {
            LivesTest::Raise(GameEventType::LevelStart);
            LivesTest::Raise(end);
        };
    };
    const std::vector<LivesRow> rows{
        // A start borrows: the count shown stays, a full count starts a fresh period.
        {"borrow from 5", 5, 900, start, 5, 4, 0},
        {"borrow from 3", 3, 900, start, 3, 2, 900},
        {"win", 3, 900, startAndThen(GameEventType::LevelSuccess), 3, 3, 900},
        {"reject", 3, 900, startAndThen(GameEventType::EndGameOfferRejected), 2, 2, 900},
        {"quit", 3, 900, startAndThen(GameEventType::Quit), 2, 2, 900},
        // The part of the period already passed carries over.
        {"regeneration with carry-over", 2, 1800 + 700, [](LivesTest& t) { t.Away(0); }, 3, 3, 700},
        {"7200 s caught up", 2, 0, [](LivesTest& t) { t.Away(7200); }, 5, 5, 0},
        {"above 5 kept by the tick", 7, 1800, [](LivesTest& t) { t.Away(0); }, 7, 7, 0},
        {"above 5 kept by an added life", 7, 0, [](LivesTest&) { LifeSystemHelper::TryAddLife(1); }, 7, 7, 0},
        {"a win returns exactly the life it took", 6, 900, startAndThen(GameEventType::LevelSuccess), 6, 6, 0},
        {"a failed spend borrows nothing", 0, 900, startAndThen(GameEventType::LevelSuccess), 0, 0, 900},
        {"a period in the future begins now", 2, -5000, [](LivesTest& t) { t.Away(0); }, 2, 2, 1},
        {"below the open level nothing is taken", 3, 900,
         [](LivesTest&) {
             LevelHelper::SetLevelIndex(4);
             LivesTest::Raise(GameEventType::LevelStart);
             LivesTest::Raise(GameEventType::Quit);
         },
         3, 3, 900},
    };
    for (const LivesRow& row : rows) {
        SCOPED_TRACE(row.what);
        LevelHelper::SetLevelIndex(5);
        Given(row.lives, row.periodAgo);
        row.act(*this);
        EXPECT_EQ(LifeSystemHelper::GetLifeAmount(), row.shown);
        EXPECT_EQ(Stored(), row.stored);
        if (row.periodAgoAfter) {
            EXPECT_NEAR(Now() - PeriodStart(), *row.periodAgoAfter, 1.5);
        }
        // Leave no level under way for the next row.
        Raise(GameEventType::Quit);
        EXPECT_EQ(StoredRecord(), Record::None);
    }
}

TEST_F(LivesTest, UnlimitedTimeTakesNoLifeAndAsksNothing) {
    Given(0, 0);
    LifeSystemHelper::AddUnlimitedLife(120);
    EXPECT_TRUE(LifeSystemHelper::CanEnterGameplay());
    EXPECT_FALSE(LifeSystemHelper::DoesFailWarningExist());
    Raise(GameEventType::LevelStart);
    EXPECT_EQ(LifeSystemHelper::BorrowedLife(), 0);
    Raise(GameEventType::EndGameOfferRejected);
    EXPECT_EQ(Stored(), 0);
    // The unlimited time counts down with the one-second tick.
    Tick(123);
    EXPECT_EQ(LifeSystemHelper::GetRemainingUnlimitedLifeTime(), 0);
    EXPECT_FALSE(LifeSystemHelper::CanEnterGameplay());
    EXPECT_TRUE(LifeSystemHelper::DoesFailWarningExist());
}

// The play check runs before the network check: with no life Play opens the
// lives screen from the menu's play button; below the open level it passes.
TEST_F(LivesTest, ThePlayCheckOpensTheLivesScreenWithoutALife) {
    Given(0, 0);
    EXPECT_FALSE(EnterGameplayHelper::TryEnterGameplay());
    LifeScreen* screen = test::OpenScreen<LifeScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Source(), "life_play_button");
    screen->HideScreen();
    LevelHelper::SetLevelIndex(4);
    EXPECT_TRUE(LifeSystemHelper::CanEnterGameplay());
    LevelHelper::SetLevelIndex(5);
    Given(1, 0);
    EXPECT_TRUE(LifeSystemHelper::CanEnterGameplay());
}

// A start after the program ended inside a level settles the stored borrow:
// the life of a level that was won comes back, any other stays spent.
TEST_F(LivesTest, ARestartSettlesTheBorrowOfALevelLeftByTheProgramsEnd) {
    Given(3, 0);
    Raise(GameEventType::LevelStart);
    EXPECT_EQ(StoredRecord(), Record::Borrowed);
    ASSERT_TRUE(RestartProgram());
    EXPECT_EQ(LifeSystemHelper::GetLifeAmount(), 2);
    EXPECT_EQ(StoredRecord(), Record::None);

    // Ended between the win's mark and its return.
    LevelHelper::SetLevelIndex(5);
    Raise(GameEventType::LevelStart);
    PersistenceManager::Set(Keys::LifeBorrowRecord, static_cast<int>(Record::Won));
    ASSERT_TRUE(RestartProgram());
    EXPECT_EQ(LifeSystemHelper::GetLifeAmount(), 2);
    EXPECT_EQ(StoredRecord(), Record::None);
}

// The lives screen: the coin refill prices every missing life, fills to 5
// and, when it was opened on the way into a level, goes on to the pre-level
// screen, whose Play starts it; the ad gives
// one life; from the life button nothing starts.
struct RefillCase {
    const char* name;
    const char* source;
    int lives, coins;
    enum class Kind { Coins, Ad, Unlimited } kind;
    int livesAfter, coinsAfter;
    bool starts;
};

void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class LifeRefillTest : public LivesTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(LifeRefillTest, ARefillOnTheWayIntoALevelStartsIt) {
    const RefillCase& c = GetParam();
    Given(c.lives, 0);
    InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, c.coins);
    int loads = 0, levelIndex = 0;
    auto unload = SceneHandler::OnSceneUnload().Subscribe([&](SceneType) {
        ++loads;
        levelIndex = SceneHandler::GetSceneLoadParameterNextScene<int>(SceneLoadParametersKeys::LevelIndex, 0);
    });
    auto parameters = std::make_shared<LifeScreenParameters>();
    parameters->canBuyWithCoin = parameters->canBuyWithRewarded = true;
    parameters->source = c.source;
    ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::LifeScreen, parameters));
    LifeScreen* screen = test::OpenScreen<LifeScreen>();
    ASSERT_NE(screen, nullptr);
    switch (c.kind) {
        case RefillCase::Kind::Coins: test::PressButton(test::PartOf(*screen, "Panel/CoinContainer/CoinButton")); break;
        case RefillCase::Kind::Ad:
            ASSERT_TRUE(TickUntil([] { return AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded); }, 5));
            test::PressButton(test::PartOf(*screen, "Panel/RewardedContainer/RewardedButton"));
            // Watched to the end of its countdown, then closed.
            Tick(5.2);
            sdk::AdMediationSdk::PressClose();
            Tick(0.3);
            break;
        case RefillCase::Kind::Unlimited:
            InventoryHelper::AddInventoryItem(InventoryItemType::UnlimitedLifeTimed, 86400, "test");
            screen->OnUnlimitedLifePurchased();
            break;
    }
    EXPECT_EQ(LifeSystemHelper::GetLifeAmount(), c.livesAfter);
    EXPECT_EQ(Coins(), c.coinsAfter);
    // The way into the level passes the pre-level screen; its Play starts it.
    EXPECT_EQ(test::IsScreenOpen(ScreenType::PreBoosterScreen), c.starts);
    if (c.starts) {
        EXPECT_EQ(loads, 0);
        test::PressButton(test::PartOf(*test::OpenScreen<PreBoosterScreen>(), "Panel/PlayButton"));
    }
    TickUntil([&loads] { return loads > 0; }, 3);
    EXPECT_EQ(loads, c.starts ? 1 : 0);
    if (c.starts)
        EXPECT_EQ(levelIndex, 5);
    else
        EXPECT_TRUE(test::IsScreenOpen(ScreenType::LifeScreen)) << "drawn again with the same source";
}

INSTANTIATE_TEST_SUITE_P(
    EachRefill, LifeRefillTest,
    ::testing::Values(RefillCase{"CoinsFromPlay", "life_play_button", 2, 1000, RefillCase::Kind::Coins, 5, 100, true},
                      RefillCase{"CoinsAfterAFailure", "life_fail_retry", 0, 1500, RefillCase::Kind::Coins, 5, 0, true},
                      RefillCase{"CoinsFromTheLifeButton", "life_hud", 2, 1000, RefillCase::Kind::Coins, 5, 100, false},
                      RefillCase{"AdFromPlay", "life_play_button", 0, 0, RefillCase::Kind::Ad, 1, 0, true},
                      RefillCase{"AdFromTheLifeButton", "life_hud", 0, 0, RefillCase::Kind::Ad, 1, 0, false},
                      RefillCase{"UnlimitedFromPlay", "life_play_button", 0, 0, RefillCase::Kind::Unlimited, 0, 0,
                                 true}),
    [](const ::testing::TestParamInfo<RefillCase>& param) { return std::string(param.param.name); });

// 2 lives at 300 coins a life: "+3" for "900"; five or more lives is full,
// with nothing to buy and no price.
TEST_F(LivesTest, TheLivesScreenPricesTheMissingLives) {
    struct Case {
        int lives;
        const char* header;
        bool coinButton;
        const char* missing;
        const char* price;
    };
    const std::vector<Case> cases{{2, "MORE LIVES", true, "+3", "900"},
                                  {0, "OUT OF LIVES", true, "+5", "1500"},
                                  {5, "LIVES FULL", false, nullptr, nullptr},
                                  {7, "LIVES FULL", false, nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        Given(c.lives, 600);
        auto parameters = std::make_shared<LifeScreenParameters>();
        parameters->canBuyWithCoin = parameters->canBuyWithRewarded = true;
        parameters->source = "life_hud";
        ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::LifeScreen, parameters));
        LifeScreen* screen = test::OpenScreen<LifeScreen>();
        ASSERT_NE(screen, nullptr);
        auto text = [&](const char* path) {
            return test::PartOf(*screen, path)->GetComponent<engine::Text>()->GetText();
        };
        EXPECT_EQ(text("Panel/Header"), c.header);
        EXPECT_EQ(test::PartOf(*screen, "Panel/CoinContainer")->ActiveSelf(), c.coinButton);
        if (c.coinButton) {
            EXPECT_EQ(text("Panel/CoinContainer/CoinButton/Missing"), c.missing);
            EXPECT_EQ(text("Panel/CoinContainer/CoinButton/Price"), c.price);
            EXPECT_EQ(text("Panel/TimerContainer/Timer"), "20:00");
        }
        screen->HideScreen();
    }
}

}  // namespace
}  // namespace quorlin
