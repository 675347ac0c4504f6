/*
 * Plays keyframed clips on a small tree of objects, steps the scene a frame at a time and compares
 * the resulting transforms, sprite, active flags and events with values worked out by hand. Clips
 * are written as JSON and go through the field reader, so parsing is tested along with playback.
 * The fixture creates its root object switched off; a test sets up the Animator first and then
 * activates the root, which starts the first clip unless play-on-enable is off. Events reach a log
 * component on the animated object, where the tests read their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationEventListener.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "platform_test_support.h"
#include "render_test_support.h"

namespace engine {
namespace {

// Sits on the same object as the Animator and records event names in the order they arrive. The
// names are copied into strings, since the view may not outlive the call.
class EventLog : public Component, public AnimationEventListener {
public:
    void OnAnimationEvent(std::string_view name) override { events.emplace_back(name); }
    std::vector<std::string> events;
};

// A clip as a prefab or file would author it.
AnimationClip ClipFromJson(const char* text) {
    // Any parse error fails the running test, and deferred work runs at once, so the clip is
    // complete when Read returns. Object references resolve to null; the clips here use paths
    // instead.
    struct Ctx final : FieldContext {
        GameObject* ResolveObject(std::string_view) override { return nullptr; }
        void Defer(std::function<void()> f) override { f(); }
        void Error(std::string message) override { ADD_FAILURE() << message; }
    } ctx;
    AnimationClip clip;
    EXPECT_TRUE(FieldCodec<AnimationClip>::Read(nlohmann::json::parse(text), ctx, clip));
    return clip;
}

// The events are listed out of time order on purpose, and no length is given: the file-loading
// test expects 1.0, the time of the last keys. An empty path means the animated object itself,
// while "Body" and "Spark" name its children.
constexpr const char* kPopClip = R"({
  "name": "Pop", "disableAtEnd": true,
  "tracks": [
    {"path": "", "property": "scale", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": [2, 1]}]},
    {"path": "", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 720}]},
    {"path": "Body", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [4, -2]}]},
    {"path": "Body", "property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]},
    {"path": "Body", "property": "sprite", "keys": [{"t": 0, "v": "red"}, {"t": 0.5, "v": "blue"}]},
    {"path": "Spark", "property": "active", "keys": [{"t": 0, "v": false}, {"t": 0.2, "v": true}, {"t": 0.7, "v": false}]}
  ],
  "events": [{"time": 0.5, "name": "Half"}, {"time": 0.1, "name": "Start"}, {"time": 1.0, "name": "End"}]
})";

class AnimatorTest : public ::testing::Test {
protected:
    // Must stay the first member: the references below point into the scene it holds, and members
    // are initialised in declaration order. The root starts inactive so that a test can add clips
    // and settings before the Animator is enabled.
    render_test::RenderFixture fx{32, 32};
    GameObject& root = fx.GetScene().CreateObject("Fx", nullptr, false);
    GameObject& body = fx.GetScene().CreateObject("Body", &root);
    GameObject& spark = fx.GetScene().CreateObject("Spark", &root);
    SpriteRenderer& sprite = body.AddComponent<SpriteRenderer>();
    EventLog& log = root.AddComponent<EventLog>();
    Animator& animator = root.AddComponent<Animator>();

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) fx.Frame();
    }
};

TEST_F(AnimatorTest, TracksSampleAtTheirTimes) {
    animator.AddClip(ClipFromJson(kPopClip));
    // Keeps activation from starting the clip, so the explicit Play marks time zero for the frame
    // counts below.
    animator.SetPlayOnEnable(false);
    root.SetActive(true);
    ASSERT_TRUE(animator.Play("Pop"));
    struct Sample {
        int frame;  // frames of 1/60 s since Play
        float scaleX, scaleY, rotation, bodyX, alpha;
        const char* sprite;
        bool sparkActive;
    };
    // Row 15 is 0.25 s: scale is halfway to its key at 0.5 s, giving (1, 0.5), rotation is 720 *
    // 0.25 = 180, and Spark has been on since 0.2 s. Sprite and active tracks switch at their keys
    // without blending. After 0.5 s the scale holds its last key.
    const Sample samples[] = {
        {0, 0, 0, 0, 0, 1, "red", false},
        {15, 1, 0.5f, 180, 1, 0.75f, "red", true},
        {30, 2, 1, 360, 2, 0.5f, "blue", true},
        {45, 2, 1, 540, 3, 0.25f, "blue", false},
    };
    int at = 0;
    for (const auto& s : samples) {
        // Sample frames count from Play, so only the difference from the previous row is run. The
        // first row runs no frame, which requires Play itself to apply the pose at time zero.
        Run(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(root.GetTransform().LocalScale().x, s.scaleX, 1e-3f) << s.frame;
        EXPECT_NEAR(root.GetTransform().LocalScale().y, s.scaleY, 1e-3f) << s.frame;
        EXPECT_NEAR(root.GetTransform().LocalRotation(), s.rotation, 1e-2f) << s.frame;
        EXPECT_NEAR(body.GetTransform().LocalPosition().x, s.bodyX, 1e-3f) << s.frame;
        EXPECT_NEAR(sprite.Alpha(), s.alpha, 1e-3f) << s.frame;
        EXPECT_EQ(sprite.Sprite().name, s.sprite) << s.frame;
        EXPECT_EQ(spark.ActiveSelf(), s.sparkActive) << s.frame;
        EXPECT_TRUE(animator.IsPlaying("Pop")) << s.frame;
    }
}

TEST_F(AnimatorTest, EventsFireInOrderAndDisableAtEndHidesTheObject) {
    animator.AddClip(ClipFromJson(kPopClip));
    int stopped = 0;
    animator.SetStoppedCallback([&](Animator&) { ++stopped; });
    root.SetActive(true);  // plays the first clip on enable
    EXPECT_TRUE(animator.IsPlaying("Pop"));
    // 20 frames are 0.33 s, after Start at 0.1 but before Half at 0.5.
    Run(20);
    EXPECT_EQ(log.events, std::vector<std::string>{"Start"});
    // 65 frames in all, or 1.08 s, carry the clip past its end, so the event at exactly 1.0 must
    // fire before the object is switched off.
    Run(45);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Start", "Half", "End"}));
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(root.ActiveSelf());
    // The last keys are applied before the clip ends, even though the final frame steps beyond
    // them.
    EXPECT_NEAR(root.GetTransform().LocalRotation(), 720, 1e-3f);
    // Back from the pool: plays again from the start.
    log.events.clear();
    root.SetActive(true);
    EXPECT_TRUE(animator.IsPlaying("Pop"));
    // No frame has run since activation, so enabling must reset the pose at once or the old one
    // would show.
    EXPECT_NEAR(root.GetTransform().LocalRotation(), 0, 1e-3f);
}

TEST_F(AnimatorTest, LoopingClipsRepeatTheirEventsAndStopCallsBack) {
    animator.AddClip(ClipFromJson(R"({"name": "Spin", "loop": true, "length": 0.5,
        "tracks": [{"path": "", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 360}]}],
        "events": [{"time": 0, "name": "Lap"}]})"));
    int stopped = 0;
    animator.SetStoppedCallback([&](Animator&) { ++stopped; });
    root.SetActive(true);
    Run(70);  // 1.17 s: laps start at 0, 0.5 and 1.0
    EXPECT_EQ(log.events.size(), 3u);
    // 70 frames are 1.167 s, which is 0.167 s into the third lap: 360 * 0.167 / 0.5 = 120 degrees.
    EXPECT_NEAR(root.GetTransform().LocalRotation(), 360 * (70 / 60.0f - 1.0f) / 0.5f, 0.5f);
    EXPECT_TRUE(root.ActiveSelf());
    animator.Stop();
    EXPECT_EQ(stopped, 1);
    const float rotation = root.GetTransform().LocalRotation();
    // Stopping keeps the current pose, and further frames must not move it.
    Run(10);
    EXPECT_FLOAT_EQ(root.GetTransform().LocalRotation(), rotation);
}

TEST_F(AnimatorTest, ClipFilesLoadFromTheAssetsFolder) {
    render_test::WriteFile(fx.Assets() / "animations" / "pop.json", kPopClip);
    render_test::WriteFile(fx.Assets() / "animations" / "broken.json",
                           R"({"tracks": [{"property": "wobble", "keys": [{"t": 0, "v": 1}]}]})");
    platform_test::LogCapture capture;
    GameObject& other = fx.GetScene().CreateObject("Other", nullptr, false);
    Animator& fromFile = other.AddComponent<Animator>();
    struct Ctx final : FieldContext {
        GameObject* ResolveObject(std::string_view) override { return nullptr; }
        void Defer(std::function<void()> f) override { f(); }
        // Field errors are ignored here because the test counts the messages in the log instead.
        void Error(std::string) override {}
    } ctx;
    FieldSet<Animator> fields;
    Animator::DeclareFields(fields);
    // Sets the list through the declared field, the way authored data would, with one good, one
    // invalid and one absent file.
    ASSERT_TRUE(fields.Find("clipAssets")
                    ->read(fromFile, nlohmann::json::parse(R"(["pop", "broken", "absent"])"), ctx));
    fromFile.SetPlayOnEnable(false);
    other.SetActive(true);
    // Lookup uses the name inside the clip, "Pop", not the file name "pop". The two bad entries
    // must not keep the good one from loading.
    EXPECT_NE(fromFile.FindClip("Pop"), nullptr);
    EXPECT_FLOAT_EQ(fromFile.FindClip("Pop")->length, 1.0f);
    EXPECT_EQ(capture.Count(spdlog::level::err, "broken.json"), 1);
    EXPECT_EQ(capture.Count(spdlog::level::err, "absent"), 1);
    EXPECT_FALSE(fromFile.Play("Nope"));
}

}  // namespace
}  // namespace engine
