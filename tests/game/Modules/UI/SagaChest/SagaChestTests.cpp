#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RecyclingListView.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"
#include "game/League/LevelSuccess/LeagueLevelSuccessScreen.h"
#include "game/Modules/Feature/Multiplier/MultiplierPopUp.h"
#include "game/Modules/GameScenes.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/Saga/SagaController.h"
#include "game/Modules/UI/Saga/Track.h"
#include "game/Modules/UI/SagaChest/SagaChest2.h"
#include "game/Modules/UI/SagaChest/SagaChestFlowItem.h"
#include "game/Modules/UI/SagaChest/SagaChestHelper.h"
#include "game/Modules/UI/SagaChest/SagaChestScreen.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/Tooltip/RewardTooltipItem.h"
#include "game/Modules/UI/Tooltip/TooltipHelper.h"
#include "game/Modules/UI/Tooltip/TooltipView.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BoardHost.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/RecordingAnalyticsPlatform.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedStart.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

// The shipped start-up with the shipped configuration (chests on from level
// 10, table 1, no ad step), and chest tables of the test's own under numbers
// the shipped resources do not use.
class SagaChestTest : public test::AppFixture {
protected:
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
    std::filesystem::path tables;
    std::optional<int> tableNumber;
    std::optional<bool> adStep;
    std::optional<int> openLevel;

    void SetUp() override {
        AppFixture::SetUp();
        test::LadderStartedBefore();
        test::DailyRewardClaimedToday();
        tables = DataDir() / "tables";
        std::filesystem::create_directories(tables);
        engine::Resources::SetBuiltRoot(tables);
        analytics = test::StartWithShippedConfiguration([this] { TickFrames(1); });
        ASSERT_NE(analytics, nullptr);
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::SagaChestJson && tableNumber) return std::to_string(*tableNumber);
            if (key == ConfigKey::SagaChestAdStepEnabled && adStep) return *adStep ? "true" : "false";
            if (key == ConfigKey::SagaChestOpenLevel && openLevel) return std::to_string(*openLevel);
            return std::nullopt;
        });
    }
    void TearDown() override {
        engine::Resources::SetBuiltRoot({});
        AppFixture::TearDown();
    }

    // Configuration values hold for a scene; a test that changes them mid-scene clears the cache.
    void UseTable(int number) {
        tableNumber = number;
        ConfigCacheSystem::Clear();
    }

    void WriteTable(int number, const std::string& text) {
        std::ofstream(tables / ("SagaChest" + std::to_string(number) + ".json")) << text;
    }

    static int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }
    static int ShownCoins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true); }
    static int FirstAmount(const std::optional<SagaChestItemData>& chest) {
        return chest && !chest->free_rewards.empty() ? chest->free_rewards[0].Amount : -1;
    }

    void WaitForScene(SceneType scene) {
        for (int i = 0; i < 900 && (SceneHandler::IsSceneLoadInProgress() || SceneHandler::GetCurrentScene() != scene);
             ++i)
            TickFrames(1);
        ASSERT_EQ(SceneHandler::GetCurrentScene(), scene);
        TickFrames(1);
    }

    void TapScreenPoint(engine::Vector2 point) {
        engine::Input::FeedPointerMove(point);
        engine::Input::FeedPointerDown(point);
        TickFrames(1);
        engine::Input::FeedPointerUp(point);
        TickFrames(1);
    }
    void TapImage(engine::Image* image) {
        ASSERT_NE(image, nullptr);
        engine::Vector3 corners[4];
        ASSERT_TRUE(image->ScreenCorners(corners));
        TapScreenPoint({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    void TapCell(Level::GridPos cell) {
        LevelBoard& board = *GameManager::instance()->Board();
        const engine::Vector3 world = board.BoardObject()->TransformPoint(board.CellPosition(cell));
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        TapScreenPoint({screen.x, screen.y});
    }

    // A chest screen opened by the flow step for the level just won.
    SagaChestScreen* OpenChestScreen(int wonLevel, int* completions) {
        LevelHelper::SetLevelIndex(wonLevel + 1);
        SagaChestFlowItem(true).Process([completions] { ++*completions; });
        TickFrames(1);
        return engine::GameObject::FindObjectOfType<SagaChestScreen>();
    }
};

// Levels {5, 10, 20}, loop from 10 every 10 (period 20): listed levels have
// their chests, later ones repeat 10 and 20, levels outside find nothing.
TEST_F(SagaChestTest, ChestsOfListedLevelsAndOfTheLoopBeyondThem) {
    WriteTable(71, R"({"data": [{"level": 5, "free_rewards": [{"Type": 0, "Amount": 5}], "ad_rewards": []},
                                {"level": 10, "free_rewards": [{"Type": 0, "Amount": 10}], "ad_rewards": []},
                                {"level": 20, "free_rewards": [{"Type": 0, "Amount": 20}], "ad_rewards": []}],
                       "loopStart": 10, "interval": 10})");
    UseTable(71);
    LevelHelper::SetLevelIndex(10);
    const std::vector<std::pair<int, int>> cases{{5, 5},   {10, 10}, {20, 20}, {7, -1}, {15, -1}, {30, 10},
                                                 {40, 20}, {35, -1}, {50, 10}, {3, -1}, {0, -1},  {-25, -1}};
    for (const auto& [level, amount] : cases)
        EXPECT_EQ(FirstAmount(SagaChestHelper::GetDataForLevel(level)), amount) << "level " << level;

    // Below the open level no level has a chest, not even the later ones on the path.
    LevelHelper::SetLevelIndex(9);
    for (int level : {10, 20, 30}) EXPECT_FALSE(SagaChestHelper::GetDataForLevel(level)) << level;

    // The shipped table: coins and a booster at every tenth level.
    UseTable(1);
    LevelHelper::SetLevelIndex(10);
    for (int level : {10, 20, 30, 40, 50, 60, 110}) {
        const auto chest = SagaChestHelper::GetDataForLevel(level);
        ASSERT_TRUE(chest) << level;
        ASSERT_EQ(chest->free_rewards.size(), 2u) << level;
        EXPECT_EQ(chest->free_rewards[0].Type, InventoryItemType::Currency1);
        EXPECT_TRUE(InventoryHelper::IsBoosterType(chest->free_rewards[1].Type));
    }
    for (int level : {9, 11, 25, 55}) EXPECT_FALSE(SagaChestHelper::GetDataForLevel(level)) << level;
}

// A table that is missing or unreadable means no chests, said once; a level
// listed twice keeps its first chest; a bad entry is left out.
TEST_F(SagaChestTest, BrokenTablesGiveNoChestsAndSayWhyOnce) {
    LevelHelper::SetLevelIndex(10);
    UseTable(72);  // no such table
    EXPECT_FALSE(SagaChestHelper::GetDataForLevel(10));
    EXPECT_FALSE(SagaChestHelper::GetDataForLevel(20));
    UseTable(1);
    EXPECT_TRUE(SagaChestHelper::GetDataForLevel(10));
    UseTable(72);
    EXPECT_FALSE(SagaChestHelper::GetDataForLevel(10));
    size_t said = 0;
    for (const auto& entry : Logs().Entries())
        said += entry.message.find("SagaChest72 is unusable") != std::string::npos;
    EXPECT_EQ(said, 1u);

    WriteTable(73, "{\"data\": [oops");
    UseTable(73);
    EXPECT_FALSE(SagaChestHelper::GetDataForLevel(10));
    EXPECT_TRUE(Logs().Contains("SagaChest73 is unusable", engine::LogLevel::Error));

    WriteTable(74, R"({"data": [{"level": 10, "free_rewards": [{"Type": 0, "Amount": 1}]},
                                {"level": 10, "free_rewards": [{"Type": 0, "Amount": 2}]},
                                {"level": "twenty"},
                                {"level": 20, "free_rewards": [{"Type": 0, "Amount": 3}]}],
                       "loopStart": 10, "interval": 10})");
    UseTable(74);
    EXPECT_EQ(FirstAmount(SagaChestHelper::GetDataForLevel(10)), 1);
    EXPECT_EQ(FirstAmount(SagaChestHelper::GetDataForLevel(20)), 3);
    EXPECT_EQ(FirstAmount(SagaChestHelper::GetDataForLevel(30)), 1);
    EXPECT_TRUE(Logs().Contains("lists level 10 twice", engine::LogLevel::Error));
    EXPECT_TRUE(Logs().Contains("entry 2 is not a chest", engine::LogLevel::Error));
}

// The whole road: level 10 won through taps, the claim, the menu after the
// win; the chest screen opens by itself, shows the chest of level 10, grants
// it with source "saga_chest" held back from the counters, and closes by
// itself, after which the coin bar shows every coin.
TEST_F(SagaChestTest, AChestLevelWonThroughTapsOpensTheChestGrantsItAndClosesByItself) {
    ASSERT_TRUE(test::StartShippedContent([this] { TickFrames(1); }));
    LevelHelper::SetLevelIndex(10);
    // This board is not level 10's, so its swap lesson has nothing to point at:
    // the player has had it.
    PersistenceManagerOld::SetSwapTutorialShown();
    LevelAddressableHelper::SetLevelDataString(test::LevelText(
        {"S.S", "...", "..."}, {{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}}}, R"({"moveCount": 5, "rewardCoins": 25})"));
    GameScenes::BuildGame();
    TickFrames(1);
    ASSERT_NE(GameManager::instance(), nullptr);
    Tick(1.5);
    for (const auto& [from, to] :
         std::vector<std::pair<Level::GridPos, Level::GridPos>>{{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}}}) {
        TapCell(from);
        TapCell(to);
        Tick(3);
    }
    ASSERT_TRUE(GameManager::instance()->IsLevelWon());
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 11);
    auto* complete = engine::GameObject::FindObjectOfType<LeagueLevelSuccessScreen>();
    ASSERT_NE(complete, nullptr);
    TapImage(
        complete->GetTransform()->Find("Content/Popup/ClaimButton")->GetGameObject()->GetComponent<engine::Image>());
    const int afterLevel = Coins();

    WaitForScene(SceneType::Menu);
    SagaChestScreen* screen = nullptr;
    bool x2Claimed = false;
    for (int i = 0; i < 600 && !screen; ++i) {
        TickFrames(1);
        // Level 11 is on the x2 pop-up's rhythm: its free claim comes first.
        if (auto* popup = engine::GameObject::FindObjectOfType<MultiplierPopUp>();
            !x2Claimed && popup && popup->isScreenActive) {
            TapImage(popup->GetTransform()->Find("Popup/FreeButton")->GetGameObject()->GetComponent<engine::Image>());
            x2Claimed = true;
        }
        screen = engine::GameObject::FindObjectOfType<SagaChestScreen>();
        if (screen && !screen->isScreenActive) screen = nullptr;
    }
    EXPECT_TRUE(x2Claimed);
    ASSERT_NE(screen, nullptr) << "the chest screen opens in the menu after the win";
    ASSERT_TRUE(screen->isScreenActive);
    EXPECT_EQ(screen->Step(), 0);
    // The view shows the chest granted: level 10's 50 coins and its booster.
    ASSERT_NE(screen->Chest(), nullptr);
    EXPECT_EQ(screen->Chest()->RewardText()->GetText(), "50");
    EXPECT_EQ(screen->Chest()->Reward2Text()->GetText(), "1");
    EXPECT_EQ(Coins(), afterLevel + 50);
    EXPECT_EQ(ShownCoins(), afterLevel) << "held back until the claim ends";
    EXPECT_EQ(PersistenceManager::Get(SagaChestScreen::PersistedTypes::LastClaimedJourneyGift), 11);
    std::vector<std::string> sources;
    for (const auto& event : analytics->Named("inventory_gain")) {
        const auto* source = event.parameters.TryGet("source");
        const auto* custom = event.parameters.TryGet("custom");
        if (source && source->ToString() == "saga_chest") {
            sources.push_back(source->ToString());
            ASSERT_NE(custom, nullptr);
            EXPECT_EQ(custom->ToString(), "10") << "the chest's level";
        }
    }
    EXPECT_EQ(sources.size(), 2u) << "coins and booster, each once";

    // appearWaitDuration + collectWaitDuration of the template, then it closes.
    Tick(3.0);
    EXPECT_FALSE(screen->isScreenActive);
    EXPECT_TRUE(screen->IsCompleted());
    EXPECT_EQ(ShownCoins(), Coins());
    Tick(2.0);
    auto* bar = engine::GameObject::Find("CoinBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetTransform()->Find("Amount")->GetGameObject()->GetComponent<engine::Text>()->GetText(),
              std::to_string(Coins()));
}

// On the path the chests of the level to play and of later chest levels
// show; only the current one takes taps: its tooltip shows what it holds and
// the next tap closes it.
TEST_F(SagaChestTest, ThePathShowsChestsAndTheCurrentOnesTooltipOpensAndCloses) {
    ASSERT_TRUE(test::StartShippedContent([this] { TickFrames(1); }));
    LevelHelper::SetLevelIndex(10);
    SceneHandler::LoadScene(SceneType::Menu, "test", false);
    WaitForScene(SceneType::Menu);
    Tick(1.0);
    SagaController* saga = SagaController::Instance();
    ASSERT_NE(saga, nullptr);
    engine::RecyclingListView* list = saga->GetGameObject()->GetComponentInChildren<engine::RecyclingListView>();
    ASSERT_NE(list, nullptr);
    auto* current = dynamic_cast<Track*>(list->GetCellViewAtDataIndex(49));
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->IsChestShown());
    for (int index : {48, 50}) {
        auto* other = dynamic_cast<Track*>(list->GetCellViewAtDataIndex(index));
        if (other) {
            EXPECT_FALSE(other->IsChestShown()) << "levels 11 and 9 carry no chest";
        }
    }
    ASSERT_NE(saga->GetSagaChest(), nullptr);

    auto* chestImage = saga->GetSagaChest()->GetGameObject()->GetComponent<engine::Image>();
    TapImage(chestImage);
    TickFrames(4);
    TooltipView* view = TooltipHelper::View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsVisualsActive());
    std::vector<std::string> amounts;
    for (auto* item : view->GetGameObject()->GetComponentsInChildren<RewardTooltipItem>())
        if (item->GetGameObject()->ActiveInHierarchy())
            amounts.push_back(item->AmountText() ? item->AmountText()->GetText() : "?");
    EXPECT_EQ(amounts, (std::vector<std::string>{"50", "1"}));
    TapImage(chestImage);
    TickFrames(4);
    EXPECT_FALSE(view->IsVisualsActive());
}

// The ad step: a failed advertisement grants nothing and leaves the step
// open; a paid one locks no-thanks as well, so the screen completes once, at
// the claim's end, with every held amount released.
TEST_F(SagaChestTest, TheAdStepGrantsOnlyForAWatchedAdAndCompletesOnce) {
    adStep = true;
    bool fill = false;
    AdManagerAdapter::Register(ShowAdRequestType::Rewarded,
                               [&fill](const AdCallerInfo&, AdManagerAdapter::Completion done) {
                                   done(fill ? AdShowResult::Success : AdShowResult::Failed);
                               });
    int completions = 0;
    const int before = Coins();
    SagaChestScreen* screen = OpenChestScreen(10, &completions);
    ASSERT_NE(screen, nullptr);
    Tick(3.0);
    ASSERT_EQ(screen->Step(), 1) << "the free rewards were released and the ad step shows";
    EXPECT_EQ(ShownCoins(), before + 50);
    EXPECT_EQ(completions, 0);

    screen->AdClaimClicked();
    EXPECT_EQ(Coins(), before + 50) << "a failed ad grants nothing";
    EXPECT_EQ(screen->Step(), 1);
    fill = true;
    screen->AdClaimClicked();
    EXPECT_EQ(Coins(), before + 150);
    EXPECT_EQ(ShownCoins(), before + 50);
    screen->NoThanksClicked();  // too late: the ad has paid
    EXPECT_EQ(completions, 0);
    screen->OnClaimEnd();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ShownCoins(), Coins()) << "every held amount is released";
    screen->OnClaimEnd();
    screen->NoThanksClicked();
    EXPECT_EQ(completions, 1);
}

// No thanks closes the ad step without the ad rewards; without chests on,
// or outside a win, the flow step goes on at once.
TEST_F(SagaChestTest, NoThanksAndTheStepsThatOpenNothing) {
    adStep = true;
    int completions = 0;
    const int before = Coins();
    SagaChestScreen* screen = OpenChestScreen(20, &completions);
    ASSERT_NE(screen, nullptr);
    Tick(3.0);
    ASSERT_EQ(screen->Step(), 1);
    screen->NoThanksClicked();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(screen->isScreenActive);
    EXPECT_EQ(Coins(), before + 60);
    EXPECT_EQ(ShownCoins(), Coins());

    int others = 0;
    LevelHelper::SetLevelIndex(31);
    SagaChestFlowItem(false).Process([&others] { ++others; });  // not after a win
    LevelHelper::SetLevelIndex(16);
    SagaChestFlowItem(true).Process([&others] { ++others; });  // level 15 has no chest
    openLevel = 50;
    ConfigCacheSystem::Clear();
    LevelHelper::SetLevelIndex(31);
    SagaChestFlowItem(true).Process([&others] { ++others; });  // below the open level
    EXPECT_EQ(others, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SagaChestScreen::GetSpriteIndex(InventoryItemType::UnlimitedLifeTimed), 8);
    EXPECT_EQ(SagaChestScreen::GetSpriteIndex(InventoryItemType::Life), -1);
}

}  // namespace
}  // namespace quorlin
