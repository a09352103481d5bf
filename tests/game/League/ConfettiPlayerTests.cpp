#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "game/League/UI/ConfettiPlayer.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class ConfettiPlayerTest : public test::AppFixture {};

// Each effect starts after its delay and is restarted after every duration;
// a play count of 0 still plays it once.
TEST_F(ConfettiPlayerTest, EffectsStartAfterTheirDelayAndPlayAtLeastOnce) {
    engine::GameObject* root = engine::GameObject::Create("Confetti");
    root->SetActive(false);
    auto* burst = engine::GameObject::Create("Burst", root->GetTransform())->AddComponent<engine::ParticleSystem>();
    burst->SetPlayOnAwake(false);
    auto* player = root->AddComponent<ConfettiPlayer>();
    player->Deserialize(nlohmann::json::parse(
        R"({"confettiParticles": [{"StartDelay": 0.5, "Duration": 1.0, "ParticleSystem": "Burst", "MaximumPlayCount": 0}]})"));
    ASSERT_EQ(player->confettiParticles.size(), 1u);
    root->SetActive(true);
    Tick(0.3);
    EXPECT_FALSE(burst->IsPlaying());
    Tick(0.4);
    EXPECT_TRUE(burst->IsPlaying());
    burst->Stop(true, true);
    Tick(2.0);
    EXPECT_FALSE(burst->IsPlaying()) << "played once, not restarted";
    // Enabled again: it plays again.
    root->SetActive(false);
    root->SetActive(true);
    Tick(0.6);
    EXPECT_TRUE(burst->IsPlaying());
}

}  // namespace
}  // namespace quorlin
