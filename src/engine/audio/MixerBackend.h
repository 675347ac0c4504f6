#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

struct MixerLibrary;

// SDL_mixer on the default audio device: clips are decoded into memory once, the music channel streams
// its file. Owns the device from Open to destruction, which halts everything, frees every clip and the
// music, and closes the device.
class MixerBackend final : public AudioBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    // Samples per mixing block: about 23 ms at 44.1 kHz, short enough for a hit to feel immediate.
    static constexpr int kChunkSamples = 1024;

    // The backend on an open device, or null with `error` saying why none opened (the SDL error, or
    // why SDL_mixer could not be loaded: MixerLibrary).
    static std::unique_ptr<MixerBackend> Open(std::string& error);

    // Open in steps, so that the slow ones can run on a worker thread while start-up goes on:
    // InitSubsystem on the main thread (SDL's subsystem counts are not thread-safe); then OpenDevice on
    // any thread; when it fails, ShutDownDriver on that thread (ALSA's can take a tenth of a second),
    // and once that is done, ReleaseSubsystem on the main thread.
    static bool InitSubsystem(std::string& error);
    static std::unique_ptr<MixerBackend> OpenDevice(std::string& error);
    static void ShutDownDriver();
    static void ReleaseSubsystem();
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    bool IsSilent() const override { return false; }

    std::optional<double> LoadClip(SoundId id, const std::filesystem::path& file,
                                   std::string& error) override;
    bool PlayVoice(int voice, SoundId id, bool loop, float volume) override;
    void StopVoice(int voice) override;
    void SetVoiceVolume(int voice, float volume) override;
    bool IsVoicePlaying(int voice) const override;

    std::optional<double> LoadMusic(SoundId id, const std::filesystem::path& file,
                                    std::string& error) override;
    bool PlayMusic(SoundId id, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;

private:
    MixerBackend(const MixerLibrary& mixer, int frequency, int channels, int bytesPerSample);
    static void FitSamples(Mix_Chunk& chunk);

    const MixerLibrary& m_Mix;
    int m_Frequency;
    int m_Channels;
    int m_BytesPerSample;
    // By sound id; null where not loaded.
    std::vector<Mix_Chunk*> m_Chunks;
    std::vector<_Mix_Music*> m_Music;
};

}  // namespace engine
