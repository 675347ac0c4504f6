/*
 * Plays short generated clips through the real mixer and checks lengths, overlapping voices, music
 * and the AudioSource component. Playback runs in real time, so the tests sleep or poll with a
 * deadline instead of stepping frames. The driver is chosen before the audio fixture is built, and
 * tests are skipped where it cannot be opened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio_test_support.h"
#include "engine/platform_test_support.h"
#include "engine/scene/GameObject.h"

// The SDL_mixer backend on SDL's dummy audio driver, which mixes in real time into nothing: the same
// code path as a sound card, on machines that have none.

namespace audio_test {
namespace {

using engine::AudioSystem;
using engine::VoiceHandle;
using namespace std::chrono_literals;

class MixerTest : public ::testing::Test {
protected:
    MixerTest() : m_Driver("dummy"), m_Fixture(/*headless=*/false) {
        // The clips differ in length for a reason: 0.05 s ends while a test waits, and 3 s
        // outlasts the waits.
        m_Fixture.AddSound("short.wav", Clip(0.05));
        WavSpec stereo8;
        stereo8.channels = 2;
        stereo8.bits = 8;
        stereo8.sampleRate = 22050;
        stereo8.frames = 22050;
        m_Fixture.AddSound("stereo8.wav", stereo8);
        m_Fixture.AddSound("long.wav", Clip(3.0));
    }

    // A silent system would not exercise the mixer, so its results would say nothing about this
    // code path.
    void SetUp() override {
        if (Audio().IsSilent()) GTEST_SKIP() << "SDL's dummy audio driver did not open";
    }

    AudioSystem& Audio() { return m_Fixture.Audio(); }

    // Waits, in real time, until the condition holds or a second has passed.
    template <class Condition>
    static bool Within1s(Condition condition) {
        // The steady clock keeps a change of system time from altering the deadline. The condition
        // is tested once more after the loop, so success right at the deadline still counts.
        const auto end = std::chrono::steady_clock::now() + 1s;
        while (!condition() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
        return condition();
    }

    // Declared before the fixture so that the driver is set when the audio system starts, and
    // restored only after the fixture is gone.
    ScopedAudioDriver m_Driver;
    AudioFixture m_Fixture;
};

TEST_F(MixerTest, ClipLengthsComeFromTheDecodedClip) {
    EXPECT_NEAR(Audio().Length("short"), 0.05, 1e-3);
    // 22050 frames at 22050 Hz make one second, even though the clip is 8-bit stereo and the mixer
    // may convert it.
    EXPECT_NEAR(Audio().Length("stereo8"), 1.0, 1e-3);
    EXPECT_NEAR(Audio().Length("long"), 3.0, 1e-3);
}

TEST_F(MixerTest, VoicesPlayOverlapAndEnd) {
    AudioSystem& audio = Audio();
    const VoiceHandle a = audio.PlayOneShot("short");
    const VoiceHandle b = audio.PlayOneShot("short");
    const VoiceHandle held = audio.PlayOneShot("long");
    // Two plays of one clip need separate voices, or the second would cut off the first.
    EXPECT_NE(a.index, b.index);
    EXPECT_TRUE(audio.IsPlaying(held));
    EXPECT_EQ(audio.PlayCount("short"), 2);
    EXPECT_TRUE(Within1s([&] { return !audio.IsPlaying(a) && !audio.IsPlaying(b); }));
    EXPECT_TRUE(audio.IsPlaying(held));
    audio.Stop(held);
    EXPECT_FALSE(audio.IsPlaying(held));
    EXPECT_EQ(audio.PlayingVoiceCount(), 0);
}

TEST_F(MixerTest, MusicStreamsLoopsMutesAndStops) {
    AudioSystem& audio = Audio();
    ASSERT_TRUE(audio.PlayMusic("short"));
    std::this_thread::sleep_for(150ms);  // three times the clip: still looping
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.SetMusicMuted(true);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());

    // Without looping, the same 0.05 s clip must end by itself.
    ASSERT_TRUE(audio.PlayMusic("short", /*loop=*/false));
    EXPECT_TRUE(Within1s([&] { return !audio.IsMusicPlaying(); }));
}

TEST_F(MixerTest, SourcesDriveTheDevice) {
    engine::GameObject& object = m_Fixture.GetScene().CreateObject("speaker", nullptr, false);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(engine::SoundRef{"long"});
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // Muting only silences the sound; its voice stays in use until the object is switched off.
    source.SetMute(true);
    EXPECT_TRUE(source.IsPlaying());
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Audio().PlayingVoiceCount(), 0);
}

}  // namespace
}  // namespace audio_test
