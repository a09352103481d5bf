/*
 * Times the engine's frame tick on a scene built once per run, before the timed loop. Pieces under
 * one board get renderers, and the first hundred also get animators and endless tweens, so the
 * load stays the same however many iterations run. One untimed tick starts everything, then the
 * loop does nothing but tick. The checks afterwards turn the result into an error if tweens ended
 * or nothing moved, so a scene that stood still is not reported as a fast frame.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Statics.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"

namespace {

// A busy level scene: 500 active objects (a board of tiles, seats and
// passengers, each drawn by a mesh renderer; the 100 passengers animate),
// and 200 running tweens (walks of 4 moves and turns in sequences, and
// looping moves, scales and turns), one frame of 1/60 s per iteration.
void BM_FrameWith500ObjectsAnd200Tweens(benchmark::State& state) {
    // The benchmark library may call this function several times with growing iteration counts, so
    // each call starts from reset engine state.
    engine::Statics::ResetAll();
    engine::Log::SetEchoToStderr(false);
    engine::Clock::UseManual(1767614400);
    auto controller = engine::AnimatorController::Parse(nlohmann::json::parse(R"({
        "clips": [{"name": "Idle", "length": 1, "loop": true, "events": []},
                  {"name": "Walk", "length": 0.4, "loop": true}],
        "states": [{"name": "Idle", "transitions": [{"to": "Walk", "trigger": "Walk", "duration": 0.1}]},
                   {"name": "Walk", "transitions": [{"to": "Idle", "trigger": "Stop", "duration": 0.1}]}]})"),
                                                        "Bench");
    engine::GameObject* board = engine::GameObject::Create("Board");
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < 499; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Piece" + std::to_string(i), board->GetTransform());
        // Integer division gives rows of 20: piece 45 lands at x 5, y 2.
        go->GetTransform()->SetLocalPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
        go->AddComponent<engine::MeshRenderer>()->SetShape(i < 100 ? "Person" : "Box");
        if (i < 100) {
            auto* animator = go->AddComponent<engine::Animator>();
            animator->SetController(controller);
            // Even-numbered passengers walk and odd ones stay idle, so 50 of each are animated.
            if (i % 2 == 0) animator->SetTrigger("Walk");
        }
        movers.push_back(go->GetTransform());
    }
    int tweens = 0;
    // 25 endless walks of four steps each: 125 tweens counting the sequences.
    for (int i = 0; i < 25; ++i) {
        engine::Transform* t = movers[static_cast<size_t>(i)];
        const engine::Vector3 p = t->GetLocalPosition();
        auto walk = engine::Tweens::NewSequence();
        // Both moves take their target from the starting point p, not from the previous step:
        // piece 0 goes from (0,0) to (1,0), then to (1,1). One pass lasts 0.6 s, or 36 frames.
        walk.Append(engine::Tweens::LocalMove(t, p + engine::Vector3{1, 0, 0}, 0.2f));
        walk.Append(engine::Tweens::LocalRotate(t, {0, 0, 90}, 0.1f));
        walk.Append(engine::Tweens::LocalMove(t, p + engine::Vector3{1, 1, 0}, 0.2f));
        walk.Append(engine::Tweens::LocalRotate(t, {0, 0, 0}, 0.1f));
        walk.SetLoops(-1, engine::LoopType::Yoyo);
        // Four steps plus the sequence that holds them.
        tweens += 5;
    }
    // 75 looping tweens on other objects.
    for (int i = 25; i < 100; ++i) {
        engine::Transform* t = movers[static_cast<size_t>(i)];
        engine::Tween tween = (i % 3 == 0)   ? engine::Tweens::Scale(t, 1.2f, 0.5f)
                              : (i % 3 == 1) ? engine::Tweens::LocalMoveY(t, 3, 0.7f)
                                             : engine::Tweens::LocalRotate(t, {0, 0, 180}, 0.9f);
        tween.SetLoops(-1, engine::LoopType::Yoyo);
        ++tweens;
    }
    state.counters["objects"] = static_cast<double>(engine::GameObject::LiveObjectCount());
    state.counters["tweens"] = tweens;
    engine::Application::Tick(1.0 / 60);  // starts every tween and component
    const engine::Vector3 before = movers[25]->GetLocalPosition();
    for (auto _ : state) engine::Application::Tick(1.0 / 60);
    // The 25 sequences and 75 single tweens make 100; the steps inside a sequence are not expected
    // in this count, unlike in the "tweens" counter, which reaches 200.
    if (engine::Tweens::ActiveCount() != 100) state.SkipWithError("tweens ended during the benchmark");
    // Piece 25 is compared because 25 % 3 is 1, which gives it the vertical move, from y 1 towards
    // 3; a scaled or turned piece would keep its position.
    if (movers[25]->GetLocalPosition() == before && state.iterations() > 1)
        state.SkipWithError("the tweens did not move anything");
    state.counters["walking"] = movers[0]->GetComponent<engine::Animator>()->IsInState("Walk") ? 1 : 0;
    engine::Statics::ResetAll();
}
BENCHMARK(BM_FrameWith500ObjectsAnd200Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
