#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/League/UI/LeagueLeaderboardCargoGiftBox.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunnerHelper.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Instance.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Manager.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (const auto it = node.find("children"); it != node.end())
        for (const auto& child : *it)
            if (const nlohmann::json* found = FindNode(child, name)) return found;
    return nullptr;
}

size_t Flying() {
    size_t n = 0;
    for (engine::Transform* child : CurvedCollectRunnerHelper::RunnerObj()->GetTransform()->Children())
        if (child->GetGameObject()->GetComponent<CurvedCollect2Instance>()) ++n;
    return n;
}

class CargoGiftBoxTest : public test::QuietFirstSceneTest {
protected:
    // The gift box of a tier's level-complete template, on a canvas of its own.
    LeagueLeaderboardCargoGiftBox* Box(const std::string& tier) {
        const auto text = engine::Resources::LoadText("Screens/LeagueLeaderboardCompleteScreen_" + tier);
        EXPECT_TRUE(text);
        const nlohmann::json tree = nlohmann::json::parse(*text);
        const nlohmann::json* node = FindNode(tree, "GiftBox");
        EXPECT_TRUE(node);
        canvas = engine::GameObject::CreateWithRect("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* box = engine::Templates::Build(*node, canvas->GetTransform());
        target = engine::GameObject::CreateWithRect("Plate", canvas->GetTransform())->GetTransform();
        target->SetPosition({300, 600, 0});
        return box->GetComponent<LeagueLeaderboardCargoGiftBox>();
    }
    engine::GameObject* canvas = nullptr;
    engine::Transform* target = nullptr;
};

// On a survivor level the box sends its trophies to the plate 0.65 s after
// it is asked, on unscaled time: five fly, and the caller goes on once when
// the last has landed; the box's animator shows the trophy and then the
// disappearing state.
TEST_F(CargoGiftBoxTest, EveryTierBoxFliesItsTrophiesToTheTargetAndReportsOnceWhenTheyLanded) {
    for (const char* tier : {"Starter", "Rookie", "Trophy"}) {
        SCOPED_TRACE(tier);
        LeagueLeaderboardCargoGiftBox* box = Box(tier);
        ASSERT_TRUE(box);
        auto* animator = box->GetComponent<engine::Animator>();
        ASSERT_TRUE(animator);
        box->SetCargoGiftBoxEnabled(true);
        EXPECT_TRUE(box->GetTransform()->Find("Box")->GetGameObject()->ActiveSelf());
        int landed = 0;
        engine::Clock::SetTimeScale(0.5f);  // the wait follows real time
        box->PlayTrophyFlyAnimation(dynamic_cast<engine::RectTransform*>(target), [&] { ++landed; });
        Tick(0.6);
        EXPECT_EQ(CurvedCollect2Manager::ActiveCollections().size(), 0u);
        EXPECT_EQ(animator->GetCurrentStateName(), "Closed");
        engine::Clock::SetTimeScale(1);
        Tick(0.45);
        EXPECT_EQ(CurvedCollect2Manager::ActiveCollections().size(), 1u);
        EXPECT_EQ(Flying(), 5u);
        EXPECT_EQ(animator->GetCurrentStateName(), "Trophy");
        EXPECT_EQ(landed, 0);
        Tick(2);
        EXPECT_EQ(landed, 1);
        EXPECT_EQ(Flying(), 0u);  // each copy went when it landed
        EXPECT_TRUE(CurvedCollect2Manager::ActiveCollections().empty());
        box->PlayDisappearAnim();
        Tick(0.2);
        EXPECT_EQ(animator->GetCurrentStateName(), "Disappear");
        // Enabled again, the box forgets opened and disappear; the trophy flag stays.
        box->SetEnabled(false);
        box->PlayOpenedAnim();
        box->SetEnabled(true);
        EXPECT_FALSE(animator->GetBool("TransitionToDisappear"));
        EXPECT_FALSE(animator->GetBool("TransitionToOpened"));
        EXPECT_TRUE(animator->GetBool("TransitionToTrophy"));
        engine::GameObject::DestroyImmediate(canvas);
    }
}

}  // namespace
}  // namespace quorlin
