#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

// A small 2D physics of circles falling among static boxes, for falling
// badges and the like. Bodies move in their parent's local plane (x, y) and
// touch only bodies and walls under the same parent. The world steps in
// fixed steps of 1/60 s of scaled game time, in creation order, so the same
// inputs give the same result.
class Rigidbody2D : public Component {
public:
    Vector2 velocity;
    float angularVelocity = 0;  // degrees per second
    float gravityScale = 1;
    float mass = 1;

    // An instant change of momentum, and of angular momentum.
    void AddForceImpulse(Vector2 impulse);
    void AddTorqueImpulse(float impulse);

    // {"gravityScale", "mass"}
    void Deserialize(const nlohmann::json& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The round shape of a body.
class CircleCollider2D : public Component {
public:
    float radius = 50;
    void Deserialize(const nlohmann::json& data) override;  // {"radius"}
};

// A static wall: an axis-aligned box of `size` around its object's local position.
class BoxCollider2D : public Component {
public:
    Vector2 size{100, 100};
    void Deserialize(const nlohmann::json& data) override;  // {"size": [w, h]}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

namespace Physics2D {
constexpr float FixedStep = 1.0f / 60.0f;
// Local units per second squared, downwards.
void SetGravity(Vector2 gravity);
Vector2 Gravity();
// One fixed step of every enabled body (the frame loop calls it as scaled
// time passes; tests may call it directly).
void Step();
size_t BodyCount();
}  // namespace Physics2D

}  // namespace engine
