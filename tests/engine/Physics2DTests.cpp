/*
 * Drops balls into an open box of static colliders and checks where they come to rest, that a
 * repeat gives identical numbers, and that the frame loop advances physics by itself. Drop calls
 * Step directly for a fixed number of steps, while the last test relies on Tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Transform.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::GameObject;
using engine::Vector3;

class Physics2DTest : public quorlin::test::AppFixture {
protected:
    GameObject* box = nullptr;
    void SetUp() override {
        AppFixture::SetUp();
        box = GameObject::Create("Box");
        Wall("Floor", {0, -300, 0}, {800, 40});
        Wall("Left", {-400, 0, 0}, {40, 800});
        Wall("Right", {400, 0, 0}, {40, 800});
    }
    void Wall(const char* name, Vector3 at, engine::Vector2 size) {
        GameObject* w = GameObject::Create(name, box->GetTransform());
        w->GetTransform()->SetLocalPosition(at);
        w->AddComponent<engine::BoxCollider2D>()->size = size;
    }
    engine::Rigidbody2D* Ball(Vector3 at, float radius) {
        GameObject* b = GameObject::Create("Ball", box->GetTransform());
        b->GetTransform()->SetLocalPosition(at);
        b->AddComponent<engine::CircleCollider2D>()->radius = radius;
        return b->AddComponent<engine::Rigidbody2D>();
    }
    // Neighbours start 47 apart across, far less than their 90 diameter, so they overlap at first
    // and must be pushed apart. The balls are destroyed at once, so the next drop finds an empty
    // box.
    std::vector<Vector3> Drop(int count) {
        std::vector<engine::Rigidbody2D*> balls;
        for (int i = 0; i < count; ++i) {
            auto* ball =
                Ball({-300.0f + 47.0f * static_cast<float>(i), 200.0f + 13.0f * static_cast<float>(i % 3), 0}, 45);
            ball->AddForceImpulse({0, -2});
            ball->AddTorqueImpulse(i % 2 ? 0.5f : -0.5f);
            balls.push_back(ball);
        }
        for (int step = 0; step < 600; ++step) engine::Physics2D::Step();
        std::vector<Vector3> out;
        for (auto* b : balls) out.push_back(b->GetTransform()->GetLocalPosition());
        for (auto* b : balls) GameObject::DestroyImmediate(b->GetGameObject());
        return out;
    }
};

TEST_F(Physics2DTest, BadgesFallIntoTheBoxRestOnItsFloorAndDoNotOverlap) {
    const auto rest = Drop(12);
    for (const Vector3& p : rest) {
        // The floor's top is at -300 + 20; adding the radius of 45 and allowing 2 of sinking gives
        // -237.
        EXPECT_GT(p.y, -300 + 20 + 45 - 2) << "above the floor";
        EXPECT_LT(p.y, 200) << "fallen";
        EXPECT_GT(p.x, -400 + 20 + 45 - 2);
        EXPECT_LT(p.x, 400 - 20 - 45 + 2);
    }
    for (size_t i = 0; i < rest.size(); ++i)
        for (size_t k = i + 1; k < rest.size(); ++k)
            EXPECT_GT(std::hypot(rest[i].x - rest[k].x, rest[i].y - rest[k].y), 2 * 45 - 3) << i << " " << k;
}

TEST_F(Physics2DTest, TheSameDropGivesTheSameResult) {
    const auto first = Drop(12);
    const auto second = Drop(12);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Equality is exact on purpose: any dependence on leftover state or order would show in
        // the last digits.
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
    }
}

TEST_F(Physics2DTest, TheFrameLoopStepsInFixedStepsOfScaledTime) {
    auto* ball = Ball({0, 0, 0}, 20);
    Tick(0.5);
    const float y = ball->GetTransform()->GetLocalPosition().y;
    EXPECT_LT(y, -100) << "gravity pulled it down in half a second";
    engine::Physics2D::SetGravity({0, 0});
    // Without gravity the ball would still coast on its speed, so that is cleared too.
    ball->velocity = {};
    Tick(0.5);
    EXPECT_EQ(ball->GetTransform()->GetLocalPosition().y, y);
}

}  // namespace
