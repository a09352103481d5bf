/*
 * Checks the gauge's text and needle against a table of values, and the flow step that launches
 * the registered multiplier tokens and waits for them. The first test builds its own gauge; the
 * second leaves the scene without one, so a launched token has no flight to wait for. The tokens,
 * their count and the finish event are static state of MultiplierManager, and the second test
 * reads its results from there.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/Multiplier/MultiplierCollectible.h"
#include "game/Modules/Feature/Multiplier/MultiplierFlowItem.h"
#include "game/Modules/Feature/Multiplier/MultiplierGageVisual.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class GaugeTest : public test::AppFixture {
protected:
    MultiplierGageVisual* MakeGauge() {
        // Both children exist before MultiplierGageVisual is added, so whatever it looks up under
        // the root is already there.
        engine::GameObject* root = engine::GameObject::CreateWithRect("Gauge");
        engine::GameObject::CreateWithRect("Text", root->GetTransform())->AddComponent<engine::Text>();
        engine::GameObject::CreateWithRect("Needle", root->GetTransform());
        return root->AddComponent<MultiplierGageVisual>();
    }
};

TEST_F(GaugeTest, TextAndNeedleFollowTheValueOnAScaleOf24) {
    struct Case {
        float value;
        const char* text;
        float angle;
    };
    // The angles follow 90 - 7.5 * value: 2.2 gives 90 - 16.5 = 73.5, and 30 gives -135, so the
    // needle does not stop at the scale's end. The text rounds 2.25 up to x2.3 while the needle
    // uses the unrounded value. That row has to stay last, because the animated part starts from
    // its 73.125.
    const Case cases[] = {{1, "x1", 82.5f}, {1.5f, "x1.5", 78.75f}, {2.2f, "x2.2", 73.5f},   {12, "x12", 0},
                          {24, "x24", -90}, {30, "x30", -135},      {2.25f, "x2.3", 73.125f}};
    MultiplierGageVisual* gauge = MakeGauge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gauge->UpdateVisuals(c.value, false);
        EXPECT_EQ(gauge->ShownText(), c.text);
        EXPECT_NEAR(gauge->NeedleAngle(), c.angle, 1e-3);
        EXPECT_FLOAT_EQ(MultiplierGageVisual::GetGateTargetRotation(c.value), c.angle);
    }
    // Animated, the needle swings there in one second.
    gauge->UpdateVisuals(6, true);
    EXPECT_NEAR(gauge->NeedleAngle(), 73.125f, 1e-3) << "starts from where it stood";
    Tick(1.1);
    EXPECT_NEAR(gauge->NeedleAngle(), 45, 1e-3);
}

TEST_F(GaugeTest, FlowStepWaitsForEveryTokenAndATokenGoneCountsAsArrived) {
    // No token: done at once, also after a win.
    int done = 0;
    MultiplierFlowItem(true).Process([&] { ++done; });
    EXPECT_EQ(done, 1);

    std::vector<float> landed;
    auto handle = MultiplierManager::RegisterFromMultiplierAnimationFinish([&](float f) { landed.push_back(f); });
    auto* first = engine::GameObject::CreateWithRect("First")->AddComponent<MultiplierCollectible>();
    auto* second = engine::GameObject::CreateWithRect("Second")->AddComponent<MultiplierCollectible>();
    first->SetMultiplyAmount(2);
    second->SetMultiplyAmount(3);
    MultiplierManager::RegisterCollectible(first);
    MultiplierManager::RegisterCollectible(second);
    // Not after a win the tokens wait.
    MultiplierFlowItem(false).Process([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(MultiplierManager::GetCollectibleCount(), 2);

    MultiplierFlowItem(true).Process([&] { ++done; });
    EXPECT_EQ(done, 2);
    // With no gauge in the scene the launched token arrives at once; the
    // other one goes before it could fly.
    engine::GameObject::DestroyImmediate(second->GetGameObject());
    // The launched token is still out, so the destroyed one alone does not complete the step.
    EXPECT_EQ(done, 2);
    Tick(0.1);
    EXPECT_EQ(done, 3);
    // The destroyed token reports its 3 at once, the launched one its 2 during the tick.
    EXPECT_EQ(landed, (std::vector<float>{3, 2}));
    EXPECT_EQ(MultiplierManager::GetCollectibleCount(), 0);
}

}  // namespace
}  // namespace quorlin
