/*
 * Drives AudioSource components through activation, play, stop, mute and destruction, and checks
 * the outcome in the audio system's play counts, voices and volumes. Most tests build a source on
 * a sleeping object, set its clip and options, then activate it, because waking may already start
 * the sound. Time moves on by stepping frames, with counts chosen just before or after a clip's
 * end. Effects take a voice per sound, while sources marked as music share one channel. The
 * closing tests cover the fields that prefabs set.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio_test_support.h"
#include "engine/platform_test_support.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace audio_test {
namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::SoundRef;
using engine::VoiceHandle;
using platform_test::LogCapture;

// Inherits the audio fixture, so tests call Audio, Frames and GetScene directly. The parameterised
// class below does the same but adds its own clip.
class AudioSourceTest : public ::testing::Test, public AudioFixture {
protected:
    AudioSourceTest() {
        // In frames of 1/60 s, tick lasts 6, half lasts 30 and long lasts 120. The frame counts in
        // the tests depend on these lengths.
        AddSound("half.wav", Clip(0.5));
        AddSound("tick.wav", Clip(0.1));
        AddSound("long.wav", Clip(2.0));
    }

    // A source on a new object, set up while the object is asleep so it wakes with its settings.
    AudioSource& Source(const char* clip, bool playOnAwake = false, bool activate = true,
                        GameObject* parent = nullptr) {
        // Created inactive, since a source on an active object could wake before its clip and
        // play-on-awake flag are set.
        GameObject& object = GetScene().CreateObject("speaker", parent, /*active=*/false);
        auto& source = object.AddComponent<AudioSource>();
        source.SetClip(SoundRef{clip});
        source.SetPlayOnAwake(playOnAwake);
        if (activate) object.SetActive(true);
        return source;
    }
};

// One row of the activation table: how the object sleeps, how often it is switched on, and how
// many plays must result.
struct AwakeCase {
    const char* name;
    bool playOnAwake;
    // When set, the object's own switch is on and its parent's is off, so toggling the parent must
    // reach the source as well.
    bool underInactiveParent;
    // Activations of the object (or of its parent) with a deactivation between each.
    int activations;
    // Expected number of starts. It equals the activations when play-on-awake is set and is zero
    // otherwise.
    int plays;
};

class PlayOnAwakeTest : public ::testing::TestWithParam<AwakeCase>, public AudioFixture {};

TEST_P(PlayOnAwakeTest, PlaysEachTimeItsObjectIsSwitchedOn) {
    const AwakeCase& c = GetParam();
    AddSound("half.wav", Clip(0.5));
    GameObject* parent = c.underInactiveParent ? &GetScene().CreateObject("parent", nullptr, false) : nullptr;
    // Asleep either way: itself switched off, or switched on under a parent that is off.
    GameObject& object = GetScene().CreateObject("speaker", parent, /*active=*/parent != nullptr);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(SoundRef{"half"});
    source.SetPlayOnAwake(c.playOnAwake);
    // The one switch that keeps the object asleep, and so the one to toggle.
    GameObject& switched = parent ? *parent : object;
    for (int i = 0; i < c.activations; ++i) {
        // Activating an object that is already active would change nothing, so it is switched off
        // between rounds but left on after the last.
        if (i > 0) switched.SetActive(false);
        switched.SetActive(true);
        Frames(1);
    }
    EXPECT_EQ(Audio().PlayCount("half"), c.plays);
    // Only a few frames have run, far fewer than the 30 the clip lasts, so a sound that started
    // must still be playing.
    EXPECT_EQ(source.IsPlaying(), c.plays > 0);
}

INSTANTIATE_TEST_SUITE_P(Activation, PlayOnAwakeTest,
                         ::testing::Values(AwakeCase{"Activated", true, false, 1, 1},
                                           AwakeCase{"NeverActivated", true, false, 0, 0},
                                           AwakeCase{"NotPlayOnAwake", false, false, 1, 0},
                                           AwakeCase{"ParentActivated", true, true, 1, 1},
                                           AwakeCase{"ActivatedThreeTimes", true, false, 3, 3},
                                           AwakeCase{"ParentActivatedTwice", true, true, 2, 2}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AudioSourceTest, PlayOnAwakeIsOnByDefault) {
    GameObject& object = GetScene().CreateObject("speaker", nullptr, false);
    auto& source = object.AddComponent<AudioSource>();
    EXPECT_TRUE(source.PlayOnAwake());
    source.SetClip(SoundRef{"tick"});
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

// Covers both ways of switching off: deactivating the object and disabling just the component. The
// clip and the one-shots must stop together, as neither may sound on from an inactive source.
TEST_F(AudioSourceTest, SwitchingOffStopsEverythingTheSourcePlays) {
    AudioSource& source = Source("long");
    source.Play();
    source.PlayOneShot(SoundRef{"half"});
    ASSERT_EQ(Audio().PlayingVoiceCount(), 2);
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Audio().PlayingVoiceCount(), 0);

    AudioSource& other = Source("long");
    other.Play();
    other.SetEnabled(false);
    EXPECT_FALSE(other.IsPlaying());
}

// Play starts the clip again from the beginning on the source's own voice, unlike PlayOneShot,
// which adds another.
TEST_F(AudioSourceTest, PlayRestartsTheClipOnOneVoice) {
    AudioSource& source = Source("half");
    source.Play();
    // The first play would end at frame 30. The restart at frame 20 moves the end to frame 50, so
    // the clip still sounds at frame 40 and is over at frame 51.
    Frames(20);
    source.Play();
    EXPECT_EQ(Audio().PlayCount("half"), 2);
    EXPECT_EQ(Audio().PlayingVoiceCount(), 1);
    Frames(20);  // past the first play's end, within the second's
    EXPECT_TRUE(source.IsPlaying());
    Frames(11);
    EXPECT_FALSE(source.IsPlaying());
}

// The source has an empty clip name, which shows that one-shots bring their own sound and count
// towards IsPlaying without a clip.
TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    AudioSource& source = Source("");
    EXPECT_FALSE(source.IsPlaying());
    const VoiceHandle first = source.PlayOneShot(SoundRef{"tick"});
    const VoiceHandle second = source.PlayOneShot(SoundRef{"tick"});
    EXPECT_TRUE(Audio().IsPlaying(first));
    EXPECT_TRUE(Audio().IsPlaying(second));
    EXPECT_EQ(Audio().PlayCount("tick"), 2);
    EXPECT_TRUE(source.IsPlaying());
    // Seven frames are 0.117 s, just past the 0.1 s of the tick.
    Frames(7);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsKeepTheClipPlayingAndStopEndsBoth) {
    AudioSource& source = Source("long");
    // Looping applies to the clip alone. With the clip still repeating, only Stop can bring the
    // voice count to zero.
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(SoundRef{"tick"});
    EXPECT_EQ(Audio().PlayingVoiceCount(), 2);
    // A one-shot does not cut the clip, nor the clip a one-shot.
    source.PlayOneShot(SoundRef{"half"});
    EXPECT_EQ(Audio().PlayingVoiceCount(), 3);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Audio().PlayingVoiceCount(), 0);
}

// Both sources play the same clip, so stopping by clip name instead of by voice would silence the
// wrong one. The two voices left are the clip and the one-shot of b.
TEST_F(AudioSourceTest, SourcesStopOnlyTheirOwnSounds) {
    AudioSource& a = Source("long");
    AudioSource& b = Source("long");
    a.Play();
    b.Play();
    b.PlayOneShot(SoundRef{"half"});
    a.Stop();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_EQ(Audio().PlayingVoiceCount(), 2);
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
    AudioSource& source = Source("tick");
    source.SetLoop(true);
    source.Play();
    // Ten times the clip's length, so it must have started over by itself.
    Seconds(1.0);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

// Volumes multiply, and a change applies to sounds already playing. Muting takes the level to zero
// but keeps the voice, so unmuting brings back the earlier level instead of restarting the sound.
TEST_F(AudioSourceTest, MutedSourcePlaysSilentlyAndVolumeFollowsAtOnce) {
    AudioSource& source = Source("long");
    source.SetVolume(0.5f);
    const VoiceHandle shot = source.PlayOneShot(SoundRef{"long"}, 0.5f);
    // Source 0.5 times one-shot 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(Audio().VolumeOf(shot), 0.25f);
    source.SetMute(true);
    EXPECT_EQ(Audio().VolumeOf(shot), 0.0f);
    EXPECT_TRUE(Audio().IsPlaying(shot));

    source.PlayOneShot(SoundRef{"tick"});
    EXPECT_TRUE(source.IsPlaying());
    // A muted play still counts as a play but not as an audible one, which lets a test tell "not
    // triggered" from "triggered silently".
    EXPECT_EQ(Audio().PlayCount("tick"), 1);
    EXPECT_EQ(Audio().AudiblePlayCount("tick"), 0);

    source.SetMute(false);
    EXPECT_FLOAT_EQ(Audio().VolumeOf(shot), 0.25f);
    source.SetVolume(1.0f);
    Audio().SetEffectsVolume(0.5f);
    // Now source 1.0, one-shot 0.5 and effects 0.5 multiply to the same 0.25, so the global volume
    // is a third factor.
    EXPECT_FLOAT_EQ(Audio().VolumeOf(shot), 0.25f);
    Audio().SetEffectsMuted(true);
    EXPECT_EQ(Audio().VolumeOf(shot), 0.0f);
    source.PlayOneShot(SoundRef{"tick"});
    EXPECT_EQ(Audio().AudiblePlayCount("tick"), 0);
    Audio().SetEffectsMuted(false);
    source.PlayOneShot(SoundRef{"tick"});
    // Three ticks were played in all; only the last had neither the source nor the effects muted.
    EXPECT_EQ(Audio().AudiblePlayCount("tick"), 1);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource& source = Source("long");
    source.Play();
    const VoiceHandle shot = source.PlayOneShot(SoundRef{"long"});
    source.SetClip(SoundRef{"half"});
    // Of the two voices only the one-shot is left, although it plays the same sound as the old
    // clip. SetClip ends the clip's own voice and starts nothing new.
    EXPECT_EQ(Audio().PlayingVoiceCount(), 1);
    EXPECT_TRUE(Audio().IsPlaying(shot));
    source.Play();
    EXPECT_EQ(Audio().LastPlayed(), "half");
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilent) {
    AudioSource& source = Source("long");
    source.SetMusic(true);
    source.Play();
    AudioSource& effects = Source("long");
    effects.Play();
    // Destroys a whole object in one case and only the component in the other, once for music and
    // once for an effect. The frame that follows leaves the scene time to carry out the removal
    // before the checks.
    GetScene().Destroy(source.GetGameObject());
    GetScene().Destroy(effects);
    Frames(1);
    EXPECT_FALSE(Audio().IsMusicPlaying());
    EXPECT_EQ(Audio().PlayingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, InactiveSourceWarnsOnceAndPlaysNothing) {
    const LogCapture log;
    AudioSource& source = Source("half", false, /*activate=*/false);
    source.Play();
    source.PlayOneShot(SoundRef{"tick"});
    source.Play();
    EXPECT_EQ(Audio().TotalPlayCount(), 0);
    // Three calls on the sleeping source give a single warning, so a call repeated on every frame
    // does not flood the log.
    EXPECT_EQ(log.Count(spdlog::level::warn, "AudioSource of \"speaker\" is not active"), 1);
    EXPECT_FALSE(source.IsPlaying());
}

// An empty name means no sound and is treated as ordinary, while a name without a file is an
// error. Neither counts as a play.
TEST_F(AudioSourceTest, EmptyOrMissingClipPlaysNothing) {
    const LogCapture log;
    AudioSource& empty = Source("");
    empty.Play();
    AudioSource& missing = Source("absent");
    missing.Play();
    missing.Play();
    missing.PlayOneShot(SoundRef{"absent"});
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_FALSE(missing.IsPlaying());
    EXPECT_EQ(Audio().TotalPlayCount(), 0);
    // Three attempts, two with the clip and one as a one-shot, report the missing file once.
    EXPECT_EQ(log.Errors("absent"), 1);
}

// ---- music sources ---------------------------------------------------------------------------------

TEST_F(AudioSourceTest, MusicSourcePlaysOnTheMusicChannel) {
    AudioSource& music = Source("half");
    music.SetMusic(true);
    music.SetLoop(true);
    music.Play();
    EXPECT_TRUE(Audio().IsMusicPlaying());
    // The channel records which source started it. That is how a source can tell whether the music
    // now playing is its own.
    EXPECT_EQ(Audio().MusicOwner(), music.InstanceId());
    EXPECT_EQ(Audio().PlayingVoiceCount(), 0);
    // Four times the clip's length, so the track must have looped.
    Seconds(2.0);
    EXPECT_TRUE(music.IsPlaying());
    // The game's music switch mutes, neither stopping nor starting it.
    music.SetMute(true);
    EXPECT_TRUE(music.IsPlaying());
    Audio().SetMusicMuted(true);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(Audio().IsMusicPlaying());
    EXPECT_FALSE(music.IsPlaying());
}

// There is one music channel, so starting a second music source ends the first. Ownership decides
// what a later stop may touch.
TEST_F(AudioSourceTest, AnotherMusicSourceTakesTheChannelOver) {
    AudioSource& first = Source("long");
    first.SetMusic(true);
    first.Play();
    AudioSource& second = Source("half");
    second.SetMusic(true);
    second.Play();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    // Stopping the one that lost the channel leaves the other playing.
    first.Stop();
    // Switching the object off also stops its source, so this path too must check who owns the
    // channel.
    first.GetGameObject().SetActive(false);
    EXPECT_TRUE(second.IsPlaying());
    // 31 frames are 0.517 s, just beyond the clip's 0.5 s.
    Frames(31);
    EXPECT_FALSE(second.IsPlaying());  // not looping
}

TEST_F(AudioSourceTest, MutedMusicSourceCountsAsNotAudible) {
    AudioSource& music = Source("long");
    music.SetMusic(true);
    music.SetMute(true);
    music.Play();
    // Music follows the same counting rule as effects: the start is counted, but not as audible.
    EXPECT_EQ(Audio().PlayCount("long"), 1);
    EXPECT_EQ(Audio().AudiblePlayCount("long"), 0);
}

// A music source streams its track: it is never also read as a clip, which would hold it decoded whole.
// A source switched from music to effects reads the clip then.
TEST_F(AudioSourceTest, MusicSourceStreamsWithoutDecodingTheTrack) {
    // Looks the sound up by name in the system's statistics. A sound without an entry counts as
    // not decoded.
    const auto decoded = [&](const std::string& name) {
        for (const engine::SoundStats& sound : Audio().Stats())
            if (sound.name == name) return sound.decoded;
        return false;
    };
    AudioSource& music = Source("long");
    music.SetMusic(true);
    music.SetLoop(true);
    music.Play();
    ASSERT_TRUE(Audio().IsMusicPlaying());
    EXPECT_FALSE(decoded("long"));

    // Once the source is an effect it needs the whole clip in memory, so the next Play must decode
    // it.
    music.SetMusic(false);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(decoded("long"));
}

// ---- authored fields -------------------------------------------------------------------------------

TEST_F(AudioSourceTest, FieldsAreAuthoredInPrefabs) {
    // The parent sets all six fields, while the child gives only its clip and so shows the default
    // for playOnAwake.
    const char* prefab = R"({
        "components": [{"type": "AudioSource", "clip": "half", "volume": 0.4, "mute": true,
                        "loop": true, "playOnAwake": false, "music": true}],
        "children": [{"name": "Shout", "components": [{"type": "AudioSource", "clip": "tick"}]}]
    })";
    // The file name without its extension is the name passed to Instantiate. The range stops
    // before the string's closing zero, which would not be valid JSON.
    WriteBytes(AssetsDir() / "prefabs" / "Speaker.json", Bytes(prefab, prefab + std::strlen(prefab)));
    // Registers the type only if the runtime has not done so already. It must be known before the
    // prefab is instantiated, or its component could not be created.
    if (!Rt().Components().Contains("AudioSource")) engine::RegisterAudioComponents(Rt().Components());

    GameObject* root = Rt().GetResources().Instantiate("Speaker");
    ASSERT_NE(root, nullptr);
    const auto* source = root->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip().name, "half");
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    EXPECT_TRUE(source->Mute());
    EXPECT_TRUE(source->Loop());
    EXPECT_FALSE(source->PlayOnAwake());
    EXPECT_TRUE(source->Music());
    // playOnAwake is off in the prefab, so the source stays quiet although its object is active.
    EXPECT_FALSE(source->IsPlaying());
    // The child plays on awake, as a source does by default.
    const auto* shout = root->FindChild("Shout")->GetComponent<AudioSource>();
    ASSERT_NE(shout, nullptr);
    EXPECT_TRUE(shout->IsPlaying());
    EXPECT_EQ(Audio().PlayCount("tick"), 1);
}

// Checks the registry entry alone, without a runtime or any sound files.
TEST(AudioComponentsTest, AudioSourceIsRegisteredWithItsFields) {
    engine::ComponentRegistry registry;
    engine::RegisterAudioComponents(registry);
    const auto* entry = registry.Find("AudioSource");
    ASSERT_NE(entry, nullptr);
    std::vector<std::string> names;
    for (const auto& field : entry->fields) names.push_back(field.name);
    // Compares count and order as well as names, so adding, renaming or moving a field means
    // changing this list too.
    EXPECT_EQ(names, (std::vector<std::string>{"clip", "volume", "mute", "loop", "playOnAwake", "music"}));
}

}  // namespace
}  // namespace audio_test
