/*
 * Runs the animation and particle components on real game objects, driven by the fixture's clock.
 * Controllers are written as JSON below a temporary resource root, and the Screen template refers
 * to them by a path relative to that root, so the root must be set before a template is
 * instantiated. A clip event travels from the animator to handlers subscribed for its function
 * name on the same object. Ticked durations are chosen to land clearly before or after a clip's
 * end or an event, so the checks do not hang on one exact frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Animation.h"
#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::AnimationEvent;
using engine::Animator;
using engine::GameObject;

// A screen-like controller: "Appear" plays, then calls OnAppearComplete at its end.
const char* kScreenController = R"({
  "defaultState": "Hidden",
  "clips": [{"name": "Appear", "length": 0.5, "events": [{"time": 0.5, "function": "OnAppearComplete"}]},
            {"name": "Idle", "length": 1, "loop": true}],
  "states": [{"name": "Hidden", "transitions": [{"to": "Appear", "trigger": "Show"}]},
             {"name": "Appear", "transitions": [{"to": "Idle", "exitTime": 1}]},
             {"name": "Idle"},
             {"name": "Gone"}]
})";

// What a screen does with its animator: waits for the end of "Appear".
class ScreenLike : public engine::Component {
public:
    // Holds one scaled clock time per finished Appear, so its size tells how often the event
    // arrived.
    std::vector<double> completions;
    bool destroyOnComplete = false;

protected:
    // Subscribes for this object only, which lets several screens share the function name. The
    // handler captures this, so the subscription is held in _subs as a member of the component.
    void Awake() override {
        _subs.Add(
            engine::AnimationEvents::Subscribe(GetGameObject(), "OnAppearComplete", [this](const AnimationEvent&) {
                completions.push_back(engine::Clock::Time());
                // Destroying the object here also destroys this component while its handler is
                // running, so no member may be touched after this call; the time is recorded
                // first.
                if (destroyOnComplete) GameObject::DestroyImmediate(GetGameObject());
            }));
    }

private:
    engine::Subscriptions _subs;
};

class AnimationComponents : public quorlin::test::AppFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because DataDir is used right after it; TearDown goes the
        // other way and clears the resource root before the base cleans up.
        AppFixture::SetUp();
        _root = DataDir() / "resources";
        std::filesystem::create_directories(_root / "Animators");
        std::ofstream(_root / "Animators" / "Screen.json") << kScreenController;
        std::ofstream(_root / "Screen.json") << R"({"name": "Screen", "components": [
            {"type": "Animator", "controller": "Animators/Screen", "updateMode": "UnscaledTime"}]})";
        engine::Resources::SetRoot(_root);
    }
    void TearDown() override {
        engine::Resources::SetRoot({});
        AppFixture::TearDown();
    }
    std::filesystem::path _root;
};

TEST_F(AnimationComponents, ATriggerPlaysAppearAndItsEventReachesTheObjectsHandler) {
    GameObject* screen = engine::Templates::Instantiate("Screen");
    auto* animator = screen->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetControllerPath(), "Animators/Screen");
    auto* behaviour = screen->AddComponent<ScreenLike>();
    EXPECT_EQ(animator->GetCurrentStateName(), "Hidden");

    // Unscaled: the screen animates while the game stands still.
    engine::Clock::SetTimeScale(0);
    const double start = engine::Clock::UnscaledTime();
    // The trigger only marks the transition as wanted. The state changes in the next update, hence
    // the single frame before Appear is checked.
    animator->SetTrigger("Show");
    TickFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Appear");
    EXPECT_FLOAT_EQ(animator->GetClipLength("Appear"), 0.5f);
    // One frame plus 0.45 s stays short of the event at 0.5 s; the next 0.1 s carries the clip
    // past it.
    Tick(0.45);
    EXPECT_TRUE(behaviour->completions.empty());
    Tick(0.1);
    ASSERT_EQ(behaviour->completions.size(), 1u);
    // The exit-time transition needs a little more time after the clip's end before Idle is
    // current.
    Tick(0.05);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_LT(engine::Clock::UnscaledTime() - start, 0.75);
    // A reverse search limited to position 0 is a prefix test: the description must begin with
    // this text.
    EXPECT_EQ(animator->Describe().rfind("animator Idle", 0), 0u);
}

TEST_F(AnimationComponents, CrossFadeReachesTheTargetAndStateExitsAreReported) {
    GameObject* screen = engine::Templates::Instantiate("Screen");
    auto* animator = screen->GetComponent<Animator>();
    std::vector<std::string> exits;
    auto h = animator->OnStateExit().Subscribe([&](const std::string& s) { exits.push_back(s); });
    animator->CrossFade("Idle", 0.2f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextStateName(), "Idle");
    // Halfway through the 0.2 s fade the source state is still the current one. Another 0.15 s
    // makes 0.25 s in all, past the end of the fade.
    Tick(0.1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hidden");
    Tick(0.15);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // The fade reports a single exit, for the state it left; Idle is only entered.
    EXPECT_EQ(exits, std::vector<std::string>{"Hidden"});

    // An object that becomes active again starts over in its default state.
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hidden");

    // Unknown names are ignored with a warning and leave the current state as it was.
    animator->Play("Missing");
    animator->SetTrigger("Missing");
    EXPECT_EQ(animator->GetCurrentStateName(), "Hidden");
    EXPECT_TRUE(Logs().Contains("no state \"Missing\"", engine::LogLevel::Warning));
    EXPECT_TRUE(Logs().Contains("no parameter \"Missing\"", engine::LogLevel::Warning));
}

TEST_F(AnimationComponents, EventsWithoutReceiversAreLoggedAndAHandlerMayDestroyItsObject) {
    // This screen gets no ScreenLike, so its event finds no handler and produces the warning
    // checked at the end.
    GameObject* lonely = engine::Templates::Instantiate("Screen");
    lonely->GetComponent<Animator>()->Play("Appear");
    GameObject* doomed = engine::Templates::Instantiate("Screen");
    doomed->AddComponent<ScreenLike>()->destroyOnComplete = true;
    doomed->GetComponent<Animator>()->Play("Appear");
    // Tracks the object without keeping it alive, so the raw pointer need not be used after the
    // tick that destroys it.
    const engine::Tracked<GameObject> watch(doomed);
    Tick(0.6);
    EXPECT_FALSE(watch.Alive());
    EXPECT_TRUE(Logs().Contains("\"OnAppearComplete\" on \"Screen\" has no receiver", engine::LogLevel::Warning));
}

TEST_F(AnimationComponents, LegacyClipPlayerPlaysStopsAndRewinds) {
    GameObject* go = GameObject::Create("Badge");
    auto* anim = go->AddComponent<engine::Animation>();
    anim->Deserialize(nlohmann::json::parse(R"({"clip": "Pop", "playAutomatically": false,
        "clips": [{"name": "Pop", "length": 0.3}, {"name": "Spin", "length": 0.5, "loop": true}]})"));
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(anim->GetClipLength("Spin"), 0.5f);
    // Without a name, Play uses the default clip, here Pop.
    EXPECT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("Pop"));
    Tick(0.2);
    // Rewind sets the time back to the start but does not stop playback. Without it the second 0.2
    // s would reach 0.4 s, beyond the 0.3 s clip.
    anim->Rewind();
    Tick(0.2);
    EXPECT_TRUE(anim->IsPlaying());  // rewound: 0.2 s into a 0.3 s clip
    Tick(0.15);
    EXPECT_FALSE(anim->IsPlaying());
    anim->Play("Spin");
    // Two seconds are four rounds of the 0.5 s loop, so only an explicit stop can end it.
    Tick(2);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    // Stopping by name affects that clip alone; Spin is playing, so this changes nothing.
    anim->Stop("Pop");
    EXPECT_TRUE(anim->IsPlaying());
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->Play("Nothing"));
    EXPECT_TRUE(Logs().Contains("no clip \"Nothing\"", engine::LogLevel::Warning));
}

TEST_F(AnimationComponents, ParticlesEmitFadeAndFollowTheirParent) {
    GameObject* parent = GameObject::Create("Burst");
    auto* outer = parent->AddComponent<engine::ParticleSystem>();
    GameObject* child = GameObject::Create("Sparks", parent->GetTransform());
    auto* inner = child->AddComponent<engine::ParticleSystem>();
    for (auto* p : {outer, inner}) {
        p->Deserialize(nlohmann::json::parse(
            R"({"playOnAwake": false, "loop": false, "duration": 1, "emissionRate": 20, "startLifetime": 0.5})"));
    }
    // Both are stopped by hand, so the test begins at rest whatever state AddComponent left them
    // in before the settings were read.
    outer->Stop();
    inner->Stop();
    EXPECT_FALSE(outer->IsPlaying());
    // Play on the parent also starts the child system, though only outer is called.
    outer->Play();
    EXPECT_TRUE(inner->IsPlaying());
    Tick(0.5);
    // 20 particles a second for 0.5 s make 10, and with a lifetime of 0.5 s hardly one has
    // expired; the tolerance covers the particle at either edge.
    EXPECT_NEAR(static_cast<double>(outer->GetParticleCount()), 10, 1);
    Tick(0.6);
    EXPECT_FALSE(outer->IsEmitting());  // one-second burst
    EXPECT_TRUE(outer->IsPlaying());    // the last particles still live
    // This brings the total to 1.6 s. The last particle is born by 1 s and lives 0.5 s, so all are
    // gone after 1.5 s and the system stops by itself.
    Tick(0.5);
    EXPECT_FALSE(outer->IsPlaying());
    EXPECT_EQ(outer->GetParticleCount(), 0u);

    inner->SetLoop(true);
    inner->Play(false);
    Tick(0.3);
    EXPECT_GT(inner->GetParticleCount(), 0u);
    // The second argument removes living particles at once: the count is 0 without another frame.
    inner->Stop(false, true);
    EXPECT_EQ(inner->GetParticleCount(), 0u);
    EXPECT_FALSE(inner->IsPlaying());
    // A negative rate is clamped to zero instead of being stored.
    inner->SetEmissionRate(-5);
    EXPECT_FLOAT_EQ(inner->GetEmissionRate(), 0);
}

}  // namespace
