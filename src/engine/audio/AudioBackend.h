#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioTypes.h"

namespace engine {

// Where the audio system's voices and music channel really play: SDL_mixer, or silence that keeps
// time. Sounds are addressed by the audio system's ids, voices by index (0 .. kVoiceCount - 1);
// volumes are final (0..1), every gain already applied.
class AudioBackend {
public:
    static constexpr int kVoiceCount = 24;

    virtual ~AudioBackend() = default;

    virtual bool IsSilent() const = 0;

    // Makes `file` playable as clip `id`: its length in seconds, or nullopt with `error` set.
    virtual std::optional<double> LoadClip(SoundId id, const std::filesystem::path& file,
                                           std::string& error) = 0;
    // Starts the clip on the voice, cutting what the voice played before; false if it could not start.
    virtual bool PlayVoice(int voice, SoundId id, bool loop, float volume) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    virtual bool IsVoicePlaying(int voice) const = 0;

    // The same for the one music channel, which streams its file.
    virtual std::optional<double> LoadMusic(SoundId id, const std::filesystem::path& file,
                                            std::string& error) = 0;
    virtual bool PlayMusic(SoundId id, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool IsMusicPlaying() const = 0;
};

}  // namespace engine
