/*
 * Checks flights of UI objects from a start to a target: their path, timing, size, callbacks and
 * early endings. A record is configured through chained setters and started with Play; it then
 * moves the start object itself or makes copies one cooldown apart under a shared runner object. A
 * record owes one single-complete call per expected object and one sequence-complete call, whether
 * the flights land, are killed, lose an end point or are cut off by a scene switch. Tests log the
 * callbacks in one list and step time in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectExtensions.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunnerHelper.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

using engine::Vector2;
using engine::Vector3;

class CurvedCollectTest : public test::QuietFirstSceneTest {
protected:
    engine::GameObject* canvas = nullptr;
    engine::RectTransform* start = nullptr;
    engine::RectTransform* target = nullptr;
    std::vector<std::string> calls;
    // Clock reading at the end of SetUp; Now subtracts it, so the times in the tests count from
    // there.
    double t0 = 0;

    void SetUp() override {
        QuietFirstSceneTest::SetUp();
        canvas = engine::GameObject::CreateWithRect("Canvas");
        canvas->AddComponent<engine::Canvas>();
        start = MakeRect("Start", {-300, -600});
        target = MakeRect("Target", {300, 600});
        t0 = engine::Clock::Time();
    }

    // Positions are relative to the canvas, and the 80 x 80 size is what the size test scales
    // from.
    engine::RectTransform* MakeRect(const std::string& name, Vector2 at) {
        auto* go = engine::GameObject::CreateWithRect(name, canvas->GetTransform());
        auto* rect = go->GetRectTransform();
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta({80, 80});
        return rect;
    }

    double Now() const { return engine::Clock::Time() - t0; }

    // Records every callback of the record with the time it ran.
    void Record(CurvedCollectData& data) {
        // The setters add handlers instead of replacing them, so a test can set handlers of its
        // own before or after this call and both run.
        data.SetOnSingleCreate([this](engine::GameObject*) { calls.push_back("create"); })
            .SetOnSingleMoveStart([this](engine::GameObject*) { calls.push_back("move"); })
            .SetOnFirstMoveStart([this](engine::GameObject*) { calls.push_back("first"); })
            .SetOnSingleComplete([this] { calls.push_back("single@" + Stamp()); })
            .SetOnSequenceComplete([this] { calls.push_back("sequence@" + Stamp()); });
    }
    // The arrival time rounded to a tenth of a second.
    std::string Stamp() const { return std::to_string(static_cast<int>(Now() * 10 + 0.5)); }

    // Compares the start of an entry only, so "single" finds "single@5" whatever its time stamp.
    size_t CountOf(const std::string& prefix) const {
        return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
};

TEST_F(CurvedCollectTest, ANewRecordFliesTheStartObjectInAStraightLineAndEndsAfterItsTime) {
    auto data = CurvedCollect::NewCollect(start, target, 0.5f);
    Record(*data);
    const Vector3 from = start->GetPosition(), to = target->GetPosition();
    data->Play();
    // The create callback runs inside Play, before any frame; the move callbacks wait for the
    // first frames.
    EXPECT_EQ(calls, (std::vector<std::string>{"create"}));
    // The start object itself now flies under the runner.
    EXPECT_EQ(start->GetParent(), CurvedCollectRunnerHelper::RunnerObj()->GetTransform());

    // 15 frames are 0.25 s, half of the 0.5 s flight; the range from 0.3 to 0.7 leaves room for
    // the speed curve.
    TickFrames(15);
    const Vector3 mid = start->GetPosition();
    // On the line from start to target: a linear curve moves x and y together.
    const float along = (mid.x - from.x) / (to.x - from.x);
    EXPECT_GT(along, 0.3f);
    EXPECT_LT(along, 0.7f);
    EXPECT_NEAR((mid.y - from.y) / (to.y - from.y), along, 0.02f);
    EXPECT_EQ(CountOf("single"), 0u);

    // 29 frames in total are 0.483 s, just short of the 0.5 s the flight must take.
    TickFrames(14);
    EXPECT_EQ(CountOf("single"), 0u) << "arrived early at " << Now();
    TickFrames(1);  // 30 frames of 1/60 s
    EXPECT_EQ(calls, (std::vector<std::string>{"create", "move", "first", "single@5", "sequence@5"}));
    EXPECT_NEAR(start->GetPosition().x, to.x, 0.5f);
    EXPECT_NEAR(start->GetPosition().y, to.y, 0.5f);
}

TEST_F(CurvedCollectTest, CopiesLeaveOneCooldownApartAndTheLastIndexEndsTheSequence) {
    auto data = CurvedCollect::NewCollect(start, target, 0.5f);
    // A cooldown of 0.2 s and a count of 3: copies are due at 0, 0.2 and 0.4 s and are destroyed
    // when they land.
    data->SetMultipleMove(PrefabReference("Collect/FlyingCoin"), 0.2f, 3).SetDestroyOnComplete(true);
    Record(*data);
    std::vector<double> created;
    data->SetOnSingleCreate([&](engine::GameObject* o) {
        created.push_back(Now());
        EXPECT_EQ(o->GetTransform()->GetParent(), CurvedCollectRunnerHelper::RunnerObj()->GetTransform());
    });
    data->Play();
    Tick(1.2);
    ASSERT_EQ(created.size(), 3u);
    EXPECT_NEAR(created[0], 0.0, 1e-9);
    // Copies are made on frames, so one may come up to a frame after its due time; the first is
    // made in Play itself and is exact.
    EXPECT_NEAR(created[1], 0.2, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(created[2], 0.4, 1.0 / 60 + 1e-6);
    std::vector<std::string> arrivals;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(arrivals),
                 [](const std::string& c) { return c.find('@') != std::string::npos; });
    // Creation plus 0.5 s of flight gives 0.5, 0.7 and 0.9 s, stamped in tenths. The sequence ends
    // with the last copy, after that copy's own callback.
    EXPECT_EQ(arrivals, (std::vector<std::string>{"single@5", "single@7", "single@9", "sequence@9"}));
    EXPECT_EQ(data->RemainingCount(), 0);
    EXPECT_TRUE(CurvedCollectRunnerHelper::RunnerObj()->GetTransform()->Children().empty())
        << "arrived copies are destroyed";
    EXPECT_FALSE(data->IsRunning());
}

TEST_F(CurvedCollectTest, ACountOfZeroRunsNoCallbackAtAll) {
    auto data = CurvedCollect::NewCollect(start, target, 0.5f);
    data->SetMultipleMove(PrefabReference("Collect/FlyingCoin"), 0.1f, 0);
    Record(*data);
    data->Play();
    Tick(1);
    // Not even the sequence callback runs, so a caller must not wait for it when there is nothing
    // to fly.
    EXPECT_TRUE(calls.empty());
}

// The screen's pattern: coins granted delayed, one step released per landing.
TEST_F(CurvedCollectTest, KillMidFlightReleasesEveryIconExactlyOnce) {
    InventoryHelper::AddInventoryItem(InventoryItemType::Currency1, 50, "level", "", true);
    // Read without the delayed coins, so the 50 just granted are missing here and show up after
    // five releases of 10.
    const int before = InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true);
    auto data = CurvedCollect::NewCollect(start, target, 0.5f);
    data->SetMultipleMove(PrefabReference("Collect/FlyingCoin"), 0.1f, 5)
        .SetDestroyOnComplete(true)
        .SetOnSingleComplete([] { InventoryHelper::ReduceDelayed(InventoryItemType::Currency1, 10); });
    Record(*data);
    data->Play();
    // With a cooldown of 0.1 s the copies at 0, 0.1 and 0.2 exist, while those due at 0.3 and 0.4
    // do not.
    Tick(0.25);  // three copies in the air, two not yet made
    ASSERT_EQ(CountOf("create"), 3u);
    ASSERT_EQ(CountOf("single"), 0u);

    data->Kill();
    // Kill releases inside the call: three for the copies in the air and two for those not made.
    // Without the last two, 20 of the coins would stay delayed.
    EXPECT_EQ(CountOf("single"), 5u);
    EXPECT_EQ(CountOf("sequence"), 1u);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), before + 50);

    Tick(1.5);
    // The flights have ended by now, and a second Kill must not release any coins again.
    data->Kill();
    EXPECT_EQ(CountOf("create"), 3u) << "no copy is made after Kill";
    EXPECT_EQ(CountOf("single"), 5u) << "the copies in flight land without releasing again";
    EXPECT_EQ(CountOf("sequence"), 1u);
    EXPECT_TRUE(CurvedCollectRunnerHelper::RunnerObj()->GetTransform()->Children().empty())
        << "the copies in flight still finish their flight";
}

TEST_F(CurvedCollectTest, KillOfARecordNeverPlayedReleasesTheExpectedCount) {
    auto data = CurvedCollect::NewCollect(start, target, 0.5f);
    data->SetMultipleMove(PrefabReference("Collect/FlyingCoin"), 0.1f, 4);
    int singles = 0, sequences = 0;
    // Pushed straight onto the list, so no handler lowers the remaining count; Kill must still
    // stop after four calls instead of waiting for that count to reach zero.
    data->_onSingleComplete.push_back([&] { ++singles; });  // without the count-down handler
    data->SetOnSequenceComplete([&] { ++sequences; });
    data->Kill();
    data->Kill();
    EXPECT_EQ(singles, 4);
    EXPECT_EQ(sequences, 1);
}

TEST_F(CurvedCollectTest, ALostStartObjectEndsTheSequenceForTheCopiesNotMade) {
    auto data = CurvedCollect::NewCollect(start, target, 0.3f);
    data->SetMultipleMove(PrefabReference("Collect/FlyingCoin"), 0.2f, 4);
    Record(*data);
    data->Play();
    Tick(0.1);
    // Destroyed at 0.1 s, between the first copy and the second one due at 0.2 s, which is when
    // the loss is noticed.
    engine::GameObject::Destroy(start->GetGameObject());
    Tick(1);
    EXPECT_TRUE(Logs().Contains("Start object is inactive, Curved Collect is cancelled", engine::LogLevel::Error));
    EXPECT_EQ(CountOf("create"), 1u);
    // One call comes from the copy that still lands and three from the copies that were not made.
    EXPECT_EQ(CountOf("single"), 4u);
    EXPECT_EQ(CountOf("sequence"), 1u);
}

TEST_F(CurvedCollectTest, AMissingTargetSettlesEveryObjectAtOnce) {
    auto data = CurvedCollect::NewCollect(start, nullptr, 0.3f);
    data->SetMultipleMove(PrefabReference("Collect/FlyingCoin"), 0.2f, 3);
    Record(*data);
    data->Play();
    EXPECT_TRUE(Logs().Contains("Target object is missing", engine::LogLevel::Error));
    // Everything is settled inside Play at time 0, without a create call, so a caller waiting for
    // the landings is not left hanging.
    EXPECT_EQ(calls, (std::vector<std::string>{"single@0", "single@0", "single@0", "sequence@0"}));
    Tick(1);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(CurvedCollectTest, ASceneSwitchEndsTheFlightsItInterrupts) {
    auto data = CurvedCollect::NewCollect(start, target, 1.0f);
    data->SetMultipleMove(PrefabReference("Collect/FlyingCoin"), 0.3f, 4).SetDestroyOnComplete(true);
    Record(*data);
    data->Play();
    // Copies leave 0.3 s apart and fly for 1 s, so at 0.4 s two are in the air and none has
    // landed.
    Tick(0.4);
    ASSERT_EQ(CountOf("single"), 0u);
    SceneHandler::LoadScene(SceneType::Menu, "test", false);
    EXPECT_EQ(CountOf("single"), 4u) << "released at the unload, before the old scene goes";
    EXPECT_EQ(CountOf("sequence"), 1u);
    // The load runs over several frames; the limit of 120 keeps a stuck load from hanging the
    // test.
    for (int i = 0; i < 120 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    Tick(2);
    // Neither the interrupted flights nor the two copies not yet made may call back once the new
    // scene is there.
    EXPECT_EQ(CountOf("single"), 4u);
    EXPECT_EQ(CountOf("create"), 2u);
    EXPECT_FALSE(data->IsRunning());
}

TEST_F(CurvedCollectTest, ZeroTimesAndSpeedsAreClampedInsteadOfDividedBy) {
    struct Case {
        const char* name;
        float inTime;
        // True takes inTime as the duration; false works it out from the velocity and clamps it to
        // the 0.1 to 0.7 s set below.
        bool constantTime;
        float velocity;
        engine::AnimationCurve speed;
        // An upper limit with some slack: at zero velocity the flight takes the 0.7 s maximum,
        // which must stay within 0.8.
        double maxSeconds;
    };
    const std::vector<Case> cases{
        {"zero duration", 0, true, 0, engine::AnimationCurve::Constant(0, 1, 1), 0.1},
        {"zero velocity takes the maximum time", 0, false, 0, engine::AnimationCurve::Constant(0, 1, 1), 0.8},
        {"zero speed curve", 0.3f, true, 0, engine::AnimationCurve::Constant(0, 1, 0), 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* from = MakeRect("From", {0, 0});
        auto data = CurvedCollect::NewCollect(from, target, c.inTime);
        data->SetVelocity(c.constantTime, c.velocity, 0.1f, 0.7f).SetSpeedCurve(c.speed);
        bool arrived = false;
        double at = 0;
        data->SetOnSequenceComplete([&] {
            arrived = true;
            at = Now();
        });
        const double begin = Now();
        data->Play();
        // A division by zero could give a flight that does not end, so waiting stops after 120
        // frames and the assertion below fails.
        for (int i = 0; i < 120 && !arrived; ++i) TickFrames(1);
        ASSERT_TRUE(arrived);
        EXPECT_LE(at - begin, c.maxSeconds);
        EXPECT_NEAR(from->GetPosition().x, target->GetPosition().x, 0.5f);
    }
}

TEST_F(CurvedCollectTest, VelocityModeRescalesOnlyTheVerticalDistance) {
    // Without a camera the canvas is laid out in screen pixels (1080 x 1920).
    struct Case {
        Vector2 to;
        double seconds;
    };
    // 540 px across at 1080 per second take 0.5 s. 100 px up count as 140 and would take 0.13 s,
    // so the minimum of 0.25 s applies.
    for (const Case& c : {Case{{540, 0}, 0.5}, Case{{0, 960}, 1.0}, Case{{0, 100}, 0.25}}) {
        auto* from = MakeRect("From", {0, 0});
        auto* to = MakeRect("To", c.to);
        auto data = CurvedCollect::NewCollect(from, to, 0);
        // 960 px up count as 960 x 2688 / 1920 = 1344 reference pixels.
        data->SetVelocity(false, 1080, 0.25f, 2.0f);
        // Negative means not arrived; the frame loop below runs until this changes.
        double at = -1;
        data->SetOnSequenceComplete([&] { at = Now(); });
        const double begin = Now();
        data->Play();
        for (int i = 0; i < 200 && at < 0; ++i) TickFrames(1);
        if (c.to.y == 960) {
            // 1344 / 1080 is about 1.244 s, against 0.889 s if the height were not rescaled. One
            // frame of tolerance covers landing on a frame.
            EXPECT_NEAR(at - begin, 1344.0 / 1080.0, 1.0 / 60 + 1e-6);
        } else {
            EXPECT_NEAR(at - begin, c.seconds, 1.0 / 60 + 1e-6);
        }
    }
}

TEST_F(CurvedCollectTest, AnOvershootingCurveRisesAboveTheTargetAndComesBack) {
    auto data = CurvedCollect::NewCollect(start, target, 0.5f);
    // At half time the curve stands at 1.6 of the way. The rise is 1200, so the object peaks about
    // 720 above the target before it comes back to 1.
    data->SetMovementCurve(engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.6f, 0, 0}, {1, 1, 0, 0}}));
    float highest = -1e9f;
    data->Play();
    // 40 frames are 0.67 s, enough for the 0.5 s flight to reach its peak and settle.
    for (int i = 0; i < 40; ++i) {
        TickFrames(1);
        highest = std::max(highest, start->GetPosition().y);
    }
    EXPECT_GT(highest, target->GetPosition().y + 100);
    EXPECT_NEAR(start->GetPosition().y, target->GetPosition().y, 0.5f);
}

TEST_F(CurvedCollectTest, TheSizeFollowsItsCurveTypeOnTheWay) {
    target->SetSizeDelta({200, 200});
    struct Case {
        SizeCurveType type;
        Vector2 end;
    };
    // The curve is a flat 0.5, but it shows only with Independent, where 80 becomes 40; the other
    // two types arrive at the start's 80 and the target's 200.
    for (const Case& c : {Case{SizeCurveType::StaticStart, {80, 80}}, Case{SizeCurveType::StaticTarget, {200, 200}},
                          Case{SizeCurveType::Independent, {40, 40}}}) {
        auto* from = MakeRect("From", {0, 0});
        auto data = CurvedCollect::NewCollect(from, target, 0.4f);
        data->SetSizeCurve(engine::AnimationCurve::Constant(0, 1, 0.5f), c.type);
        data->Play();
        // Measured 0.01 s before landing, when the size has all but reached its end value; the
        // later tick finishes the flight before the next case.
        Tick(0.39);
        EXPECT_NEAR(from->GetSizeDelta().x, c.end.x, 2.0f) << static_cast<int>(c.type);
        Tick(0.2);
    }
}

TEST_F(CurvedCollectTest, ABurstMovesToTheRingFirstAndMoveStartCountsFromCreation) {
    // The lower and upper bounds of radius, duration and angle below are equal, so the burst has
    // one outcome: 100 units at 90 degrees, reached in 0.3 s.
    engine::Random::Seed(7);
    auto data = CurvedCollect::NewCollect(start, target, 0.5f);
    data->SetMultipleMove(PrefabReference("Collect/FlyingCoin"), 0, 1)
        .SetSpawnSpawnAnimation(true)
        .SetSpawnAnimationDurations(100, 100, 0.3f, 0.3f)
        .SetSpawnAnimationAngle(90, 90)
        .SetSpawnDelay(0.1f, 0);
    engine::GameObject* coin = nullptr;
    double moveStart = -1, arrival = -1;
    data->SetOnSingleCreate([&](engine::GameObject* o) { coin = o; })
        .SetOnSingleMoveStart([&](engine::GameObject*) { moveStart = Now(); })
        .SetOnSequenceComplete([&] { arrival = Now(); });
    data->Play();
    Tick(0.3);
    ASSERT_NE(coin, nullptr);
    // Straight up from the start by the ring's radius.
    EXPECT_NEAR(coin->GetTransform()->GetPosition().x, start->GetPosition().x, 1.0f);
    EXPECT_NEAR(coin->GetTransform()->GetPosition().y, start->GetPosition().y + 100, 1.0f);
    // The callback comes 0.1 s after creation, while the burst is still running, so it does not
    // mark the moment the coin leaves the ring.
    EXPECT_NEAR(moveStart, 0.1, 1.0 / 60 + 1e-6);
    Tick(1);
    // For the arrival the stages add up: 0.3 s burst, 0.1 s delay and 0.5 s flight make 0.9 s,
    // with two frames of tolerance.
    EXPECT_NEAR(arrival, 0.3 + 0.1 + 0.5, 2.0 / 60 + 1e-6);
}

TEST_F(CurvedCollectTest, BuildTakesTheTemplateValuesAndAlwaysCountsArrivalsDown) {
    // StartingFrom names the child "From" and is resolved while the template is built. The target
    // lies outside the template and is set by hand afterwards.
    auto* holder = engine::Templates::Build(nlohmann::json::parse(R"({
        "name": "Holder", "components": [{"type": "RectTransform"},
          {"type": "CurvedCollectParameters", "StartingFrom": "From", "_spawnPrefab": "Collect/FlyingCoin",
           "_count": 3, "_cooldown": 0.05, "MovementDuration": 0.4, "SizeCurveEnabled": true, "_sizeCurveType": 2,
           "_destroyOnComplete": true}],
        "children": [{"name": "From", "components": [{"type": "RectTransform"}]}]})"),
                                            canvas->GetTransform());
    auto* parameters = holder->GetComponent<CurvedCollectParameters>();
    ASSERT_NE(parameters, nullptr);
    ASSERT_TRUE(parameters->StartingFrom);
    parameters->GoingTo = target;
    // No single-complete callback is passed, yet the remaining count must still fall to zero, so
    // Build has to put in the count-down itself.
    auto data = CurvedCollect::Build(*parameters, {}, [this] { calls.push_back("sequence"); });
    // With a spawn prefab given, copies fly and the start object stays where it is.
    EXPECT_FALSE(data->_moveSelf);
    EXPECT_EQ(data->_count, 3);
    EXPECT_EQ(data->RemainingCount(), 3);
    EXPECT_TRUE(data->_sizeSequenceEnabled);
    EXPECT_EQ(data->_sizeCurveType, SizeCurveType::Dependent);
    data->Play();
    // The last of the three copies leaves at 0.1 s and flies for 0.4 s, so all have landed by 0.5
    // s.
    Tick(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"sequence"}));
    EXPECT_EQ(data->RemainingCount(), 0);
}

TEST(CurvedCollectExtensionsTest, RandomisingMovesOnlyTheFirstTwoKeysWithinTheirSpread) {
    engine::Random::Seed(11);
    const engine::AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {1, 1, 0, 0}});
    // One random copy could stay within the spread by luck; twenty from a fixed seed make the
    // check firmer and still repeatable.
    for (int i = 0; i < 20; ++i) {
        const auto copy = CurvedCollectExtensions::CreateRandomisedAnimationCurve(curve, 0.1f, 0.2f);
        ASSERT_EQ(copy.Length(), 3u);
        // The first key may shift by 0.1 in time and value and the second by 0.2; the extra 1e-6
        // allows for float rounding.
        EXPECT_LE(std::abs(copy[0].value - 0), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(copy[0].time - 0), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(copy[1].value - 0.5f), 0.2f + 1e-6f);
        // The last key stays as it was, so a randomised flight still ends at time 1 with value 1,
        // on the target.
        EXPECT_EQ(copy[2], curve[2]);
    }
}

}  // namespace
}  // namespace quorlin
