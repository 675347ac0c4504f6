// Sound effects, music and haptics: the SoundType table against the shipped clips, the switches, the
// continue rule of the effects channel, and the haptic patterns by type.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/HapticHistory.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"
#include "ui_test_support.h"

namespace {

using ui_test::GameWorld;
using Sound = SoundManager::SoundType;

// The gaps at 14, 15 and 17 are part of the expected numbering, so renumbering the enum to close
// them fails here. Both sets collapse duplicates: if two names shared one number, there would be
// 23 names against 22 numbers and the size check would catch it.
TEST(SoundTest, TheSoundTypeTableCoversEveryValueWithItsShippedClip) {
    const std::set<int> expected = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                    11, 12, 13, 16, 18, 19, 20, 21, 22, 23, 24};
    std::set<int> numbers;
    std::set<std::string_view> names;
    for (const auto& [name, type] : SoundManager::AllSoundTypes()) {
        numbers.insert(static_cast<int>(type));
        names.insert(name);
        EXPECT_EQ(SoundManager::NameOf(type), name);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(BLADESPIN_ASSETS) / "sounds" /
                                            (std::string(name) + ".wav")))
            << name;
    }
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(names.size(), expected.size());
    EXPECT_EQ(static_cast<int>(Sound::LAUNCH_KNIFE), 16);
    EXPECT_EQ(static_cast<int>(Sound::CLICK), 24);
}

TEST(SoundTest, TheDefaultTablePlaysEachTypesOwnClip) {
    GameWorld world;
    world.Boot();
    SoundManager& sound = *SoundManager::Instance();
    engine::AudioSystem& audio = world.rt.Audio();
    for (const auto& [name, type] : SoundManager::AllSoundTypes()) {
        // The count is read afresh for each type and compared as a difference, so clips already
        // played during start-up do not matter.
        const int before = audio.PlayCount(name);
        // No frame runs between the plays, so the continue flag must be true for a clip to start
        // while the previous one may still hold the channel.
        sound.PlayAudioClip(type, true);
        EXPECT_EQ(audio.PlayCount(name), before + 1) << name;
    }
    EXPECT_EQ(world.log.Errors("sound"), 0);
}

TEST(SoundTest, OneShotsOverlapAndABusyChannelSkipsNonContinuingPlays) {
    GameWorld world;
    world.Boot();
    SoundManager& sound = *SoundManager::Instance();
    engine::AudioSystem& audio = world.rt.Audio();
    const int hits = audio.PlayCount("HIT_NORMAL");
    sound.PlayAudioClip(Sound::HIT_NORMAL, true);
    sound.PlayAudioClip(Sound::HIT_NORMAL, true);
    EXPECT_EQ(audio.PlayCount("HIT_NORMAL"), hits + 2) << "two hits in one frame both sound";
    // The skip below proves something only while the channel is busy, so the test stops here if
    // the two hits are not sounding.
    ASSERT_TRUE(sound.SoundProcessor->IsPlaying());
    const int clicks = audio.PlayCount("CLICK");
    sound.PlayAudioClip(Sound::CLICK, false);
    EXPECT_EQ(audio.PlayCount("CLICK"), clicks);
    // One second is 60 frames, enough for the hits to end; the same non-continuing call that was
    // just skipped must then play.
    world.Seconds(1.0);
    ASSERT_FALSE(sound.SoundProcessor->IsPlaying());
    sound.PlayAudioClip(Sound::CLICK, false);
    EXPECT_EQ(audio.PlayCount("CLICK"), clicks + 1);

    // A type with no entry in the table plays nothing.
    sound.AudioClips.clear();
    // The total over all clips is compared, so a fallback to some other clip would be noticed too.
    const int total = audio.TotalPlayCount();
    sound.PlayAudioClip(Sound::CLICK, true);
    EXPECT_EQ(audio.TotalPlayCount(), total);
}

TEST(SoundTest, SoundOffStoresMinusOneAndMutesTheEffects) {
    GameWorld world;
    world.Boot();
    SoundManager& sound = *SoundManager::Instance();
    engine::AudioSystem& audio = world.rt.Audio();
    // Storing the switch and applying it are separate steps: the profile setter writes the value,
    // and SwitchSound changes the audio system. A caller needs both.
    world.Profile().SetSoundState(PlayerData::ToggleSwitch(world.Profile().SoundState()));
    sound.SwitchSound(false);
    // The default of 0 differs from both stored states, 1 and -1, so a missing key cannot pass for
    // either.
    EXPECT_EQ(world.Store().GetInt("SoundState", 0), -1);
    EXPECT_TRUE(audio.EffectsMuted());
    // Two counters are followed: plays counts started clips, audible only those started while
    // unmuted. The muted click raises the first alone, which is why the last check expects audible
    // + 1 after two clicks.
    const int audible = audio.AudiblePlayCount("CLICK");
    const int plays = audio.PlayCount("CLICK");
    sound.PlayAudioClip(Sound::CLICK, true);
    EXPECT_EQ(audio.PlayCount("CLICK"), plays + 1) << "a muted play still runs";
    EXPECT_EQ(audio.AudiblePlayCount("CLICK"), audible);

    world.Profile().SetSoundState(PlayerData::ToggleSwitch(world.Profile().SoundState()));
    sound.SwitchSound(true);
    EXPECT_EQ(world.Store().GetInt("SoundState", 0), 1);
    EXPECT_FALSE(audio.EffectsMuted());
    sound.PlayAudioClip(Sound::CLICK, true);
    EXPECT_EQ(audio.AudiblePlayCount("CLICK"), audible + 1);
}

TEST(SoundTest, StartUpFollowsTheStoredSwitches) {
    struct Case {
        int sound;
        int music;
        bool effectsMuted;
        bool musicPlaying;
    };
    // The third case uses 0 for sound, which must mute the effects just as -1 does; only 1 counts
    // as on.
    for (const Case c : {Case{1, 1, false, true}, Case{-1, 1, true, true}, Case{0, -1, true, false}}) {
        SCOPED_TRACE("sound " + std::to_string(c.sound) + ", music " + std::to_string(c.music));
        // A new world per case matters, because its destructor resets the process-wide tables that
        // would otherwise carry over into the next start-up.
        GameWorld world;
        // The store has to be filled before Boot, since the profile loads its values there.
        world.Store().SetInt("SoundState", c.sound);
        world.Store().SetInt("MusicState", c.music);
        world.Boot();
        ASSERT_NE(SoundManager::Instance(), nullptr);
        world.Frames(2);
        EXPECT_EQ(world.rt.Audio().EffectsMuted(), c.effectsMuted);
        EXPECT_EQ(world.rt.Audio().IsMusicPlaying(), c.musicPlaying);
        EXPECT_EQ(world.rt.Audio().MusicMuted(), !c.musicPlaying);
    }
}

// Returns a reference into the world's platform, so it must not outlive the world.
const engine::HapticHistory& Haptics(GameWorld& world) {
    return world.rt.Platform().haptics->GetHistory();
}

TEST(VibrationTest, PresetsPlayOnlyWhenVibrationIsOnAndAreDistinct) {
    GameWorld world;
    world.Boot();
    VibrationManager& vibration = *VibrationManager::Instance();
    const auto before = Haptics(world).GetTotalAdded();
    // Both off values, -1 and 0, are tried against the same starting total, so a pulse from either
    // one fails the check.
    world.Profile().SetVibrateState(-1);
    vibration.PlayVibrationByType(VIBRATION_TYPE::MEDIUM);
    world.Profile().SetVibrateState(0);
    vibration.PlayVibrationByType(VIBRATION_TYPE::MEDIUM);
    EXPECT_EQ(Haptics(world).GetTotalAdded(), before);

    world.Profile().SetVibrateState(1);
    vibration.PlayVibrationByType(VIBRATION_TYPE::MEDIUM);
    // Stops the test if nothing was recorded, before the newest record is dereferenced.
    ASSERT_EQ(Haptics(world).GetTotalAdded(), before + 1);
    const auto medium = VibrationManager::PresetPattern(VIBRATION_TYPE::MEDIUM);
    const engine::HapticRecord* played = Haptics(world).GetNewest();
    ASSERT_EQ(played->count, medium.size());
    EXPECT_EQ(played->pulses[0], medium[0]);

    // Each pattern is flattened into a list of intensity, duration and pause triples, so two
    // presets collapse into one set entry only if all their pulses match. Nine entries therefore
    // mean that no two are alike.
    std::set<std::vector<float>> looks;
    // The loop walks the enum by number and relies on the presets being consecutive from SELECTION
    // to HEAVY.
    for (int t = static_cast<int>(VIBRATION_TYPE::SELECTION); t <= static_cast<int>(VIBRATION_TYPE::HEAVY);
         ++t) {
        const auto pattern = VibrationManager::PresetPattern(static_cast<VIBRATION_TYPE>(t));
        ASSERT_FALSE(pattern.empty()) << t;
        std::vector<float> look;
        double length = 0.0;
        for (const engine::HapticPulse& p : pattern) {
            look.insert(look.end(), {p.intensity, p.duration, p.pause});
            length += p.duration + p.pause;
        }
        EXPECT_LE(length, 0.3) << "preset " << t << " stays short";
        looks.insert(look);
    }
    EXPECT_EQ(looks.size(), 9u) << "every preset feels different";
}

TEST(VibrationTest, ClipTypesPlayTheirClipOrTheFirstOne) {
    GameWorld world;
    world.Boot();
    VibrationManager& vibration = *VibrationManager::Instance();
    world.Profile().SetVibrateState(1);
    // The two entries differ in pulse count, one for LASER and two for RELOAD, so the count alone
    // shows which was played.
    vibration.ListDatas = {VibrationData{VIBRATION_TYPE::LASER, {{0.9f, 0.02f, 0.0f}}},
                           VibrationData{VIBRATION_TYPE::RELOAD, {{0.4f, 0.05f, 0.1f}, {0.8f, 0.05f, 0.0f}}}};
    vibration.PlayVibrationByType(VIBRATION_TYPE::RELOAD);
    EXPECT_EQ(Haptics(world).GetNewest()->count, 2u);
    vibration.PlayVibrationByType(VIBRATION_TYPE::DICE);
    ASSERT_EQ(Haptics(world).GetNewest()->count, 1u);
    EXPECT_FLOAT_EQ(Haptics(world).GetNewest()->pulses[0].intensity, 0.9f) << "no DICE entry: the first one";

    // With an empty list there is no first entry to fall back on, and the call must add nothing to
    // the history.
    vibration.ListDatas.clear();
    const auto before = Haptics(world).GetTotalAdded();
    vibration.PlayVibrationByType(VIBRATION_TYPE::DICE);
    EXPECT_EQ(Haptics(world).GetTotalAdded(), before);
}

}  // namespace
