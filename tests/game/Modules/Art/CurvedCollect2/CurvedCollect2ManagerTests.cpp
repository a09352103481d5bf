/*
 * Plays flights through CurvedCollect2Manager on simulated time and checks when they hit, which
 * handlers run and in what order, and what remains afterwards. The fixture builds a start, a
 * target and a flying object on a canvas. The flight tests mostly take its default bucket, change
 * a few fields and start it with a helper that appends each callback's name to a shared list.
 * Ticking then moves the flight on, and the list is compared with the expected order. Further
 * tests cover the curve adjustment and a component that holds its bucket in a template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunnerHelper.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Extensions.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Instance.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Manager.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2ParametersMono.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

using engine::Vector3;

// The objects are held as raw pointers and the fixture does not delete them. The handlers added by
// Play capture the fixture itself and write into its lists.
class CurvedCollect2Test : public test::QuietFirstSceneTest {
protected:
    engine::GameObject* canvas = nullptr;
    engine::Transform* start = nullptr;
    engine::Transform* target = nullptr;
    CurvedCollect2Instance* flier = nullptr;
    // Names of the callbacks in the order they ran, mixed together from every flight the test
    // started through the helper.
    std::vector<std::string> calls;
    // Target hits in seconds since t0, so a test can compare them directly with delays and
    // durations.
    std::vector<double> hits;
    double t0 = 0;

    void SetUp() override {
        QuietFirstSceneTest::SetUp();
        canvas = engine::GameObject::CreateWithRect("Canvas");
        canvas->AddComponent<engine::Canvas>();
        start = Rect("Start", {-300, -600, 0});
        target = Rect("Target", {300, 600, 0});
        // The target lies deeper than the start, so depth can be followed.
        target->SetPosition(target->GetPosition() + Vector3{0, 0, 40});
        // The three inactive children are phase markers: each phase's action switches one of them
        // on, so a test can read from their active flags how far a flight has got.
        engine::GameObject* gift = engine::Templates::Build(nlohmann::json::parse(R"({"name": "Gift",
            "components": [{"type": "RectTransform", "sizeDelta": [120, 120]}, {"type": "Image"},
                           {"type": "CurvedCollect2Instance",
                            "preMovementStartActions": [{"object": "Pre", "active": true}],
                            "movementLateStartActions": [{"object": "Move", "active": true}],
                            "postMovementLateStartActions": [{"object": "Post", "active": true}]}],
            "children": [{"name": "Pre", "active": false}, {"name": "Move", "active": false},
                         {"name": "Post", "active": false}]})"),
                                                            canvas->GetTransform());
        flier = gift->GetComponent<CurvedCollect2Instance>();
        // Messages logged while the objects were built must not count towards a test's own log
        // checks.
        Logs().Clear();
        // Taken last in the set-up; the test that reads the hit times starts its flight before any
        // tick, so there t0 is also the moment of launch.
        t0 = engine::Clock::Time();
    }

    // Only x and y are used, since an anchored position has no depth. That is why the set-up moves
    // the target's z in a separate step.
    engine::Transform* Rect(const std::string& name, Vector3 at) {
        auto* go = engine::GameObject::CreateWithRect(name, canvas->GetTransform());
        go->GetRectTransform()->SetAnchoredPosition({at.x, at.y});
        return go->GetTransform();
    }

    // A valid flight of 0.5 s in which the object itself moves. Tests that want copies must set
    // spawnInstance as well as the count.
    CurvedCollect2Bucket Bucket() const {
        CurvedCollect2Bucket b;
        b.startingFrom = start;
        b.goingTo = target;
        b.movementObject = flier;
        b.movementDuration = 0.5f;
        return b;
    }

    // The manager fills the out bucket during its own Play call, and the handlers are added only
    // after that. This works because even a flight that fails at once reports in a later frame; a
    // callback made inside the manager's Play would be missed here. The bucket is used unchecked,
    // so it must be set for failing flights too.
    std::shared_ptr<CurvedCollect2OutBucket> Play(const CurvedCollect2Bucket& b) {
        std::shared_ptr<CurvedCollect2OutBucket> out;
        CurvedCollect2Manager::Play(b, out);
        out->OnTargetHit.push_back([this] {
            calls.push_back("hit");
            hits.push_back(engine::Clock::Time() - t0);
        });
        out->OnSingleComplete.push_back([this] { calls.push_back("single"); });
        out->OnSequenceComplete.push_back([this] { calls.push_back("sequence"); });
        out->OnForceDestroy.push_back([this] { calls.push_back("force"); });
        return out;
    }

    // The share of the way covered on one axis: from -300 to 300, a position of 150 gives 450 /
    // 600 = 0.75. The two ends must differ, which for z holds only because the target was moved
    // deeper.
    static float Fraction(float from, float to, float at) { return (at - from) / (to - from); }
    // Flying objects are children of the shared runner object, so this counts those that are still
    // there.
    size_t RunnerChildren() const { return CurvedCollectRunnerHelper::RunnerObj()->GetTransform()->ChildCount(); }
};

// Three copies 0.2 s apart: each is hit once, the whole sequence ends once,
// when the third copy ends and before the caller's own handler for it; the
// depth follows the vertical easing, not the horizontal one.
TEST_F(CurvedCollect2Test, ThreeCopiesLeaveApartHitOnceEachAndEndTheSequenceOnce) {
    CurvedCollect2Bucket b = Bucket();
    b.spawnInstance = true;
    b.spawnCount = 3;
    b.spawnDelay = 0.2f;
    b.autoDestroyOnComplete = true;
    // Vertical (and depth) easing runs ahead of the linear horizontal one.
    b.movementCurveY = engine::AnimationCurve({{0, 0, 0, 0}, {0.25f, 0.9f, 0, 0}, {1, 1, 0, 0}});
    // Read as world positions, to match those read from the copy in flight.
    const Vector3 s = start->GetPosition(), e = target->GetPosition();
    auto out = Play(b);
    ASSERT_EQ(CurvedCollect2Manager::ActiveCollections().size(), 1u);

    // By now the second copy has left at 0.2 s and the third has not, so child 0 of the runner is
    // the first copy.
    Tick(0.3);
    // The first copy is about 0.3 s into its flight of 0.5 s.
    engine::Transform* first = CurvedCollectRunnerHelper::RunnerObj()->GetTransform()->GetChild(0);
    ASSERT_NE(first, nullptr);
    const Vector3 p = first->GetPosition();
    // Shares of the way are compared rather than distances, because the three axes have different
    // lengths.
    const float fx = Fraction(s.x, e.x, p.x), fy = Fraction(s.y, e.y, p.y), fz = Fraction(s.z, e.z, p.z);
    EXPECT_GT(fx, 0.1f);
    EXPECT_LT(fx, 0.9f);
    EXPECT_NEAR(fz, fy, 1e-3f) << "the depth eases with the vertical curve";
    // At 0.3 s of 0.5 s the flight is 60 percent through. The vertical curve is then between its
    // keys at 0.9 and 1, while the horizontal one is near 0.6, so the gap is well above 0.1.
    EXPECT_GT(fy - fx, 0.1f) << "the vertical curve runs ahead of the horizontal one";
    EXPECT_TRUE(flier->GetGameObject()->ActiveSelf()) << "copies fly; the original stays";

    // This brings the time to 1.3 s. The copies leave at 0, 0.2 and 0.4 s and fly for 0.5 s, so
    // the last hit is due at 0.9 s.
    Tick(1.0);
    ASSERT_EQ(hits.size(), 3u);
    // Hits can only fall on a frame, hence the tolerances.
    EXPECT_NEAR(hits[0], 0.5, 0.04);
    EXPECT_NEAR(hits[1] - hits[0], 0.2, 0.02);
    EXPECT_NEAR(hits[2] - hits[1], 0.2, 0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"hit", "single", "hit", "single", "hit", "sequence", "single"}));
    EXPECT_EQ(out->CompletedCounts, 3);
    EXPECT_TRUE(CurvedCollect2Manager::ActiveCollections().empty());
    TickFrames(1);
    EXPECT_EQ(RunnerChildren(), 0u) << "every copy is destroyed at its end";
}

// The object itself flies once whatever the copy count says; the phases
// run their actions at their times: the pre-movement's at once, the
// movement's late ones after both delays and the pre-movement's longest curve.
TEST_F(CurvedCollect2Test, TheObjectItselfFliesThroughItsPhasesAndEndsOnce) {
    CurvedCollect2Bucket b = Bucket();
    // Ignored, because spawnInstance is not set.
    b.spawnCount = 5;
    b.preMovementEnabled = true;
    b.preMovementStartDelay = 0.1f;
    // The longer of the two pre-movement curves, 0.3 s against 0.2 s for the rotation, so this one
    // decides when the phase ends.
    b.preScaleCurve = engine::AnimationCurve({{0, 1, 0, 0}, {0.3f, 2, 0, 0}});
    b.preRotationCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.2f, 90, 0, 0}});
    // The whole timetable: pre-movement from 0.1 to 0.4 s, movement from 0.5 s, hit at 1.0 s,
    // post-movement from 1.2 to 1.4 s. The ticks below stop between these moments, so shifting one
    // value means shifting them too.
    b.movementStartDelay = 0.1f;
    b.postMovementEnabled = true;
    b.postMovementStartDelay = 0.2f;
    // The scale stays at 1 throughout; the curve is there to give the phase its length of 0.2 s.
    b.postScaleCurve = engine::AnimationCurve({{0, 1, 0, 0}, {0.2f, 1, 0, 0}});
    auto child = [this](const char* name) { return flier->GetTransform()->Find(name)->GetGameObject(); };
    Play(b);
    EXPECT_TRUE(child("Pre")->ActiveSelf()) << "the pre-movement's first actions run when the flight is built";
    // The object is moved from the canvas to the runner for its flight, so its old parent no
    // longer holds it.
    EXPECT_EQ(flier->GetTransform()->GetParent(), CurvedCollectRunnerHelper::RunnerObj()->GetTransform());

    Tick(0.45);  // the movement starts at 0.1 + 0.1 + 0.3
    EXPECT_FALSE(child("Move")->ActiveSelf());
    EXPECT_NEAR(flier->GetTransform()->GetLocalScale().x, 2, 0.05f) << "the pre-movement grew it";
    Tick(0.1);
    EXPECT_TRUE(child("Move")->ActiveSelf());
    // Now at 1.1 s: after the hit, but before the post-movement's delay has run out.
    Tick(0.55);  // hit at 1.0
    EXPECT_EQ(calls, (std::vector<std::string>{"hit"}));
    EXPECT_FALSE(child("Post")->ActiveSelf());
    Tick(0.4);  // post-movement from 1.2 for 0.2 s
    EXPECT_TRUE(child("Post")->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"hit", "sequence", "single"}))
        << "the sequence ends before the caller hears of its only object";
    // Without destruction at the end the object stays alive at the target, so its transform can
    // still be read.
    EXPECT_NEAR(flier->GetTransform()->GetPosition().x, target->GetPosition().x, 0.01f);
    Tick(1);
    EXPECT_EQ(calls.size(), 3u);
}

// A scene switch mid-flight tells the unfinished animation once and forgets
// it; nothing of it runs later, also not at the next switch.
TEST_F(CurvedCollect2Test, ASceneSwitchMidFlightForceDestroysOnceAndForgets) {
    // This flight's second copy is due at 0.4 s, so the switch at 0.2 s also catches a copy that
    // has not left yet. With the flight of the object itself there are two collections, and the
    // two "force" calls show one per collection, not one per copy.
    CurvedCollect2Bucket b = Bucket();
    b.spawnInstance = true;
    b.spawnCount = 2;
    b.spawnDelay = 0.4f;
    Play(b);
    Play(Bucket());
    Tick(0.2);
    ASSERT_EQ(CurvedCollect2Manager::ActiveCollections().size(), 2u);
    SceneHandler::LoadScene(SceneType::Menu, "test", false);
    // Checked before any tick: the handlers run inside the LoadScene call.
    EXPECT_EQ(calls, (std::vector<std::string>{"force", "force"}));
    EXPECT_TRUE(CurvedCollect2Manager::ActiveCollections().empty());
    // The frame limit keeps a load that never finishes from hanging the test.
    for (int i = 0; i < 120 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    // Longer than either flight would have needed, so a leftover timer or movement would show
    // itself in the list.
    Tick(2);
    SceneHandler::LoadScene(SceneType::Game, "test", false);
    for (int i = 0; i < 120 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"force", "force"}));
}

// A flight that cannot be made is logged and ends in the next frame, once
// the caller's handlers are in; nothing is thrown and nothing stays listed.
TEST_F(CurvedCollect2Test, AFlightThatCannotBeMadeEndsAtOnceWithAnError) {
    // spoil breaks one thing in a valid bucket, logged is a part of the expected error text, and
    // calls is the expected callback order joined by commas.
    struct Case {
        const char* name;
        void (*spoil)(CurvedCollect2Bucket&);
        const char* logged;
        const char* calls;
    };
    // With nothing to fly, only the sequence ends. Where an object or a copy exists but has no
    // place to go, each one still reports its end, and the sequence ends just before the last of
    // them: two copies give "single,sequence,single". No case reports a hit.
    const Case cases[] = {
        {"no movement object", [](CurvedCollect2Bucket& b) { b.movementObject = {}; },
         "[Curved Collect 2] Unassigned Movement Object", "sequence"},
        {"no start", [](CurvedCollect2Bucket& b) { b.startingFrom = {}; }, "Invalid collect parameters!",
         "sequence,single"},
        {"no target", [](CurvedCollect2Bucket& b) { b.goingTo = {}; }, "Invalid collect parameters!",
         "sequence,single"},
        {"no copies",
         [](CurvedCollect2Bucket& b) {
             b.spawnInstance = true;
             b.spawnCount = 0;
         },
         "spawnCount 0: nothing to fly", "sequence"},
        {"copies without a target",
         [](CurvedCollect2Bucket& b) {
             b.spawnInstance = true;
             b.spawnCount = 2;
             b.goingTo = {};
         },
         "Invalid collect parameters!", "single,sequence,single"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the previous case's calls and messages have to go first.
        calls.clear();
        Logs().Clear();
        CurvedCollect2Bucket b = Bucket();
        c.spoil(b);
        Play(b);
        Tick(0.1);
        EXPECT_TRUE(Logs().Contains(c.logged, engine::LogLevel::Error)) << Logs().AllText();
        std::string seen;
        for (const auto& call : calls) seen += (seen.empty() ? "" : ",") + call;
        EXPECT_EQ(seen, c.calls);
        EXPECT_TRUE(CurvedCollect2Manager::ActiveCollections().empty());
    }
}

TEST_F(CurvedCollect2Test, ATwoKeyCurveGetsAMiddleKeyAndFlatEnds) {
    // A spread of 0 switches the randomness off, so exact values can be checked. The line from (0,
    // 0) to (1, 2) gets its middle key at (0.5, 1) with the line's slope of 2.
    const auto straight = CurvedCollect2Extensions::GetModifiedCurve(engine::AnimationCurve::Linear(0, 0, 1, 2), 0);
    ASSERT_EQ(straight.Length(), 3u);
    EXPECT_FLOAT_EQ(straight[1].time, 0.5f);
    EXPECT_FLOAT_EQ(straight[1].value, 1.0f) << "on the straight line";
    EXPECT_FLOAT_EQ(straight[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(straight[1].outTangent, 2.0f);
    for (size_t end : {size_t{0}, size_t{2}}) {
        EXPECT_FLOAT_EQ(straight[end].inTangent, 0);
        EXPECT_FLOAT_EQ(straight[end].outTangent, 0);
    }
    // The straight line would already be at 0.02 here, outside the tolerance.
    EXPECT_NEAR(straight.Evaluate(0.01f), 0, 0.01f) << "the eased motion starts with no slope";

    // A spread moves the new middle key twice, so up to twice the multiplier.
    for (int i = 0; i < 20; ++i) {
        // The result is random, hence the repeats. With a multiplier of 0.1 the middle value may
        // end up to 0.2 away from 0.5, while the end keys keep their values.
        const auto moved = CurvedCollect2Extensions::GetModifiedCurve(engine::AnimationCurve::Linear(0, 0, 1, 1), 0.1f);
        EXPECT_LE(std::fabs(moved[1].value - 0.5f), 0.2f + 1e-6f);
        EXPECT_FLOAT_EQ(moved[0].value, 0);
        EXPECT_FLOAT_EQ(moved[2].value, 1);
    }
    Logs().Clear();
    const engine::AnimationCurve single({{0, 1, 0, 0}});
    // One key has no middle to work out, so the curve comes back unchanged with a warning.
    EXPECT_EQ(CurvedCollect2Extensions::GetModifiedCurve(single, 1), single);
    EXPECT_TRUE(Logs().Contains("Invalid curve for randomization.", engine::LogLevel::Warning));
}

TEST_F(CurvedCollect2Test, AParametersComponentPlaysItsTemplateBucket) {
    // The bucket names its objects by the names of the template's children, and they must be
    // resolved to those children for the flight to start.
    engine::GameObject* go = engine::Templates::Build(nlohmann::json::parse(R"({"name": "Flight",
        "components": [{"type": "RectTransform"},
                       {"type": "CurvedCollect2ParametersMono", "bucket": {"movementObject": "Box",
                        "startingFrom": "From", "goingTo": "To", "movementDuration": 0.3,
                        "onHitAudioType": "RewardBoostersHitToButton"}}],
        "children": [{"name": "Box", "components": [{"type": "RectTransform"}, {"type": "CurvedCollect2Instance"}]},
                     {"name": "From", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0]}]},
                     {"name": "To", "components": [{"type": "RectTransform", "anchoredPosition": [0, 500]}]}]})"),
                                                      canvas->GetTransform());
    auto* parameters = go->GetComponent<CurvedCollect2ParametersMono>();
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->bucket.onHitAudioType, AudioType::RewardBoostersHitToButton);
    // This way of playing gives the test no out bucket to attach handlers to, so the end is seen
    // from the manager's list becoming empty.
    parameters->Play();
    ASSERT_EQ(CurvedCollect2Manager::ActiveCollections().size(), 1u);
    Tick(0.5);
    EXPECT_TRUE(CurvedCollect2Manager::ActiveCollections().empty());
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << Logs().AllText();
}

}  // namespace
}  // namespace quorlin
