/*
 * Checks the ease functions and the authored animation curve as plain values, without a runtime or
 * scene. The ease tests loop over the enum or over tables of times and expected values; the curve
 * tests build curves in code or read them from JSON through FieldCodec. Reading needs a
 * FieldContext, and FakeContext fills that role by collecting the messages, so a test can tell a
 * quiet success from a rejection that says why. SpinSettings then puts a curve, an ease and a loop
 * type into one authored struct and reads them in one call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {
namespace {

// Every ease starts at 0 and ends at 1 (tweeny's expo eases stop short of both unless pinned).
TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The cast relies on the enum values running from 0 to kEaseCount - 1 without gaps. An ease
    // added to the enum is picked up here by itself and must then keep both ends.
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << EaseName(ease);
        // Out of range times clamp to the ends.
        EXPECT_FLOAT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << EaseName(ease);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 1.5f), 1.0f) << EaseName(ease);
    }
}

TEST(TweenEase, MidpointsMatchTheirShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    // OutBounce at 1 / 2.75 is where its first arc meets the end value: 7.5625 / (2.75 * 2.75) =
    // 1. The in-out shapes are symmetric and so pass 0.5 at half time.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},          {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},         {Ease::InOutQuart, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutCirc, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

// Clamping applies to the time, not to the result: these eases must be free to leave the range 0
// to 1 on the way.
TEST(TweenEase, BackAndElasticOvershoot) {
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
    float highest = 0.0f;
    // Scans the inner hundredths for the peak, so the test does not depend on where the elastic
    // wave is highest.
    for (int i = 1; i < 100; ++i) highest = std::max(highest, EvaluateEase(Ease::OutElastic, static_cast<float>(i) / 100.0f));
    EXPECT_GT(highest, 1.0f);
}

// Flash: `count` swings between start and end; odd counts land on the end, even ones on the start.
TEST(TweenEase, FlashSwingsBetweenTheEnds) {
    struct Case {
        float count;
        float t;
        float expected;
    };
    // Progress through the swings is t * count. With three swings, t = 1/6 is 0.5 into the first
    // and so halfway up, 1/3 is on the end value and 2/3 is back on the start.
    const Case cases[] = {
        {3.0f, 1.0f / 3.0f, 1.0f}, {3.0f, 2.0f / 3.0f, 0.0f}, {3.0f, 1.0f / 6.0f, 0.5f}, {3.0f, 1.0f, 1.0f},
        {2.0f, 0.5f, 1.0f},        {2.0f, 1.0f, 0.0f},        {1.0f, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(Ease::Flash, c.t, c.count, 0.0f), c.expected, 1e-5f)
            << c.count << " swings at " << c.t;
    // The default flash swings three times and so ends on the end value.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.0f / 3.0f), 0.0f, 1e-5f);
}

// Undamped, three swings give 1 at a third of the time and 0 at two thirds. The sign of the period
// picks which part of the tween is weakened.
TEST(TweenEase, FlashPeriodWeakensSwingsButKeepsTheEnds) {
    // A positive period: the swing back towards the start falls short of it late in the tween.
    EXPECT_GT(EvaluateEase(Ease::Flash, 2.0f / 3.0f, 3.0f, 1.0f), 0.5f);
    // A negative period: early swings are weak.
    EXPECT_LT(EvaluateEase(Ease::Flash, 1.0f / 3.0f, 3.0f, -1.0f), 0.5f);
    // Five is an odd count, so the tween has to finish on 1 at full and at half strength,
    // whichever the sign.
    for (const float period : {-1.0f, -0.5f, 0.5f, 1.0f}) {
        EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutFlash, 0.0f, 5.0f, period), 0.0f) << period;
        EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutFlash, 1.0f, 5.0f, period), 1.0f) << period;
    }
}

TEST(TweenEase, NamesRoundTrip) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        bool found = false;
        // Name and value must match in the same entry: the right name beside another value would
        // read back as a different ease.
        for (const auto& [name, value] : EnumNames<Ease>::values)
            found = found || (name == EaseName(ease) && value == ease);
        EXPECT_TRUE(found) << i;
    }
}

TEST(AnimationCurve, HermiteThroughKeysWithTangents) {
    const AnimationCurve linear = AnimationCurve::Linear();
    EXPECT_NEAR(linear.Evaluate(0.3f), 0.3f, 1e-6f);
    const AnimationCurve s = AnimationCurve::EaseInOut();
    EXPECT_NEAR(s.Evaluate(0.5f), 0.5f, 1e-6f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625, well below the 0.25 of a straight line.
    EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
    // Held constant outside the keys.
    EXPECT_FLOAT_EQ(s.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(s.Evaluate(2.0f), 1.0f);
    // A curve without keys yields 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, SampledTableFollowsTheExactCurve) {
    // The last key is at time 2, so normalized t maps to t * 2. Sample i = 8 gives t = 0.2 and
    // lands on the middle key at 0.4, where the slope may change abruptly.
    const AnimationCurve curve(
        {{0.0f, 0.0f, 0.0f, 2.0f}, {0.4f, 1.2f, 0.0f, 0.0f}, {2.0f, 3.0f, 1.0f, 0.0f}});
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        EXPECT_NEAR(curve.EvaluateNormalized(t), curve.Evaluate(t * 2.0f), 2e-3f) << t;
    }
}

class FakeContext : public FieldContext {
public:
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
    // Runs the deferred work at once, so nothing is left over when Read returns and the result can
    // be checked straight away.
    void Defer(std::function<void()> resolve) override { resolve(); }
    void Error(std::string message) override { errors.push_back(std::move(message)); }
    std::vector<std::string> errors;
};

TEST(AnimationCurve, ReadsAuthoredKeys) {
    struct Case {
        const char* json;
        float at;
        float expected;
    };
    // Keys may be arrays or objects. Zero tangents give the same 0.15625 as the ease-in-out curve
    // above; going from 0 to 4 in 2 s has slope 2, hence 2 at time 1.
    const Case cases[] = {
        {R"([[0, 0, 0, 0], [1, 1, 0, 0]])", 0.25f, 0.15625f},
        {R"({"keys": [{"time": 0, "value": 0}, {"time": 2, "value": 4}]})", 1.0f, 2.0f},
        // Keys without tangents take the slope through their neighbours: a straight line stays straight.
        {R"([[0, 0], [1, 1], [2, 2]])", 1.5f, 1.5f},
    };
    for (const auto& c : cases) {
        // A new context and curve for each case keep messages and keys from leaking into the next.
        FakeContext ctx;
        AnimationCurve curve;
        ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(nlohmann::json::parse(c.json), ctx, curve)) << c.json;
        EXPECT_TRUE(ctx.errors.empty()) << c.json;
        EXPECT_NEAR(curve.Evaluate(c.at), c.expected, 1e-5f) << c.json;
    }
}

TEST(AnimationCurve, RejectsBadKeysWithAMessage) {
    // In order: no keys, not a list, a key of one number, a key of three (neither the two nor the
    // four that are accepted), times running backwards, a missing value and an unknown member.
    const char* bad[] = {R"([])",
                         R"("linear")",
                         R"([[0]])",
                         R"([[0, 1, 2]])",
                         R"([[1, 0], [0, 1]])",
                         R"([{"time": 0}])",
                         R"([{"time": 0, "value": 0, "slope": 1}])"};
    for (const char* json : bad) {
        FakeContext ctx;
        AnimationCurve curve;
        EXPECT_FALSE(FieldCodec<AnimationCurve>::Read(nlohmann::json::parse(json), ctx, curve)) << json;
        EXPECT_FALSE(ctx.errors.empty()) << json;
    }
}

// How a component authors its tween settings in a prefab.
struct SpinSettings {
    AnimationCurve curve;
    Ease ease = kDefaultEase;
    LoopType loop = LoopType::Restart;

    // FieldCodec reads the struct by this list, which ties each JSON name to its member.
    static void DeclareFields(FieldSet<SpinSettings>& f) {
        f.Add("curve", &SpinSettings::curve)
            .Add("ease", &SpinSettings::ease)
            .Add("loop", &SpinSettings::loop);
    }
};

TEST(AnimationCurve, AuthoredAsAFieldWithEaseAndLoopType) {
    FakeContext ctx;
    SpinSettings settings;
    const auto json =
        nlohmann::json::parse(R"({"curve": [[0, 0], [1, 1]], "ease": "InOutQuart", "loop": "Yoyo"})");
    ASSERT_TRUE(FieldCodec<SpinSettings>::Read(json, ctx, settings));
    EXPECT_EQ(settings.ease, Ease::InOutQuart);
    EXPECT_EQ(settings.loop, LoopType::Yoyo);
    EXPECT_NEAR(settings.curve.EvaluateNormalized(0.5f), 0.5f, 1e-4f);
    // The context is reused, so the check below looks at the last message.
    EXPECT_FALSE(
        FieldCodec<SpinSettings>::Read(nlohmann::json::parse(R"({"ease": "Wobbly"})"), ctx, settings));
    ASSERT_FALSE(ctx.errors.empty());
    // OutQuad appears nowhere in the JSON, so finding it shows that the message offers valid
    // names.
    EXPECT_NE(ctx.errors.back().find("OutQuad"), std::string::npos);
}

}  // namespace
}  // namespace engine
