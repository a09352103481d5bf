/*
 * Checks how rewards find their place on the screen and how flying collectibles report that they
 * are done. The first fixture builds marker objects from JSON under a canvas, and
 * RewardTargetHelper then looks them up by item type or by target type. The second fixture adds a
 * bar for collectibles to fly to and drives them with Tick. CollectibleHelper keeps the registered
 * collectibles and the flow's completion, which CollectibleExists stores and which runs once the
 * collectible is unregistered or destroyed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/Collectible/CoinBarRewardTarget.h"
#include "game/Modules/Utility/Collectible/CollectibleHelper.h"
#include "game/Modules/Utility/Collectible/CurrencyCollectible.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

class RewardTargetTest : public test::QuietFirstSceneTest {
protected:
    engine::GameObject* canvas = nullptr;

    void SetUp() override {
        AppFixture::SetUp();
        StartQuietly(HooksAfterFirstScene::LeaveOut);
        canvas = engine::GameObject::CreateWithRect("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    engine::GameObject* Build(const std::string& json) {
        return engine::Templates::Build(nlohmann::json::parse(json), canvas->GetTransform());
    }
};

// A generic marker taking coins (inventory reference) and tickets (a reference that is not an inventory
// target).
constexpr const char* kGeneric = R"({"name": "Shop", "components": [{"type": "RectTransform"},
    {"type": "GenericRewardTarget", "targetType": "Shop", "targets": [
      {"IsInventoryTarget": false, "ItemType": 11, "TargetRect": "Icon"},
      {"IsInventoryTarget": true, "ItemType": 0, "TargetRect": ""}]}],
    "children": [{"name": "Icon", "components": [{"type": "RectTransform"}]}]})";

TEST_F(RewardTargetTest, LooksUpByItemTypeOnlyThroughInventoryReferencesAndByTypeThroughTheFirst) {
    auto* shop = Build(kGeneric);
    // The first reference in the list names tickets and the second coins. The coin lookup passes
    // over the first, takes the second and lands on the marker's own rect, not on Icon.
    auto [coinTarget, coinRect] = RewardTargetHelper::TryGetTarget(InventoryItemType::Currency1);
    ASSERT_NE(coinTarget, nullptr);
    EXPECT_EQ(coinRect, shop->GetRectTransform());

    // The marker does list this item type, but with IsInventoryTarget false, so the lookup gives a
    // null pair instead of Icon.
    auto [ticketTarget, ticketRect] = RewardTargetHelper::TryGetTarget(InventoryItemType::SkipAdTicket);
    EXPECT_EQ(ticketTarget, nullptr);
    EXPECT_EQ(ticketRect, nullptr);

    // By target type the flag plays no part: the first reference is taken as it stands, so the
    // same marker now answers with Icon.
    auto [byType, firstRect] = RewardTargetHelper::TryGetTarget(RewardTargetType::Shop);
    EXPECT_EQ(byType, coinTarget);
    EXPECT_EQ(firstRect, shop->GetTransform()->Find("Icon"));

    shop->SetActive(false);
    EXPECT_EQ(RewardTargetHelper::TryGetTarget(RewardTargetType::Shop).first, nullptr)
        << "inactive markers never count";
    EXPECT_EQ(RewardTargetHelper::TryGetTarget(InventoryItemType::Currency1).first, nullptr);
}

TEST_F(RewardTargetTest, NeitherArgumentIsAnErrorAndNoTarget) {
    Build(kGeneric);
    EXPECT_EQ(RewardTargetHelper::GetRewardTarget(std::nullopt, std::nullopt), nullptr);
    EXPECT_TRUE(Logs().Contains("Null target type!", engine::LogLevel::Error));
}

TEST_F(RewardTargetTest, TheCoinBarBumpsForEveryCoin) {
    auto* bar = Build(R"({"name": "CoinBar", "components": [{"type": "RectTransform"},
        {"type": "CoinBarRewardTarget", "targetType": 3, "targetAnimation": "Icon",
         "targets": [{"ItemType": 0, "TargetRect": "Icon"}]}],
        "children": [{"name": "Icon", "components": [{"type": "RectTransform"},
          {"type": "Animation", "playAutomatically": false, "clips": [{"name": "Bump", "length": 0.2}]}]}]})");
    auto* target = bar->GetComponent<CoinBarRewardTarget>();
    auto* animation = bar->GetTransform()->Find("Icon")->GetGameObject()->GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->IsPlaying());
    target->OnSingleComplete(InventoryItemType::Currency1);
    EXPECT_TRUE(animation->IsPlaying("Bump"));
}

class CollectibleTest : public RewardTargetTest {
protected:
    CurrencyCollectible* MakeCollectible(const std::string& name) {
        // The name is pasted into the JSON text, so it must need no escaping. Both random ranges
        // are 0, which makes the flight times exact enough to test with Tick.
        auto* go = Build(R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"},
            {"type": "CurrencyCollectible", "_time": 0.3, "_startDelay": 0.2, "_cooldown": 0.1, "_count": 3,
             "_spawnPrefab": "Collect/FlyingCoin", "_targetRect": "Canvas/Bar", "collectibleAmountText": "Amount",
             "_startRandom": 0, "_movementRandom": 0}],
            "children": [{"name": "Amount", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]}]})");
        return go->GetComponent<CurrencyCollectible>();
    }
    void SetUp() override {
        RewardTargetTest::SetUp();
        // _targetRect in MakeCollectible names Canvas/Bar, so Bar must be there before a
        // collectible is built.
        engine::GameObject::CreateWithRect("Bar", canvas->GetTransform());
    }
};

TEST_F(CollectibleTest, AnEmptyRegistryAnswersFalseAndKeepsTheStoredCompletion) {
    int runs = 0;
    EXPECT_FALSE(CollectibleHelper::CollectibleExists([&] { ++runs; }));
    EXPECT_EQ(runs, 0);
}

TEST_F(CollectibleTest, ARegisteredCollectibleFliesAfterItsDelayAndItsUnregistrationEndsTheFlow) {
    auto* star = MakeCollectible("Star");
    ASSERT_TRUE(star->_targetRect);
    star->SetCollectibleAmount(5);
    int arrivals = 0, ends = 0, flowEnds = 0;
    star->RegisterToSingleComplete([&] { ++arrivals; });
    // Unregistering from inside the sequence callback is what ends the flow; no other call does it
    // before flowEnds is first checked.
    star->RegisterToSequenceComplete([&] {
        ++ends;
        CollectibleHelper::UnregisterCollectible(star);
    });
    CollectibleHelper::RegisterCollectible(star);
    // Delay 0.2, flight 0.3 and two gaps of 0.1 give 0.7: three objects are spawned, and the first
    // one doesn't wait for a gap.
    EXPECT_NEAR(star->GetTotalTime(), 0.2f + 0.3f + 0.1f * 2, 1e-6f);

    EXPECT_TRUE(CollectibleHelper::CollectibleExists([&] { ++flowEnds; }));
    auto* amount = star->GetTransform()->Find("Amount")->GetGameObject()->GetComponent<engine::Text>();
    // The clock goes 0.15, 0.25, 1.25: before the 0.2 delay, just past it, and past the 0.7 total.
    Tick(0.15);
    EXPECT_EQ(amount->GetText(), "?") << "waits for its start delay";
    Tick(0.1);
    EXPECT_EQ(amount->GetText(), "+5");
    Tick(1);
    EXPECT_EQ(arrivals, 3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(flowEnds, 1);
    // A second unregistration of the same collectible must not run the completion again.
    CollectibleHelper::UnregisterCollectible(star);
    EXPECT_EQ(flowEnds, 1);
}

TEST_F(CollectibleTest, AZeroAmountLeavesTheLabelAndADestroyedCollectibleStillEndsTheFlow) {
    auto* star = MakeCollectible("Star");
    CollectibleHelper::RegisterCollectible(star);
    int flowEnds = 0;
    ASSERT_TRUE(CollectibleHelper::CollectibleExists([&] { ++flowEnds; }));
    auto* amount = star->GetTransform()->Find("Amount")->GetGameObject()->GetComponent<engine::Text>();
    // Past the 0.2 delay, where a set amount would show, but short of 0.7, so the sequence is
    // still running when the object goes.
    Tick(0.3);
    EXPECT_EQ(amount->GetText(), "?");
    engine::GameObject::Destroy(star->GetGameObject());
    // Nothing here unregisters the collectible by hand; destroying its object ends the flow,
    // within one frame.
    TickFrames(1);
    EXPECT_EQ(flowEnds, 1);
}

}  // namespace
}  // namespace quorlin
