#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunnerHelper.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/RewardScreen/RewardScreen.h"
#include "game/Modules/UI/RewardScreen/RewardScreenFlowItem.h"
#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/UI/RewardScreen/RewardScreenItem.h"
#include "game/Modules/UI/RewardScreen/RewardScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

using Rewards = std::vector<RewardData>;

// The reward screen in a scene of the game: the menu (with its coin bar, the
// only counter of this game that rewards fly to) or the level's scene.
class RewardScreenTest : public test::QuietFirstSceneTest {
protected:
    std::vector<std::string> events;
    std::function<void()> atComplete;

    void SetUp() override { QuietFirstSceneTest::SetUp(); }

    void Enter(SceneType scene) {
        SceneHandler::LoadScene(scene, "test", false);
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_FALSE(SceneHandler::IsSceneLoadInProgress());
        Tick(1.5);  // the menu flow has run
        Logs().Clear();
    }

    // Grants the rewards held back, as a feature does, and opens the screen.
    void Open(const Rewards& rewards, RewardScreenType type = RewardScreenType::SubscriptionWeeklyRewards) {
        for (const RewardData& r : rewards) InventoryHelper::AddInventoryItem(r, "test", "", true);
        RewardScreenHelper::SetRewardData(type, rewards);
        auto parameters = std::make_shared<RewardScreenParameters>();
        parameters->rewardScreenType = type;
        parameters->onComplete = [this] {
            events.push_back("complete");
            if (atComplete) atComplete();
        };
        parameters->onClaimClick = [this] { events.push_back("claim"); };
        ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::RewardScreen, parameters));
        TickFrames(2);
    }

    RewardScreen* Screen() const {
        auto screens = engine::GameObject::FindObjectsOfType<RewardScreen>(true);
        return screens.empty() ? nullptr : screens.front();
    }
    std::vector<RewardScreenItem*> Items() const {
        std::vector<RewardScreenItem*> out;
        for (const auto& item : Screen()->CreatedItems()) out.push_back(item.Get());
        return out;
    }
    void Collect() {
        engine::GameObject* button = Screen()->GetTransform()->Find("Panel/CollectButton")->GetGameObject();
        engine::Vector3 c[4];
        ASSERT_TRUE(button->GetComponent<engine::Image>()->ScreenCorners(c));
        const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        engine::Input::FeedPointerMove(at);
        engine::Input::FeedPointerDown(at);
        TickFrames(1);
        engine::Input::FeedPointerUp(at);
        TickFrames(1);
    }
    static int Shown(InventoryItemType type) { return InventoryHelper::GetInventoryItem(type, true); }
    static int Stored(InventoryItemType type) { return InventoryHelper::GetInventoryItem(type); }
};

// Equal types are joined, coins come first and the others follow the
// screen's order; a type the screen has no place for follows them, on a
// plain item with its own picture. After coins the first booster starts with
// the coins, each later one a step later.
TEST_F(RewardScreenTest, RewardsAreJoinedOrderedAndStartOneStepApart) {
    Enter(SceneType::Menu);
    Open({{InventoryItemType::Booster1, 2},
          {InventoryItemType::Life, 1},
          {InventoryItemType::Currency1, 100},
          {InventoryItemType::Booster1, 1},
          {InventoryItemType::Booster2, 1}});
    const auto items = Items();
    ASSERT_EQ(items.size(), 4u);
    const Rewards shown{{InventoryItemType::Currency1, 100},
                        {InventoryItemType::Booster1, 3},
                        {InventoryItemType::Booster2, 1},
                        {InventoryItemType::Life, 1}};
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->rewardData(), shown[i]) << i;
    EXPECT_EQ(items[0]->AmountText()->GetText(), "100");
    EXPECT_EQ(items[1]->AmountText()->GetText(), "x3");
    EXPECT_EQ(items[0]->Image()->GetSprite(), "Default/Currency1");
    EXPECT_EQ(items[3]->Image()->GetSprite(), "Default/Life") << "a plain item shows the reward's own picture";
    EXPECT_TRUE(Screen()->CanCollectRewards());
    const float base = items[1]->startDelay;  // every template starts from the same delay
    EXPECT_FLOAT_EQ(items[0]->startDelay, base);
    EXPECT_FLOAT_EQ(items[2]->startDelay - base, 0.3f);
    EXPECT_FLOAT_EQ(items[3]->startDelay - base, 0.6f);
    // The screen's type shows its own title only.
    EXPECT_TRUE(Screen()->GetTransform()->Find("Panel/Title/T3")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Screen()->GetTransform()->Find("Panel/Title/T0")->GetGameObject()->ActiveSelf());

    // Boosters first: the second one already starts a step later.
    Collect();
    Tick(3);
    events.clear();
    Open({{InventoryItemType::Booster2, 1}, {InventoryItemType::Booster3, 1}});
    const auto boosters = Items();
    ASSERT_EQ(boosters.size(), 2u);
    EXPECT_FLOAT_EQ(boosters[1]->startDelay - boosters[0]->startDelay, 0.3f);
}

// Ten coins in three copies: the coin bar counts 3, 3 and 4 as they land,
// and the screen completes when the last has landed.
TEST_F(RewardScreenTest, TenCoinsInThreeCopiesReleaseThreeThreeAndFour) {
    Enter(SceneType::Menu);
    const int before = Stored(InventoryItemType::Currency1);
    Open({{InventoryItemType::Currency1, 10}});
    EXPECT_EQ(Shown(InventoryItemType::Currency1), before);
    std::vector<int> seen;
    auto tracker = InventoryHelper::RegisterTracker(InventoryItemType::Currency1, [&](int v) { seen.push_back(v); });
    seen.clear();
    Collect();
    EXPECT_EQ(events, (std::vector<std::string>{"claim"}));
    for (int i = 0; i < 600 && events.size() < 2; ++i) TickFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{before + 3, before + 6, before + 10}));
    EXPECT_EQ(events, (std::vector<std::string>{"claim", "complete"}));
    EXPECT_FALSE(RewardScreenHelper::RewardDataExists(RewardScreenType::SubscriptionWeeklyRewards));
    EXPECT_FALSE(Screen()->isScreenActive);
    EXPECT_EQ(Stored(InventoryItemType::Currency1), before + 10);
}

// In the level's scene nothing flies: the collect completes first, then
// releases everything at once.
TEST_F(RewardScreenTest, InTheGameSceneTheCollectCompletesThenReleasesEverythingAtOnce) {
    Enter(SceneType::Game);
    const int coins = Stored(InventoryItemType::Currency1);
    const int swaps = Stored(InventoryItemType::Booster1);
    Open({{InventoryItemType::Currency1, 30}, {InventoryItemType::Booster1, 2}, {InventoryItemType::Currency1, 20}});
    int shownAtComplete = -1;
    atComplete = [&] { shownAtComplete = Shown(InventoryItemType::Currency1); };
    Collect();
    EXPECT_EQ(events, (std::vector<std::string>{"claim", "complete"}));
    EXPECT_EQ(shownAtComplete, coins) << "the release comes after the completion";
    EXPECT_EQ(Shown(InventoryItemType::Currency1), coins + 50);
    EXPECT_EQ(Shown(InventoryItemType::Booster1), swaps + 2);
    EXPECT_EQ(CurvedCollectRunnerHelper::RunnerObj()->GetTransform()->ChildCount(), 0u) << "nothing flies";
    EXPECT_FALSE(RewardScreenHelper::RewardDataExists(RewardScreenType::SubscriptionWeeklyRewards));
}

// Nothing to fly to (the menu has no booster counter), more rewards than the
// largest layout holds: every amount is released at the collect and the
// screen still completes; on the star-collection screen a landed x2 item
// tells the multiplier.
TEST_F(RewardScreenTest, WhatCannotFlyOrShowIsReleasedAtTheCollectAndTheScreenCompletes) {
    Enter(SceneType::Menu);
    std::vector<float> divides;
    auto divide = MultiplierManager::onDivide().Subscribe([&](float m) { divides.push_back(m); });
    const Rewards many{{InventoryItemType::SkipAdTicket, 1},   {InventoryItemType::Booster1, 1},
                       {InventoryItemType::Booster2, 1},       {InventoryItemType::Booster3, 1},
                       {InventoryItemType::Booster4, 1},       {InventoryItemType::PreBooster1, 1},
                       {InventoryItemType::X2Multiplier, 600}, {InventoryItemType::Life, 2}};
    std::vector<int> before;
    for (const RewardData& r : many) before.push_back(Stored(r.Type));
    Open(many, RewardScreenType::StarCollection);
    EXPECT_EQ(Items().size(), 6u) << "the largest layout";
    EXPECT_TRUE(Logs().Contains("2 reward(s) beyond its largest layout", engine::LogLevel::Error));
    Collect();
    TickFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"claim", "complete"}));
    for (size_t i = 0; i < many.size(); ++i) {
        if (InventoryHelper::IsTimedItem(many[i].Type)) continue;
        EXPECT_EQ(Shown(many[i].Type), before[i] + many[i].Amount) << InventoryItemTypes::Name(many[i].Type);
    }
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::X2Multiplier, true),
              InventoryHelper::GetInventoryItem(InventoryItemType::X2Multiplier))
        << "nothing of the x2 time is held back";
    EXPECT_TRUE(divides.empty()) << "the x2 item was beyond the layout: it did not land on this screen";

    events.clear();
    Open({{InventoryItemType::X2Multiplier, 300}}, RewardScreenType::StarCollection);
    Collect();
    TickFrames(2);
    EXPECT_EQ(divides, (std::vector<float>{1.0f}));
    Open({{InventoryItemType::X2Multiplier, 300}}, RewardScreenType::LimitedTimeOffer);
    Collect();
    TickFrames(2);
    EXPECT_EQ(divides.size(), 1u) << "only the star-collection screen tells the multiplier";
}

// The menu flow's step opens the screen only with pending rewards, and goes
// on when the screen completes; a screen opened for nothing completes at the collect.
TEST_F(RewardScreenTest, TheFlowStepOpensTheScreenOnlyForPendingRewards) {
    Enter(SceneType::Menu);
    int done = 0;
    RewardScreenFlowItem step(RewardScreenType::StarCollection);
    step.Process([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ScreenManager::isAnyPanelOpen());

    RewardScreenHelper::SetRewardData(RewardScreenType::StarCollection, {});
    step.Process([&] { ++done; });
    TickFrames(2);
    ASSERT_TRUE(Screen()->isScreenActive);
    EXPECT_TRUE(Items().empty());
    Collect();
    TickFrames(2);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(Screen()->isScreenActive);
}

// A screen that the scene takes away before its collect still releases what
// it held and reports its end.
TEST_F(RewardScreenTest, ASceneSwitchBeforeTheCollectReleasesAndCompletes) {
    Enter(SceneType::Menu);
    const int coins = Stored(InventoryItemType::Currency1);
    Open({{InventoryItemType::Currency1, 25}});
    SceneHandler::LoadScene(SceneType::Game, "test", false);
    for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(Shown(InventoryItemType::Currency1), coins + 25);
}

}  // namespace
}  // namespace quorlin

namespace quorlin {
namespace {

// The debug console's way to look at the screen: chosen rewards, granted
// held back and shown on the screen of the chosen type.
TEST_F(RewardScreenTest, TheDebugOptionGrantsTheChosenRewardsAndShowsThem) {
    Enter(SceneType::Menu);
    const int coins = Stored(InventoryItemType::Currency1);
    RewardScreenHelper::ShowDebugRewardScreen(RewardScreenType::LimitedTimeOffer,
                                              {{InventoryItemType::Currency1, 40}, {InventoryItemType::Booster2, 2}});
    TickFrames(2);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->isScreenActive);
    EXPECT_EQ(Screen()->Type(), RewardScreenType::LimitedTimeOffer);
    EXPECT_EQ(Items().size(), 2u);
    EXPECT_EQ(Stored(InventoryItemType::Currency1), coins + 40);
    EXPECT_EQ(Shown(InventoryItemType::Currency1), coins) << "held back until the coins land";
    Collect();
    Tick(3);
    EXPECT_EQ(Shown(InventoryItemType::Currency1), coins + 40);
}

}  // namespace
}  // namespace quorlin
