/*
 * Checks the audio system of a runtime that has no sound device: which voices play and for how
 * long, what gets counted and what gets logged. Tests write small WAV clips into a temporary
 * assets folder first, because the first Audio() call builds the runtime over that folder. Time
 * moves when a test runs frames of 1/60 s, so a 0.5 s clip lasts about 30 frames without any
 * waiting. Results are read back through voice handles, play counters and captured log lines.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio_test_support.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/platform_test_support.h"

namespace audio_test {
namespace {

using engine::AudioSystem;
using engine::kNoSound;
using engine::SoundId;
using engine::VoiceHandle;
using engine::VoiceOptions;
using platform_test::LogCapture;
using Level = spdlog::level::level_enum;

// GoogleTest builds a new fixture for each test, so each one gets its own folder and runtime. At
// 60 frames a second the clips last 30 frames (half), 6 (tick) and 120 (long); the frame counts in
// the tests rest on these figures.
class AudioSystemTest : public ::testing::Test, public AudioFixture {
protected:
    AudioSystemTest() {
        AddSound("half.wav", Clip(0.5));
        AddSound("tick.wav", Clip(0.1));
        AddSound("long.wav", Clip(2.0));
    }
};

TEST_F(AudioSystemTest, HeadlessRunsSilentAndSaysSoOnce) {
    // The capture has to exist before Audio() builds the runtime, or the one-time notice would be
    // missed.
    const LogCapture log;
    AudioSystem& audio = Audio();
    EXPECT_TRUE(audio.IsSilent());
    audio.PlayOneShot("half");
    audio.PlayMusic("long");
    Frames(3);
    EXPECT_EQ(log.Count(Level::info, "Audio: headless; running silent"), 1);
    // Running headless is a choice, so nothing above info level may appear; a missing device,
    // tested next, warns instead.
    EXPECT_EQ(log.Count(Level::warn, "Audio:") + log.Errors("Audio:"), 0);
}

TEST(AudioDeviceTest, NoDeviceRunsSilentAndSaysWhyOnce) {
    // Declared before the fixture and so destroyed after it: the unknown driver name stays in the
    // environment for the runtime's whole life.
    const ScopedAudioDriver driver("no-such-driver");
    const LogCapture log;
    AudioFixture fixture(/*headless=*/false);
    fixture.AddSound("half.wav", Clip(0.5));
    AudioSystem& audio = fixture.Audio();
    EXPECT_TRUE(audio.IsSilent());
    const VoiceHandle voice = audio.PlayOneShot("half");
    EXPECT_TRUE(audio.IsPlaying(voice));
    // Matching three fragments separately pins the message's start, the driver name and its end,
    // but leaves the wording of the reason free.
    EXPECT_EQ(log.Count(Level::warn, "Audio: no device ("), 1);
    EXPECT_EQ(log.Count(Level::warn, "no-such-driver"), 1);
    EXPECT_EQ(log.Count(Level::warn, "); running silent"), 1);
}

struct TimingCase {
    const char* name;
    double clipSeconds;
    // Frames run after the play starts. The 0.5 s clip is checked at 29 frames (0.483 s) and 31
    // (0.517 s) but not at 30, where rounding in the summed steps could decide the answer.
    int frames;
    bool playing;
};

class SilentTimingTest : public ::testing::TestWithParam<TimingCase>, public AudioFixture {};

TEST_P(SilentTimingTest, VoicePlaysForItsClipsLengthOfRealTime) {
    const TimingCase& c = GetParam();
    AddSound("clip.wav", Clip(c.clipSeconds));
    // A voice whose end was stored as the bare clip length, not start plus length, would pass at
    // time zero. Five frames in, it would end after 25 more and fail the 29-frame case.
    Frames(5);  // not at time zero
    const VoiceHandle voice = Audio().PlayOneShot("clip");
    // Even the empty clip must give a valid handle: its play is accepted but already over at frame
    // 0. A missing clip gives an invalid handle instead.
    ASSERT_TRUE(voice.Valid());
    Frames(c.frames);
    EXPECT_EQ(Audio().IsPlaying(voice), c.playing);
    EXPECT_EQ(Audio().PlayingVoiceCount(), c.playing ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SilentTimingTest,
                         ::testing::Values(TimingCase{"HalfJustStarted", 0.5, 0, true},
                                           TimingCase{"HalfBeforeTheEnd", 0.5, 29, true},
                                           TimingCase{"HalfAfterTheEnd", 0.5, 31, false},
                                           TimingCase{"TwoSecondsMidway", 2.0, 100, true},
                                           TimingCase{"TwoSecondsAfter", 2.0, 121, false},
                                           TimingCase{"EmptyClipNeverPlays", 0.0, 0, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AudioSystemTest, SlowMotionDoesNotStretchSounds) {
    // 31 frames are 0.517 s of real time, past the clip's end, but only 0.155 s of scaled time. A
    // voice timed by the scaled clock would still be playing.
    Rt().GetTime().SetTimeScale(0.3f);
    const VoiceHandle voice = Audio().PlayOneShot("half");
    Frames(31);
    EXPECT_FALSE(Audio().IsPlaying(voice));
}

TEST_F(AudioSystemTest, StopEndsAVoiceAndOldHandlesStaySafe) {
    AudioSystem& audio = Audio();
    const VoiceHandle first = audio.PlayOneShot("long");
    audio.Stop(first);
    EXPECT_FALSE(audio.IsPlaying(first));
    // The voice is reused; the old handle neither reads nor stops the new sound.
    const VoiceHandle second = audio.PlayOneShot("long");
    // Both handles carry the same index yet must give different answers, so the index alone cannot
    // identify a play.
    EXPECT_EQ(second.index, first.index);
    EXPECT_FALSE(audio.IsPlaying(first));
    audio.Stop(first);
    EXPECT_TRUE(audio.IsPlaying(second));
    // A default handle stands for no voice: stopping it does nothing and it reads as not playing.
    audio.Stop(VoiceHandle{});
    EXPECT_FALSE(audio.IsPlaying(VoiceHandle{}));
}

TEST_F(AudioSystemTest, LoopingVoicePlaysUntilStopped) {
    AudioSystem& audio = Audio();
    VoiceOptions options;
    options.loop = true;
    const VoiceHandle voice = audio.Play(audio.Load("tick"), options);
    // 3 s is thirty lengths of the 0.1 s clip, so a voice that did not loop would have ended long
    // before.
    Seconds(3.0);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(AudioSystemTest, OneShotsOfTheSameClipOverlapAndCountSeparately) {
    AudioSystem& audio = Audio();
    const VoiceHandle a = audio.PlayOneShot("half");
    Frames(6);
    const VoiceHandle b = audio.PlayOneShot("half");
    EXPECT_NE(a.index, b.index);
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    EXPECT_EQ(audio.PlayingVoiceCount(), 2);
    EXPECT_EQ(audio.PlayCount("half"), 2);
    EXPECT_EQ(audio.TotalPlayCount(), 2);
    // Each keeps its own end.
    Frames(26);
    // The first voice has now run 6 + 26 = 32 frames, past its 30, and the second only 26. If
    // plays of one clip shared an end time, one of these two checks would fail.
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
}

TEST_F(AudioSystemTest, WhenEveryVoiceIsBusyTheOldestOneShotGivesWayNotALoop) {
    const LogCapture log;
    AudioSystem& audio = Audio();
    VoiceOptions looping;
    looping.loop = true;
    // Started first, the loop is the oldest voice of all, so a choice by age alone would end it
    // before any one-shot.
    const VoiceHandle loop = audio.Play(audio.Load("long"), looping);
    std::vector<VoiceHandle> shots;
    // Counting from 1 leaves room for the loop, so the pool is exactly full. No frame runs in this
    // test, so no clip ends by itself and frees a voice.
    for (int i = 1; i < AudioSystem::kVoiceCount; ++i) shots.push_back(audio.PlayOneShot("long"));
    EXPECT_EQ(audio.PlayingVoiceCount(), AudioSystem::kVoiceCount);

    const VoiceHandle extra = audio.PlayOneShot("tick");
    const VoiceHandle another = audio.PlayOneShot("tick");
    EXPECT_TRUE(audio.IsPlaying(extra));
    EXPECT_TRUE(audio.IsPlaying(another));
    EXPECT_TRUE(audio.IsPlaying(loop));
    // Each extra play takes the oldest one-shot left: the first ends shots[0], the second
    // shots[1]. All of them started at the same clock time, so the order of the calls has to
    // decide which is oldest.
    EXPECT_FALSE(audio.IsPlaying(shots[0]));
    EXPECT_FALSE(audio.IsPlaying(shots[1]));
    EXPECT_TRUE(audio.IsPlaying(shots[2]));
    EXPECT_EQ(audio.PlayingVoiceCount(), AudioSystem::kVoiceCount);
    // Two voices were taken over but the warning appears once, which keeps a busy scene from
    // filling the log.
    EXPECT_EQ(log.Count(Level::warn, "voices busy"), 1);
}

// Muting silences without changing what the calls do: plays start, count and last their length.
struct MuteCase {
    const char* name;
    bool effectsMuted;
    float effectsVolume;
    float playVolume;
    float ownerGain;
    // Whether the play should count as audible: the effects switch must be open and all three
    // levels above zero. Low is not silent: "Quiet" multiplies out to 0.2 * 0.5 * 0.5 = 0.05 and
    // still counts.
    bool audible;
};

class MuteTest : public ::testing::TestWithParam<MuteCase>, public AudioFixture {};

TEST_P(MuteTest, MutedPlaysStillRunButAreNotAudible) {
    const MuteCase& c = GetParam();
    AddSound("half.wav", Clip(0.5));
    AudioSystem& audio = Audio();
    audio.SetEffectsMuted(c.effectsMuted);
    audio.SetEffectsVolume(c.effectsVolume);
    VoiceOptions options;
    options.volume = c.playVolume;
    options.ownerGain = c.ownerGain;
    const VoiceHandle voice = audio.Play(audio.Load("half"), options);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_EQ(audio.PlayCount("half"), 1);
    EXPECT_EQ(audio.AudiblePlayCount("half"), c.audible ? 1 : 0);
    EXPECT_EQ(audio.LastPlayed(), "half");
    // A silent voice ends after its 30 frames just as an audible one does, so code waiting for a
    // sound to finish behaves the same with effects muted.
    Frames(31);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

INSTANTIATE_TEST_SUITE_P(Gates, MuteTest,
                         ::testing::Values(MuteCase{"Open", false, 1.0f, 1.0f, 1.0f, true},
                                           MuteCase{"Quiet", false, 0.2f, 0.5f, 0.5f, true},
                                           MuteCase{"EffectsMuted", true, 1.0f, 1.0f, 1.0f, false},
                                           MuteCase{"EffectsVolumeZero", false, 0.0f, 1.0f, 1.0f, false},
                                           MuteCase{"PlayVolumeZero", false, 1.0f, 0.0f, 1.0f, false},
                                           MuteCase{"SourceMuted", false, 1.0f, 1.0f, 0.0f, false},
                                           MuteCase{"NotANumberIsSilence", false, 1.0f, NAN, 1.0f, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AudioSystemTest, MissingClipIsLoggedOnceAndPlaysNothing) {
    const LogCapture log;
    AudioSystem& audio = Audio();
    const SoundId id = audio.Load("nothing_here");
    // A missing clip still gets an id of its own, and the later Load returns the same one. The
    // failure belongs to the name, so the loads, length queries and six plays here share a single
    // error line.
    EXPECT_NE(id, kNoSound);
    EXPECT_FALSE(audio.IsAvailable(id));
    EXPECT_EQ(audio.Length(id), 0.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(audio.PlayOneShot("nothing_here").Valid());
        EXPECT_FALSE(audio.PlayMusic("nothing_here"));
    }
    EXPECT_EQ(audio.Length("nothing_here"), 0.0);
    EXPECT_EQ(audio.Load("nothing_here"), id);
    EXPECT_EQ(audio.PlayCount("nothing_here"), 0);
    EXPECT_EQ(audio.TotalPlayCount(), 0);
    // Failed plays leave the counters and the last name untouched: they record sounds that
    // started, not requests.
    EXPECT_EQ(audio.LastPlayed(), "");
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(log.Errors("nothing_here"), 1);
    EXPECT_EQ(log.Errors("no sound named \"nothing_here\""), 1);
}

TEST_F(AudioSystemTest, BadNamesAndBadFilesAreLoggedOnceEach) {
    // The file exists but stops inside its header, so the name is found and the failure comes from
    // reading it.
    WriteBytes(AssetsDir() / "sounds" / "broken.wav", Bytes{'R', 'I', 'F', 'F', 0, 0});
    const LogCapture log;
    AudioSystem& audio = Audio();
    const struct {
        const char* name;
        const char* logged;
    } cases[] = {{"../outside", "\"../outside\" refused"},
                 {"/etc/passwd", "\"/etc/passwd\" refused"},
                 {"broken", "cannot read sound \"broken\""}};
    for (const auto& c : cases) {
        for (int i = 0; i < 2; ++i) EXPECT_FALSE(audio.PlayOneShot(c.name).Valid()) << c.name;
        EXPECT_EQ(log.Errors(c.logged), 1) << c.name;
    }
    EXPECT_EQ(audio.Load(""), kNoSound);
    EXPECT_FALSE(audio.PlayOneShot("").Valid());
    // One error for each of the three cases, which also shows that the empty name logs none.
    EXPECT_EQ(log.Errors(), 3);
}

TEST_F(AudioSystemTest, ClipsAreFoundByNameWithOrWithoutExtensionAndOggToo) {
    AddSound("both.wav", Clip(0.25));
    AddSound("both.ogg", Clip(0.75));  // the header decides the format, the name only the order
    AddSound("only_ogg.ogg", Clip(0.75));
    AudioSystem& audio = Audio();
    // Both files fit the bare name, and 0.25 shows that .wav wins over .ogg. Giving the extension
    // selects the other file, and "only_ogg" shows the fallback when there is no .wav.
    EXPECT_DOUBLE_EQ(audio.Length("both"), 0.25);
    EXPECT_DOUBLE_EQ(audio.Length("both.ogg"), 0.75);
    EXPECT_DOUBLE_EQ(audio.Length("only_ogg"), 0.75);
    EXPECT_DOUBLE_EQ(audio.Length("half.wav"), 0.5);
    // The same sound under one id, loaded once.
    EXPECT_EQ(audio.Load("half"), audio.Load("half"));
}

TEST_F(AudioSystemTest, CountersNameTheLastPlayAndListEverySound) {
    AudioSystem& audio = Audio();
    audio.PlayOneShot("tick");
    audio.PlayOneShot("half");
    audio.PlayOneShot("tick");
    audio.SetEffectsMuted(true);
    // A muted play still counts and still becomes the last played, but is not audible: hence 3
    // plays of "tick" and 2 audible ones.
    audio.PlayOneShot("tick");
    audio.Load("long");
    EXPECT_EQ(audio.LastPlayed(), "tick");
    EXPECT_EQ(audio.PlayCount("tick"), 3);
    EXPECT_EQ(audio.AudiblePlayCount("tick"), 2);
    // Asking about an unknown name gives 0 and must not register it, since Stats() is expected to
    // hold just three entries afterwards.
    EXPECT_EQ(audio.PlayCount("never_loaded"), 0);
    const auto stats = audio.Stats();
    ASSERT_EQ(stats.size(), 3u);
    // The expected order follows first use; sorting by name would put "half" first. "long" is
    // listed with 0 plays because loading alone registers a sound.
    EXPECT_EQ(stats[0].name, "tick");
    EXPECT_EQ(stats[0].plays, 3);
    EXPECT_EQ(stats[1].name, "half");
    EXPECT_DOUBLE_EQ(stats[1].seconds, 0.5);
    EXPECT_EQ(stats[2].name, "long");
    EXPECT_EQ(stats[2].plays, 0);
    EXPECT_TRUE(stats[2].available);
}

TEST_F(AudioSystemTest, PlayingLoadedClipsAllocatesNothing) {
    AudioSystem& audio = Audio();
    const SoundId tick = audio.Load("tick");
    audio.PlayOneShot("half");
    // Loading, the first play and two frames come before the counter is read, because they may
    // allocate; only the steady state is measured.
    Frames(2);
    const auto before = engine::HeapAllocationCount();
    for (int frame = 0; frame < 120; ++frame) {
        const VoiceHandle voice = audio.Play(tick);
        if (frame % 5 == 0) audio.PlayOneShot("half", 0.5f);
        audio.IsPlaying(voice);
        audio.SetOwnerGain(0, 0.8f);
        audio.PlayCount("half");
        // Mutes at frames 0 and 60 and unmutes at 30 and 90, so both muted and audible plays fall
        // inside the measured stretch.
        if (frame % 30 == 0) audio.SetEffectsMuted(frame % 60 == 0);
        Rt().Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(engine::HeapAllocationCount() - before, 0u);
}

// ---- music -----------------------------------------------------------------------------------------

TEST_F(AudioSystemTest, MusicLoopsUntilStopped) {
    AudioSystem& audio = Audio();
    ASSERT_TRUE(audio.PlayMusic("half"));
    EXPECT_EQ(audio.CurrentMusic(), audio.Load("half"));
    // Four lengths of the clip, so the music must have started over to be playing still.
    Seconds(2.0);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), kNoSound);
    // Stopping with no music playing must be harmless.
    audio.StopMusic();
}

TEST_F(AudioSystemTest, MusicPlayedOnceEndsWithItsLength) {
    AudioSystem& audio = Audio();
    ASSERT_TRUE(audio.PlayMusic("half", /*loop=*/false));
    Frames(29);
    EXPECT_TRUE(audio.IsMusicPlaying());
    Frames(2);
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(AudioSystemTest, NewMusicReplacesTheOld) {
    AudioSystem& audio = Audio();
    audio.PlayMusic("long");
    audio.PlayMusic("half", /*loop=*/false);
    EXPECT_EQ(audio.CurrentMusic(), audio.Load("half"));
    // "long" loops by default and would still report music playing if it had survived. After 60
    // frames the 30-frame replacement has ended too, so silence proves both points.
    Seconds(1.0);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.PlayCount("long"), 1);
    EXPECT_EQ(audio.PlayCount("half"), 1);
    EXPECT_EQ(audio.LastPlayed(), "half");
}

TEST_F(AudioSystemTest, MutedMusicKeepsPlayingAndMutingNeverStartsOrStopsIt) {
    AudioSystem& audio = Audio();
    audio.SetMusicMuted(true);
    EXPECT_FALSE(audio.IsMusicPlaying());
    ASSERT_TRUE(audio.PlayMusic("long"));
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.AudiblePlayCount("long"), 0);
    audio.SetMusicMuted(false);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    audio.SetMusicMuted(true);
    audio.SetMusicMuted(false);
    EXPECT_FALSE(audio.IsMusicPlaying());
    // Still one play: unmuting neither restarted the running music nor revived the stopped one.
    EXPECT_EQ(audio.PlayCount("long"), 1);
    // The music switch does not touch effects, nor the effects switch music.
    audio.SetEffectsMuted(true);
    audio.PlayMusic("long");
    // The first play began muted and was unmuted while running, yet only this second play is
    // counted. Audibility is therefore judged when a play starts.
    EXPECT_EQ(audio.AudiblePlayCount("long"), 1);
    audio.SetMusicMuted(true);
    audio.PlayOneShot("tick");
    EXPECT_EQ(audio.AudiblePlayCount("tick"), 0);
    audio.SetEffectsMuted(false);
    audio.PlayOneShot("tick");
    EXPECT_EQ(audio.AudiblePlayCount("tick"), 1);
}

TEST_F(AudioSystemTest, VolumesAreKeptWithinZeroAndOne) {
    AudioSystem& audio = Audio();
    const struct {
        float set;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        audio.SetEffectsVolume(c.set);
        audio.SetMusicVolume(c.set);
        // NaN never compares equal, even to itself, so this check passes only if it is really
        // replaced by 0. Values out of range go to the nearer end: 2 becomes 1, and -1 becomes 0.
        EXPECT_EQ(audio.EffectsVolume(), c.kept);
        EXPECT_EQ(audio.MusicVolume(), c.kept);
    }
}

}  // namespace
}  // namespace audio_test
