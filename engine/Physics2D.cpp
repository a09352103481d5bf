/*
 * Simulates circles falling among fixed boxes. Enabled bodies and walls enter lists in one shared
 * state, and the first body to be enabled also hooks the frame loop, which turns scaled time into
 * fixed steps. Each step moves copies of the positions, pushes them apart over several passes
 * while changing the velocities directly, and writes the transforms last. Collisions compare local
 * positions, so they hold only between objects with the same parent.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"

namespace engine {
namespace {
struct State {
    std::vector<Tracked<Rigidbody2D>> bodies;
    std::vector<Tracked<BoxCollider2D>> walls;
    Vector2 gravity{0, -2400};
    // Scaled seconds not yet covered by a step.
    double pending = 0;
    Event<>::Handle frame;
};
State& S() { return StaticState<State>::Get(); }

constexpr float kRestitution = 0.25f;
constexpr float kFriction = 0.2f;
constexpr int kIterations = 4;

// The frame loop runs the fixed steps that the scaled time of the frame covers.
void EnsureFrameHook() {
    State& s = S();
    // A second subscription would run the steps twice per frame.
    if (s.frame.Connected()) return;
    s.frame = Application::Phase(FramePhase::Update).Subscribe([] {
        State& st = S();
        st.pending += Clock::DeltaTime();
        // A long stall does not make the world run away: at most a quarter second per frame.
        st.pending = std::min(st.pending, 0.25);
        // What is left over waits for the next frame: 0.04 s runs two steps and carries about
        // 0.0067 s.
        while (st.pending >= Physics2D::FixedStep) {
            st.pending -= Physics2D::FixedStep;
            Physics2D::Step();
        }
    });
}

// The larger of the x and y scales counts, without its sign: radius 50 at scale (-2, 1) gives 100.
// A body with no circle gets 0; walls then never stop it, though other circles still push it.
float Radius(const Rigidbody2D& body) {
    const auto* circle = body.GetComponent<CircleCollider2D>();
    const Vector3 scale = body.GetTransform()->GetLocalScale();
    return circle ? circle->radius * std::max(std::fabs(scale.x), std::fabs(scale.y)) : 0.0f;
}

// Also drops entries whose object is gone. The rest keep their order, on which the result of a
// step depends.
template <class T>
void Remove(std::vector<Tracked<T>>& list, const T* item) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [item](const Tracked<T>& t) { return !t.Get() || t.Get() == item; }),
        list.end());
}

Vector2 Planar(Vector3 v) { return {v.x, v.y}; }

// One body's working copy for a single step; p is moved and corrected here and reaches the
// transform only at the end.
struct Body {
    Rigidbody2D* rb;
    Transform* t;
    Vector2 p;
    float r;
};

// Pushes a circle out of a box and takes away the speed into the wall.
void CollideWithBox(Body& b, const BoxCollider2D& wall) {
    const Vector2 c = Planar(wall.GetTransform()->GetLocalPosition());
    const Vector2 half = wall.size * 0.5f;
    // The box point closest to the centre; it equals the centre when that lies inside, which
    // leaves d at zero with no direction to push in.
    const Vector2 nearest{std::clamp(b.p.x, c.x - half.x, c.x + half.x), std::clamp(b.p.y, c.y - half.y, c.y + half.y)};
    Vector2 d = b.p - nearest;
    float dist = std::sqrt(d.x * d.x + d.y * d.y);
    if (dist >= b.r) return;
    Vector2 n;
    if (dist > 1e-5f) {
        n = d / dist;
    } else {
        // The centre is inside the box: out along the shallowest side.
        const float left = b.p.x - (c.x - half.x), right = (c.x + half.x) - b.p.x;
        const float down = b.p.y - (c.y - half.y), up = (c.y + half.y) - b.p.y;
        const float m = std::min({left, right, down, up});
        n = m == up ? Vector2{0, 1} : m == down ? Vector2{0, -1} : m == left ? Vector2{-1, 0} : Vector2{1, 0};
        // Negative depth makes the push below cover the way out plus the radius: radius 10 with
        // the centre 3 under the top moves up 13, so the circle rests on the surface.
        dist = -m;
    }
    b.p += n * (b.r - dist);
    Vector2& v = b.rb->velocity;
    const float vn = v.x * n.x + v.y * n.y;
    // Only a body moving into the wall is slowed, so one already bouncing away gets no second
    // bounce or friction in later passes.
    if (vn < 0) {
        // At vn = -100 this adds 125 along the normal, leaving 25 outwards.
        v -= n * ((1 + kRestitution) * vn);
        const Vector2 tangent{-n.y, n.x};
        const float vt = v.x * tangent.x + v.y * tangent.y;
        v -= tangent * (vt * kFriction);
        b.rb->angularVelocity *= 1 - kFriction;
    }
}

void CollideBodies(Body& a, Body& b) {
    Vector2 d = b.p - a.p;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    const float overlap = a.r + b.r - dist;
    if (overlap <= 0) return;
    // Circles with the same centre have no direction between them, so b is sent straight up and a
    // down.
    const Vector2 n = dist > 1e-5f ? d / dist : Vector2{0, 1};
    const float ma = std::max(a.rb->mass, 1e-3f), mb = std::max(b.rb->mass, 1e-3f);
    // Each moves by the other's share of the mass, so the lighter gives way more: masses 1 and 3
    // split the overlap 3/4 to 1/4.
    const float wa = mb / (ma + mb), wb = ma / (ma + mb);
    a.p -= n * (overlap * wa);
    b.p += n * (overlap * wb);
    const Vector2 rv = b.rb->velocity - a.rb->velocity;
    const float vn = rv.x * n.x + rv.y * n.y;
    if (vn >= 0) return;
    // Equal and opposite impulses keep the total momentum. With both masses 1 and vn = -100, j is
    // 62.5 and the pair ends up parting at 25.
    const float j = -(1 + kRestitution) * vn / (1 / ma + 1 / mb);
    a.rb->velocity -= n * (j / ma);
    b.rb->velocity += n * (j / mb);
}
}  // namespace

// The floor on the mass keeps a zero or negative one from dividing by zero or turning the push
// around.
void Rigidbody2D::AddForceImpulse(Vector2 impulse) { velocity += impulse / std::max(mass, 1e-3f); }

void Rigidbody2D::AddTorqueImpulse(float impulse) {
    // A disc's moment of inertia: m r^2 / 2, with the radius in hundreds of units.
    const float r = std::max(Radius(*this) / 100.0f, 0.1f);
    // The last factor turns radians into degrees: mass 1 and radius 50 give an inertia of 0.125,
    // so an impulse of 1 adds about 458 degrees per second.
    angularVelocity += impulse / (0.5f * std::max(mass, 1e-3f) * r * r) * (180.0f / 3.14159265f);
}

void Rigidbody2D::Deserialize(const nlohmann::json& data) {
    gravityScale = TemplateFields::Float(data, "gravityScale", gravityScale, "Rigidbody2D");
    mass = TemplateFields::Float(data, "mass", mass, "Rigidbody2D");
}

void Rigidbody2D::OnEnable() {
    EnsureFrameHook();
    S().bodies.emplace_back(this);
}

void Rigidbody2D::OnDisable() { Remove(S().bodies, this); }

void CircleCollider2D::Deserialize(const nlohmann::json& data) {
    radius = TemplateFields::Float(data, "radius", radius, "CircleCollider2D");
}

void BoxCollider2D::Deserialize(const nlohmann::json& data) {
    const auto it = data.find("size");
    // Anything but an array of exactly two numbers leaves the size as it was.
    if (it != data.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void BoxCollider2D::OnEnable() { S().walls.emplace_back(this); }
void BoxCollider2D::OnDisable() { Remove(S().walls, this); }

namespace Physics2D {
void SetGravity(Vector2 gravity) { S().gravity = gravity; }
Vector2 Gravity() { return S().gravity; }
size_t BodyCount() { return S().bodies.size(); }

void Step() {
    State& s = S();
    std::vector<Body> bodies;
    for (const auto& tracked : s.bodies) {
        Rigidbody2D* rb = tracked.Get();
        if (!rb) continue;
        Transform* t = rb->GetTransform();
        // Velocity changes before position, so the move below already uses it: under the default
        // gravity a body at rest reaches -40 and drops about 0.67 units in its first step.
        rb->velocity += s.gravity * (rb->gravityScale * FixedStep);
        bodies.push_back({rb, t, Planar(t->GetLocalPosition()) + rb->velocity * FixedStep, Radius(*rb)});
    }
    // Pushing a circle out of one neighbour can press it into another; repeated passes let a pile
    // settle.
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Starting after i handles each pair once per pass.
            for (size_t k = i + 1; k < bodies.size(); ++k)
                if (bodies[i].t->GetParent() == bodies[k].t->GetParent()) CollideBodies(bodies[i], bodies[k]);
            for (const auto& wall : s.walls)
                if (const BoxCollider2D* w = wall.Get();
                    w && w->GetTransform()->GetParent() == bodies[i].t->GetParent())
                    CollideWithBox(bodies[i], *w);
        }
    }
    for (Body& b : bodies) {
        const Vector3 old = b.t->GetLocalPosition();
        // Depth is not simulated, so z keeps its old value.
        b.t->SetLocalPosition({b.p.x, b.p.y, old.z});
        Vector3 euler = b.t->GetLocalEulerAngles();
        euler.z += b.rb->angularVelocity * FixedStep;
        // Spin fades by half a percent per step, to about 74% after 60 steps.
        b.rb->angularVelocity *= 0.995f;
        b.t->SetLocalEulerAngles(euler);
    }
}
}  // namespace Physics2D

}  // namespace engine
