/*
 * Checks easing functions and keyframe curves against values worked out by hand. Easings are
 * picked by enum or by name and evaluated over a progress from 0 to 1. Curves are built from keys,
 * by a factory, by editing or from JSON, and evaluated as cubic Hermite segments between
 * neighbouring keys. A Keyframe lists time, value, incoming tangent and outgoing tangent in that
 * order, which the expected numbers rely on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/AnimationCurve.h"
#include "engine/Ease.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::AnimationCurve;
using engine::Ease;
using engine::Keyframe;
namespace Eases = engine::Eases;

class CurvesAndEases : public quorlin::test::AppFixture {};

TEST_F(CurvesAndEases, EveryEaseRunsFromZeroToOneAndKeepsItsName) {
    // Walks the enum by number, so it relies on values without gaps from 0 and on InOutBounce
    // being the last; an easing added after it would not be reached.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(Eases::Name(ease)));
        EXPECT_FLOAT_EQ(Eases::Evaluate(ease, 0), 0);
        EXPECT_FLOAT_EQ(Eases::Evaluate(ease, 1), 1);
        EXPECT_EQ(Eases::FromName(Eases::Name(ease)), ease);
        // Clamped outside the tween's progress.
        EXPECT_FLOAT_EQ(Eases::Evaluate(ease, -0.5f), 0);
        EXPECT_FLOAT_EQ(Eases::Evaluate(ease, 1.5f), 1);
    }
}

TEST_F(CurvesAndEases, EasesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutQuad at 0.25 is 2 * 0.0625 = 0.125, and OutExpo
    // at 0.5 is 1 - 2^-5 = 0.96875. OutBounce is taken at 1 / 2.75, where its first arc lands on
    // 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::OutBounce, 1 / 2.75f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Eases::Name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Eases::Evaluate(c.ease, c.t), c.expected, 1e-5);
    }
    // Back and Elastic overshoot the end value on the way.
    float maxBack = 0;
    float maxElastic = 0;
    // The two peak at different places, so 99 inner points are sampled instead of one chosen
    // moment.
    for (int i = 1; i < 100; ++i) {
        maxBack = std::max(maxBack, Eases::Evaluate(Ease::OutBack, i / 100.0f));
        maxElastic = std::max(maxElastic, Eases::Evaluate(Ease::OutElastic, i / 100.0f));
    }
    EXPECT_GT(maxBack, 1.05f);
    EXPECT_GT(maxElastic, 1.05f);
    // InBack mirrors OutBack: it dips below the start before it moves forward.
    EXPECT_LT(Eases::Evaluate(Ease::InBack, 0.2f), 0);
}

TEST_F(CurvesAndEases, EaseNamesParseInTheFormsAssetsUse) {
    // The ease prefix may be present or not, and outquad shows that case is ignored. Unknown and
    // empty names give no value, and FromNameOr then logs the name and returns its fallback.
    EXPECT_EQ(Eases::FromName("easeOutExpo"), Ease::OutExpo);
    EXPECT_EQ(Eases::FromName("easeInOutSine"), Ease::InOutSine);
    EXPECT_EQ(Eases::FromName("outquad"), Ease::OutQuad);
    EXPECT_EQ(Eases::FromName("linear"), Ease::Linear);
    EXPECT_EQ(Eases::FromName("Wobble"), std::nullopt);
    EXPECT_EQ(Eases::FromName(""), std::nullopt);
    EXPECT_EQ(Eases::FromNameOr("Wobble", Ease::OutQuad), Ease::OutQuad);
    EXPECT_TRUE(Logs().Contains("Unknown ease \"Wobble\"", engine::LogLevel::Error));
}

TEST_F(CurvesAndEases, CurvesEvaluateHermiteSegmentsAndHoldTheirEnds) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    // The slope is 4 / 2 = 2, which gives 1 at 0.5; before the first key and after the last the
    // end values hold.
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 4);

    // Flat tangents: the smoothstep shape, zero slope at both ends.
    const AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The smoothstep 3s^2 - 2s^3 at s = 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6);
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(flat.Evaluate(0.001f), 0, 1e-5);

    // Three keys with a peak: the middle segment passes the middle key exactly,
    // and tangents shape the segments around it.
    AnimationCurve peak({Keyframe{0, 0, 0, 0}, Keyframe{1, 2, 0, 0}, Keyframe{2, 0, 0, 0}});
    EXPECT_FLOAT_EQ(peak.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(peak.Evaluate(1.5f), 1);
    AnimationCurve steep({Keyframe{0, 0, 0, 4}, Keyframe{1, 1, 0, 0}});
    // h10 * dt * out0 + h01 * v1 at s = 0.5: 0.125 * 4 + 0.5.
    EXPECT_NEAR(steep.Evaluate(0.5f), 1.0f, 1e-6);

    // A step: an infinite tangent holds the value to the next key.
    AnimationCurve step({Keyframe{0, 1, 0, std::numeric_limits<float>::infinity()}, Keyframe{1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);

    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.7f), 3);
}

TEST_F(CurvesAndEases, CurvesAreBuiltFromKeysInTimeOrder) {
    AnimationCurve curve;
    // AddKey returns the index the key ends up at: time 1 goes in first, time 0 goes in before it,
    // and 0.5 lands between them at 1.
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 8), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 9), -1);  // a time that already has a key
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_FLOAT_EQ(curve[1].value, 8);
    EXPECT_FLOAT_EQ(curve.StartTime(), 0);
    EXPECT_FLOAT_EQ(curve.EndTime(), 1);

    // MoveKey returns the new index: times 0, 0.5, 1 become 0.5, 1, 2. The next move, to time 1,
    // is refused because that time is taken, and it loses no key: one removal then leaves 2 of the
    // 3.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{2, 1, 0, 0}), 2);
    EXPECT_FLOAT_EQ(curve.Keys().front().time, 0.5f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe{1, 1, 0, 0}), -1);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.Length(), 2u);

    // Keys handed over unsorted are sorted; of two at one time the later stays.
    AnimationCurve unsorted({Keyframe{1, 1, 0, 0}, Keyframe{0, 0, 0, 0}, Keyframe{1, 3, 0, 0}});
    ASSERT_EQ(unsorted.Length(), 2u);
    EXPECT_FLOAT_EQ(unsorted.Keys().back().value, 3);
}

TEST_F(CurvesAndEases, CurvesReadFromAssetsSkipMalformedKeys) {
    // A key may be a list or an object with named fields. The last two entries are the malformed
    // ones: the third has text for its time, the fourth has no time at all.
    const auto json =
        nlohmann::json::parse(R"([[0, 0, 0, 1], {"time": 1, "value": 1, "inTangent": 1}, ["x", 2], {"value": 3}])");
    const AnimationCurve curve = AnimationCurve::FromJson(json);
    ASSERT_EQ(curve.Length(), 2u);
    // Both tangents facing the segment are 1, so the middle is 0.125 + 0.5 - 0.125 = 0.5: the
    // skipped keys have not disturbed the good ones.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_TRUE(Logs().Contains("malformed curve key", engine::LogLevel::Error));
    EXPECT_EQ(AnimationCurve::FromJson(curve.ToJson()), curve);
    // The list may also sit under "keys" in an object, and a key of only time and value is enough.
    // Anything that is not a list of keys gives an empty curve and an error in the log.
    EXPECT_EQ(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": [[0, 2]]})")).Evaluate(5), 2);
    EXPECT_EQ(AnimationCurve::FromJson(nlohmann::json("text")).Length(), 0u);
    EXPECT_TRUE(Logs().Contains("A curve must be a list of keys", engine::LogLevel::Error));
}

}  // namespace
