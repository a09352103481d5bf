/*
 * Checks the tween engine by ticking a manual clock and comparing driven values and callback times
 * with ones worked out by hand. A tween reads its start value through a getter when it begins to
 * play and writes through a setter each frame; a Sequence places tweens, intervals and callbacks
 * on one timeline and then drives them itself. Tween and Sequence are handles, so dropping one
 * does not stop the tween, and a handle goes inactive once its tween has ended. Many tolerances
 * come from the 1/60 s frame, as a value can be off by one frame of movement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/DelayedCall.h"
#include "engine/Object.h"
#include "engine/Statics.h"
#include "engine/Tween.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
namespace Tweens = engine::Tweens;

// Something a tween can be tied to, with values to drive.
struct Walker : engine::Object {
    float x = 0;
    float y = 0;
    float heading = 0;
};

// Linear easing makes the value equal to the elapsed fraction, which keeps the expected numbers
// simple. The tween holds a reference, so the variable must live for as long as the tween may
// still run.
Tween FloatTo(float& value, float end, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}

class Tweening : public quorlin::test::AppFixture {
protected:
    double Now() const { return engine::Clock::UnscaledTime(); }
};

// One sequence laid out with every kind of step; its timeline in sequence seconds:
//   a: 0 -> 1 over [0, 1]        (Append)
//   b: 0 -> 2 over [0, 0.5]      (Join)
//   c: 0 -> 1 over [0.25, 0.75]  (Insert)
//   "half" at 0.5 (InsertCallback), "end of a" at 1 (AppendCallback),
//   an interval to 1.5, "last" at 1.5 (AppendCallback), then the completions.
struct Timeline {
    float a = 0, b = 0, c = 0;
    // Each callback's name with the real time at which it ran, in the order they ran.
    std::vector<std::pair<std::string, double>> calls;
    Sequence seq;

    void Build(const std::function<double()>& now) {
        seq = Tweens::NewSequence();
        // The name and the clock function are copied into each callback, but `this` is only a
        // pointer, so the Timeline must stay where it is until its sequence has ended.
        auto note = [this, now](std::string name) { return [this, now, name] { calls.emplace_back(name, now()); }; };
        seq.Append(FloatTo(a, 1, 1));
        seq.Join(FloatTo(b, 2, 0.5f));
        seq.Insert(0.25f, FloatTo(c, 1, 0.5f));
        // Lands at 1, the end of the sequence so far; the inserted step ends at 0.75 and does not
        // move it.
        seq.AppendCallback(note("end of a"));
        // Added after "end of a" but placed earlier: position on the timeline decides when a
        // callback runs, not the order of the calls.
        seq.InsertCallback(0.5f, note("half"));
        seq.AppendInterval(0.5f);
        seq.AppendCallback(note("last"));
        seq.OnComplete(note("complete 1"));
        seq.OnComplete(note("complete 2"));
    }
};

TEST_F(Tweening, SequenceLandsEveryValueAndCallbackOnTime) {
    struct Case {
        const char* name;
        float clockScale;
        bool unscaled;
        float sequenceScale;
        // One divided by the product of the scales that apply: 1 / 0.5 = 2 at half time scale, and
        // 1 / (0.5 * 2) = 1 for both. An unscaled update leaves the clock's scale out.
        double realPerSequenceSecond;
    };
    const Case cases[] = {
        {"plain", 1, false, 1, 1},
        {"half time scale", 0.5f, false, 1, 2},
        {"half time scale, unscaled update", 0.5f, true, 1, 1},
        {"sequence twice as fast", 1, false, 2, 0.5},
        {"both", 0.5f, false, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Statics::ResetAll();
        engine::Clock::UseManual(kStartUtc);
        engine::Clock::SetTimeScale(c.clockScale);
        Timeline t;
        t.Build([this] { return Now(); });
        t.seq.SetUpdate(c.unscaled).SetTimeScale(c.sequenceScale);
        EXPECT_FLOAT_EQ(t.seq.Duration(), 1.5f);
        const double k = c.realPerSequenceSecond;
        const double start = Now();
        const double frame = 1.0 / 60;

        Tick(0.5 * k);
        // One frame of tolerance in sequence time.
        const double tol = frame / k + 1e-4;
        EXPECT_NEAR(t.a, 0.5, tol);
        EXPECT_FLOAT_EQ(t.b, 2);
        // At 0.5 this step is halfway through its span from 0.25 to 0.75. It moves 2 units per
        // second, hence twice the tolerance.
        EXPECT_NEAR(t.c, 0.5, 2 * tol);
        Tick(0.6 * k);
        EXPECT_FLOAT_EQ(t.a, 1);
        EXPECT_FLOAT_EQ(t.c, 1);
        Tick(0.5 * k);
        ASSERT_FALSE(t.seq.IsActive());

        const std::vector<std::pair<std::string, double>> expected = {
            {"half", 0.5}, {"end of a", 1}, {"last", 1.5}, {"complete 1", 1.5}, {"complete 2", 1.5}};
        ASSERT_EQ(t.calls.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(t.calls[i].first, expected[i].first);
            // Converts the real time of the call back into sequence seconds, so one table of
            // expected times serves all the cases.
            const double at = (t.calls[i].second - start) / k;
            // A callback may be up to a frame late but not early; 1e-6 only allows for rounding.
            EXPECT_GE(at, expected[i].second - 1e-6) << t.calls[i].first;
            EXPECT_LT(at, expected[i].second + tol) << t.calls[i].first;
        }
    }
}

TEST_F(Tweening, StepsOfASequenceStartFromWhereTheStepBeforeLeftOff) {
    float x = 0;
    int ends = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(FloatTo(x, 1, 0.2f).OnComplete([&] { ++ends; }));
    seq.Append(FloatTo(x, 3, 0.2f).OnComplete([&] { ++ends; }));
    // Moves the steps already laid out back by 0.1 s: the first now spans 0.1 to 0.3 and the
    // second 0.3 to 0.5.
    seq.PrependInterval(0.1f);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Tick(0.1);
    EXPECT_NEAR(x, 0, 1e-6);
    Tick(0.3);
    // At 0.4 s the second step is halfway from 1 to 3. Had it read its start value when it was
    // created, while x was 0, this would be 1.5.
    EXPECT_NEAR(x, 2, 1e-3);
    EXPECT_EQ(ends, 1);
    Tick(0.2);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_EQ(ends, 2);
    // A value set from the side after a step ended is left alone.
    x = 10;
    Tick(0.1);
    EXPECT_FLOAT_EQ(x, 10);
}

TEST_F(Tweening, KillByTargetStopsAWalkWithItsMovesAndTurns) {
    struct Case {
        bool complete;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.complete ? "with completion" : "without completion");
        Walker walker;
        int completed = 0;
        int killed = 0;
        // Three cells east, a turn north, two cells north; each step 0.2 s.
        Sequence walk = Tweens::NewSequence();
        // The target is set on the single steps and not on the sequence, so killing by target has
        // to find the walk through what is nested in it.
        auto move = [&](float& axis, float to) { walk.Append(FloatTo(axis, to, 0.2f).SetTarget(&walker)); };
        move(walker.x, 1);
        move(walker.x, 2);
        move(walker.x, 3);
        walk.Append(FloatTo(walker.heading, 90, 0.1f).SetTarget(&walker));
        move(walker.y, 1);
        move(walker.y, 2);
        walk.OnComplete([&] { ++completed; });
        walk.OnKill([&] { ++killed; });
        EXPECT_TRUE(Tweens::IsTweening(&walker));

        Tick(0.3);
        // The walk lasts 1.1 s in all, as the turn takes only 0.1 s. After 0.3 s it is halfway
        // through the second 0.2 s move, so x is 1.5.
        EXPECT_NEAR(walker.x, 1.5f, 0.1f);
        // Six nested steps carry this target, but they belong to one sequence and count as one.
        EXPECT_EQ(Tweens::Kill(&walker, c.complete), 1);
        EXPECT_FALSE(walk.IsActive());
        EXPECT_FALSE(Tweens::IsTweening(&walker));
        EXPECT_EQ(killed, 1);
        if (c.complete) {
            EXPECT_EQ(completed, 1);
            // Completing also carries out the steps that had not begun, so the position and
            // heading are those of the finished walk.
            EXPECT_FLOAT_EQ(walker.x, 3);
            EXPECT_FLOAT_EQ(walker.heading, 90);
            EXPECT_FLOAT_EQ(walker.y, 2);
        } else {
            EXPECT_EQ(completed, 0);
            const float frozen = walker.x;
            // Long enough for the rest of the walk, so a step still running would move something.
            Tick(1);
            EXPECT_FLOAT_EQ(walker.x, frozen);
            EXPECT_FLOAT_EQ(walker.heading, 0);
            EXPECT_FLOAT_EQ(walker.y, 0);
        }
        EXPECT_EQ(Tweens::Kill(&walker), 0);
    }
}

// Unlike an ordinary kill, this end runs neither OnComplete nor OnKill, since such actions could
// reach for the object that is gone.
TEST_F(Tweening, ATweenWhoseTargetWasDestroyedStopsSilently) {
    auto walker = std::make_unique<Walker>();
    Walker* raw = walker.get();
    int calls = 0;
    // Two forms are tried: a sequence whose nested step has the target, and a tween standing
    // alone.
    Sequence walk = Tweens::NewSequence();
    walk.Append(Tweens::To([raw] { return raw->x; }, [raw](float v) { raw->x = v; }, 5.0f, 1).SetTarget(raw));
    walk.OnComplete([&] { ++calls; });
    walk.OnKill([&] { ++calls; });
    Tween alone = Tweens::To([raw] { return raw->y; }, [raw](float v) { raw->y = v; }, 5.0f, 1).SetTarget(raw);
    Tick(0.2);
    walker.reset();
    Tick(1.5);  // a setter call now would touch freed memory
    EXPECT_FALSE(walk.IsActive());
    EXPECT_FALSE(alone.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
}

TEST_F(Tweening, LoopsRestartGoBackOrAddUp) {
    struct Case {
        const char* name;
        LoopType type;
        // Restart and yoyo pass through the same 0.5 here, one rising and the other falling; only
        // the end value tells them apart.
        float atOneAndHalf;
        float atEnd;
    };
    const Case cases[] = {
        {"restart", LoopType::Restart, 0.5f, 1},
        {"yoyo", LoopType::Yoyo, 0.5f, 0},
        {"incremental", LoopType::Incremental, 1.5f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float v = 0;
        int completed = 0;
        Tween t = FloatTo(v, 1, 1).SetLoops(2, c.type).OnComplete([&] { ++completed; });
        EXPECT_FLOAT_EQ(t.Duration(), 2);
        // With false the length of a single loop is given, without the repeats.
        EXPECT_FLOAT_EQ(t.Duration(false), 1);
        Tick(1.5);
        // Halfway through the second loop: restart runs 0 to 1 again, yoyo 1 back to 0, and
        // incremental 1 to 2.
        EXPECT_NEAR(v, c.atOneAndHalf, 0.02);
        EXPECT_EQ(t.CompletedLoops(), 1);
        EXPECT_EQ(completed, 0);
        Tick(0.5);
        EXPECT_FLOAT_EQ(v, c.atEnd);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(Tweening, EndlessLoopsRunUntilKilledWithOrWithoutCompletion) {
    float v = 0;
    std::vector<std::string> calls;
    Tween t = FloatTo(v, 1, 1).SetLoops(-1).OnComplete([&] { calls.push_back("complete"); });
    t.OnKill([&] { calls.push_back("kill"); });
    Tick(10.25);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(v, 0.25, 0.02);
    t.Kill(true);
    // An endless tween has no last loop to jump to, so completing takes it to the end value of a
    // loop.
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));

    float w = 0;
    bool done = false;
    Tween u = FloatTo(w, 1, 1).OnComplete([&] { done = true; });
    Tick(0.5);
    u.Kill();
    EXPECT_NEAR(w, 0.5, 0.02);
    EXPECT_FALSE(done);
}

TEST_F(Tweening, SequenceLoopsReplayTheirStepsAndCallbacks) {
    float v = 0;
    int callbacks = 0;
    int completed = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(FloatTo(v, 1, 0.5f));
    seq.AppendCallback([&] { ++callbacks; });
    seq.SetLoops(3);
    seq.OnComplete([&] { ++completed; });
    Tick(0.75);
    // Loop 1 ended at 0.5 s and ran the callback once; the second loop is halfway through its own
    // 0.5 s.
    EXPECT_EQ(callbacks, 1);
    EXPECT_NEAR(v, 0.5, 0.04);  // back at the start, halfway through loop 2
    Tick(0.8);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(v, 1);

    // A sequence that yoyos plays its steps back and its callbacks forward only.
    float w = 0;
    int forward = 0;
    Sequence yoyo = Tweens::NewSequence();
    yoyo.Append(FloatTo(w, 1, 0.5f));
    yoyo.AppendCallback([&] { ++forward; });
    yoyo.SetLoops(2, LoopType::Yoyo);
    Tick(0.75);
    // On the way back at 0.75 s. The value moves 2 units per second, about 0.033 in a frame, so
    // 0.04 allows for one frame.
    EXPECT_NEAR(w, 0.5, 0.04);
    Tick(0.3);
    EXPECT_FLOAT_EQ(w, 0);
    EXPECT_EQ(forward, 1);
}

TEST_F(Tweening, PausePlayRestartAndStaleHandles) {
    float v = 0;
    Tween t = FloatTo(v, 1, 1);
    Tick(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    const float paused = v;
    Tick(0.5);
    EXPECT_FLOAT_EQ(v, paused);
    t.Play();
    Tick(0.25);
    EXPECT_NEAR(v, 0.5, 0.02);
    t.Restart();
    // Restart writes the start value at once, without waiting for the next frame.
    EXPECT_FLOAT_EQ(v, 0);
    Tick(1);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_FALSE(t.IsActive());

    // The slot is reused; the old handle reaches nothing.
    float w = 0;
    Tween next = FloatTo(w, 1, 1);
    // Same slot, different tween: the index alone does not identify a tween, and the calls on the
    // old handle below must not touch the new one.
    EXPECT_EQ(next.Index(), t.Index());
    t.Kill();
    t.Pause();
    t.OnComplete([] { FAIL() << "a stale handle added an action"; });
    Tick(1);
    EXPECT_FLOAT_EQ(w, 1);
    EXPECT_FALSE(next.IsActive());
}

TEST_F(Tweening, DelaysWaitAndStartValuesAreReadWhenTheTweenStarts) {
    float v = 0;
    Tween t = FloatTo(v, 1, 1).SetDelay(0.5f);
    Tick(0.25);
    EXPECT_FLOAT_EQ(v, 0);
    v = 0.5f;  // moved before the tween starts: it starts from here
    Tick(0.75);
    // The delay ends at 0.5 s and the tween is then halfway from 0.5 to 1. With a start value read
    // at creation it would be at 0.5.
    EXPECT_NEAR(v, 0.75, 0.02);
    EXPECT_FLOAT_EQ(t.Delay(), 0.5f);

    // The tween's own time scale speeds its play, not its wait.
    float w = 0;
    FloatTo(w, 1, 1).SetDelay(0.5f).SetTimeScale(2);
    Tick(0.5);
    // Were the wait sped up as well, it would have ended at 0.25 s and w would be at 0.5 by now.
    EXPECT_NEAR(w, 0, 1e-6);
    Tick(0.25);
    EXPECT_NEAR(w, 0.5, 0.04);
}

TEST_F(Tweening, DelayedCallsIgnoreTimeScaleAndDieWithTheirTarget) {
    engine::Clock::SetTimeScale(0);
    std::vector<std::string> fired;
    Walker walker;
    // Runs on unscaled time unless false is passed, which is why it fires although the time scale
    // is 0.
    Tweens::DelayedCall(0.1f, [&] { fired.push_back("unscaled"); });
    Tweens::DelayedCall(
        0.1f, [&] { fired.push_back("scaled"); }, false);
    Tweens::DelayedCall(0.2f, [&] { fired.push_back("targeted"); }).SetTarget(&walker);
    engine::DelayedCalls::Add(
        0.3, [&] { fired.push_back("engine call"); }, true);
    EXPECT_EQ(engine::DelayedCalls::PendingCount(), 4u);  // both kinds are one facility
    Tick(0.15);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled"}));
    // Only 0.15 s have passed, so the call due at 0.2 s is still pending and can be killed through
    // its target.
    EXPECT_EQ(Tweens::Kill(&walker), 1);
    Tick(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled", "engine call"}));
    EXPECT_EQ(Tweens::KillAll(), 1);  // the scaled call, stopped by time scale 0
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, CompletionActionsRunInOrderAndCallbacksMayStartNewTweens) {
    std::vector<int> order;
    float v = 0;
    float w = 0;
    Tween t = FloatTo(v, 1, 0.1f);
    // Further OnComplete calls add actions instead of replacing the earlier one; i is captured by
    // value so that each keeps its own number.
    for (int i = 0; i < 3; ++i) t.OnComplete([&order, i] { order.push_back(i); });
    t.OnComplete([&] { FloatTo(w, 1, 0.1f); });
    Tick(0.1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(w, 0);  // made during the update: starts with the next frame
    Tick(0.1);
    EXPECT_FLOAT_EQ(w, 1);
}

TEST_F(Tweening, MisuseOfSequencesIsLoggedAndHarmless) {
    float v = 0;
    Tween inner = FloatTo(v, 1, 0.5f);
    Sequence a = Tweens::NewSequence();
    Sequence b = Tweens::NewSequence();
    a.Append(inner);
    // Refused because the tween already belongs to the first sequence, so this one stays empty.
    b.Append(inner);
    EXPECT_TRUE(Logs().Contains("one sequence only", engine::LogLevel::Error));
    a.Append(a);
    EXPECT_TRUE(Logs().Contains("Only a live tween", engine::LogLevel::Error));
    inner.Kill();  // a nested tween is driven by its sequence
    // The kill had no effect: once nested, the tween ends together with its sequence.
    EXPECT_TRUE(inner.IsActive());
    // Starts the sequence, which fixes its layout; the interval below is refused and the duration
    // stays at 0.5.
    Tick(0.1);
    a.AppendInterval(1);
    EXPECT_TRUE(Logs().Contains("cannot change once it has started", engine::LogLevel::Error));
    EXPECT_FLOAT_EQ(a.Duration(), 0.5f);
    Tick(0.5);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FALSE(b.IsActive());  // empty: completed at once

    // A tween that never ends cannot hold a sequence for ever.
    float w = 0;
    Sequence c = Tweens::NewSequence();
    c.Append(FloatTo(w, 1, 0.2f).SetLoops(-1));
    // The endless loops are cut down with a warning, since otherwise the sequence would have no
    // end.
    EXPECT_TRUE(Logs().Contains("endless loops", engine::LogLevel::Warning));
    Tick(0.25);
    EXPECT_FALSE(c.IsActive());
}

TEST_F(Tweening, TypedAndVirtualTweensInterpolate) {
    int count = 0;
    Tweens::To<int>([&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(Ease::Linear);
    std::vector<float> seen;
    // Drives no variable: start and end are both given and each value goes to the callback. InQuad
    // squares the progress, so halfway gives 10 + 10 * 0.25 = 12.5.
    Tweens::Virtual(10, 20, 1, [&](float v) { seen.push_back(v); }).SetEase(Ease::InQuad);
    Tick(0.5);
    EXPECT_EQ(count, 5);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), 12.5f, 0.2f);
    Tick(0.5);
    EXPECT_EQ(count, 10);
    EXPECT_FLOAT_EQ(seen.back(), 20);

    // A curve as the ease, read over the tween's progress.
    float v = 0;
    FloatTo(v, 10, 1).SetEase(engine::AnimationCurve::Linear(0, 0, 1, 0.5f));
    Tick(1);
    // The curve reaches only 0.5 at full progress, so the tween ends at 5: a curve's last value is
    // kept and not forced to the target.
    EXPECT_FLOAT_EQ(v, 5);
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
}

}  // namespace

namespace {

TEST_F(Tweening, NestedSequencesPlayTheirLoopsInsideTheirSpan) {
    float a = 0;
    float b = 0;
    std::vector<std::string> calls;
    Sequence inner = Tweens::NewSequence();
    inner.Append(FloatTo(a, 1, 0.2f));
    inner.AppendCallback([&] { calls.push_back("inner step"); });
    inner.SetLoops(2);
    inner.OnComplete([&] { calls.push_back("inner done"); });
    Sequence outer = Tweens::NewSequence();
    outer.Append(inner);
    outer.Append(FloatTo(b, 1, 0.2f));
    outer.OnComplete([&] { calls.push_back("outer done"); });
    // The inner sequence takes up both of its loops, 2 * 0.2 s, and the step after it adds 0.2 s.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.6f);
    inner.AppendInterval(1);  // nested: its layout is fixed
    EXPECT_FLOAT_EQ(outer.Duration(), 0.6f);
    Tick(0.3);
    // 0.1 s into a loop of 0.2 s gives 0.5, and the step that follows has not begun.
    EXPECT_NEAR(a, 0.5, 0.05);  // second loop of the inner sequence
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"inner step"});
    Tick(0.3);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    // The nested sequence runs its own completion once, after its last loop, and the outer one
    // finishes later.
    EXPECT_EQ(calls, (std::vector<std::string>{"inner step", "inner step", "inner done", "outer done"}));
}

TEST_F(Tweening, PausedGameStopsScaledTweensOnly) {
    float scaled = 0;
    float unscaled = 0;
    FloatTo(scaled, 1, 1);
    FloatTo(unscaled, 1, 1).SetUpdate(true);
    engine::Clock::SetPaused(true);
    Tick(0.5);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5, 0.02);
    engine::Clock::SetPaused(false);
    Tick(0.5);
    // The paused half second is not made up afterwards, so the scaled tween runs half a second
    // behind the unscaled one.
    EXPECT_NEAR(scaled, 0.5, 0.02);
    EXPECT_FLOAT_EQ(unscaled, 1);
}

}  // namespace
