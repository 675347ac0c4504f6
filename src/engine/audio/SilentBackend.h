#pragma once

#include <array>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Time;

// Plays nothing and keeps time: a voice or the music counts as playing from its start until its clip's
// length has passed on the runtime's real (unscaled) clock, or until stopped when it loops. Lengths
// come from the files' headers, so game logic that waits for a sound runs as it would with a device.
class SilentBackend final : public AudioBackend {
public:
    explicit SilentBackend(const Time& time) : m_Time(time) {}

    bool IsSilent() const override { return true; }

    std::optional<double> LoadClip(SoundId id, const std::filesystem::path& file,
                                   std::string& error) override;
    bool PlayVoice(int voice, SoundId id, bool loop, float volume) override;
    void StopVoice(int voice) override;
    void SetVoiceVolume(int /*voice*/, float /*volume*/) override {}
    bool IsVoicePlaying(int voice) const override;

    std::optional<double> LoadMusic(SoundId id, const std::filesystem::path& file,
                                    std::string& error) override;
    bool PlayMusic(SoundId id, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float /*volume*/) override {}
    bool IsMusicPlaying() const override;

private:
    struct Track {
        bool active = false;
        bool loop = false;
        double end = 0.0;
    };

    std::optional<double> Load(SoundId id, const std::filesystem::path& file, std::string& error);
    void Start(Track& track, SoundId id, bool loop) const;
    bool IsPlaying(const Track& track) const;

    const Time& m_Time;
    // Seconds by sound id; negative for ids not loaded here.
    std::vector<double> m_Lengths;
    std::array<Track, kVoiceCount> m_Voices{};
    Track m_Music;
};

}  // namespace engine
