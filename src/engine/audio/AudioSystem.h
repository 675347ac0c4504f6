#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioTypes.h"

namespace engine {

class Runtime;

// What one sound did since the audio system started.
struct SoundStats {
    std::string name;
    // Every play that started (effect voices and music), audible or not.
    int plays = 0;
    // The plays that started with a volume above zero: not muted by their source or by the global
    // effects or music switch, and no volume of 0 on the way.
    int audiblePlays = 0;
    double seconds = 0.0;
    // Whether the file was found and read.
    bool available = false;
    // Whether it is held as a clip, its samples decoded in memory (a music stream is not).
    bool decoded = false;
};

// Sound effects and music. Effects play on kVoiceCount overlapping voices; music has one channel of its
// own. Sounds are files in <assets>/sounds named by their name, with ".wav" or ".ogg" (tried in that
// order); each is read once and kept, and a missing or unreadable one is logged once and then plays
// nothing. Volumes are 0..1.
//
// With no audio device, or headless, a silent backend takes the device's place (said once in the log):
// every call behaves the same, and a voice or the music counts as playing for its clip's length of real
// (unscaled) time, or until stopped when it loops.
//
// Muting (a source's mute, or the global effects and music switches) only silences: sounds still start,
// count as plays, play out their length and answer is-playing; they are not counted as audible.
//
// Main thread only. Playing a loaded sound allocates nothing.
class AudioSystem {
public:
    static constexpr int kVoiceCount = AudioBackend::kVoiceCount;

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool IsSilent() const { return Backend().IsSilent(); }
    // Starts opening the audio device (on a worker thread when there is one), which the first call
    // needing it does otherwise. Made with the runtime, the audio system opens nothing: SDL's audio
    // start-up is left until after the first picture (the windowed driver calls this then).
    void StartDevice() { Backend(); }
    const std::filesystem::path& SoundsFolder() const { return m_SoundsFolder; }

    // The sound's id, reading it as a clip on first use; kNoSound only for an empty name. A sound that
    // cannot be read keeps its id (and its counters) but plays nothing.
    SoundId Load(std::string_view name);
    // The sound's id, opening it as a music stream on first use: nothing is decoded whole, so a long track
    // costs its decoder's buffers, not its samples. kNoSound only for an empty name.
    SoundId LoadMusic(std::string_view name);
    bool IsAvailable(SoundId id) const;
    // Seconds (0 for a sound that cannot be read). By name, the clip is loaded if it was not.
    double Length(SoundId id) const;
    double Length(std::string_view name) { return Length(Load(name)); }
    // "" for kNoSound.
    const std::string& NameOf(SoundId id) const;

    // Starts the clip on a free voice; when all are busy the oldest non-looping voice gives way.
    // An invalid handle when the clip cannot play.
    VoiceHandle Play(SoundId id, const VoiceOptions& options = {});
    // Fire and forget: the clip once at this volume, overlapping whatever plays.
    VoiceHandle PlayOneShot(std::string_view name, float volume = 1.0f);
    void Stop(VoiceHandle voice);
    bool IsPlaying(VoiceHandle voice) const;
    // The volume the voice sounds at now, every gain applied; 0 once it ended.
    float VolumeOf(VoiceHandle voice) const;
    // The voices a source started (see VoiceOptions::owner).
    void StopOwner(std::uint64_t owner);
    bool IsOwnerPlaying(std::uint64_t owner) const;
    void SetOwnerGain(std::uint64_t owner, float gain);
    void StopAllEffects();
    int PlayingVoiceCount() const;

    // The global effects switch and volume (the game's sound setting).
    float EffectsVolume() const { return m_EffectsVolume; }
    void SetEffectsVolume(float volume);
    bool EffectsMuted() const { return m_EffectsMuted; }
    void SetEffectsMuted(bool muted);

    // Streams the sound on the music channel, replacing what played there. False (and silence) when the
    // sound cannot be read.
    bool PlayMusic(SoundId id, const MusicOptions& options = {});
    bool PlayMusic(std::string_view name, bool loop = true);
    void StopMusic();
    bool IsMusicPlaying() const;
    // The last music started and not stopped (it may have ended on its own); kNoSound for none.
    SoundId CurrentMusic() const { return m_Music; }
    // The source that started the current music, 0 for none.
    std::uint64_t MusicOwner() const { return m_Music == kNoSound ? 0 : m_MusicOwner; }
    // The current music's own volume (its source's), applied at once.
    void SetMusicGain(float gain);

    // The global music switch and volume (the game's music setting).
    float MusicVolume() const { return m_MusicVolume; }
    void SetMusicVolume(float volume);
    bool MusicMuted() const { return m_MusicMuted; }
    void SetMusicMuted(bool muted);

    // Counters since start, for tests, the scenario runner and the debug overlay. By name, without
    // loading: a sound never loaded has played 0 times.
    int PlayCount(std::string_view name) const;
    int AudiblePlayCount(std::string_view name) const;
    int TotalPlayCount() const { return m_TotalPlays; }
    // The name of the sound that started last (effect or music); "" before the first.
    const std::string& LastPlayed() const { return NameOf(m_LastPlayed); }
    // Every sound known so far, in the order first loaded.
    std::vector<SoundStats> Stats() const;

private:
    enum class LoadState : std::uint8_t { NotTried, Ready, Failed };

    struct Sound {
        std::string name;
        // Empty when no file was found or the name was refused.
        std::filesystem::path file;
        double seconds = 0.0;
        LoadState clip = LoadState::NotTried;
        LoadState music = LoadState::NotTried;
        int plays = 0;
        int audiblePlays = 0;
    };

    struct Voice {
        SoundId sound = kNoSound;
        std::uint64_t owner = 0;
        std::uint32_t generation = 0;
        // When it started, in plays, to find the oldest.
        std::uint64_t order = 0;
        float volume = 1.0f;
        float ownerGain = 1.0f;
        bool loop = false;
    };

    SoundId Intern(std::string_view name);
    std::filesystem::path FindFile(std::string_view name) const;
    bool EnsureLoaded(SoundId id, bool music);
    const Sound* Find(std::string_view name) const;
    int ChooseVoice() const;
    float EffectsGain() const { return m_EffectsMuted ? 0.0f : m_EffectsVolume; }
    float VoiceVolume(const Voice& voice) const;
    void ApplyVoiceVolumes();
    float MusicLevel() const;
    void Count(SoundId id, float volume);
    // The backend, chosen (and the device's opening started) on first use.
    AudioBackend& Backend() const;

    std::filesystem::path m_SoundsFolder;
    Runtime& m_Runtime;
    mutable std::unique_ptr<AudioBackend> m_Backend;
    std::vector<Sound> m_Sounds;
    std::map<std::string, SoundId, std::less<>> m_Ids;
    std::array<Voice, kVoiceCount> m_Voices{};
    std::uint64_t m_PlayOrder = 0;
    bool m_StealLogged = false;

    float m_EffectsVolume = 1.0f;
    bool m_EffectsMuted = false;

    SoundId m_Music = kNoSound;
    std::uint64_t m_MusicOwner = 0;
    float m_MusicGain = 1.0f;
    float m_MusicVolume = 1.0f;
    bool m_MusicMuted = false;

    int m_TotalPlays = 0;
    SoundId m_LastPlayed = kNoSound;
};

}  // namespace engine
