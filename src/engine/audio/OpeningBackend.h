#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerBackend;

// The SDL_mixer device opening on a worker thread while start-up goes on (the window, the renderer, the
// first scene). The first call that needs the backend waits for the outcome: the mixer on its device, or
// what `fallback` makes of the error (the silent stand-in). Nothing plays before that call, so nothing is
// lost by waiting; start-up only stops paying for the device.
//
// Made on the main thread after MixerBackend::InitSubsystem succeeded there; main thread only.
class OpeningBackend final : public AudioBackend {
public:
    using Fallback = std::function<std::unique_ptr<AudioBackend>(const std::string& error)>;

    explicit OpeningBackend(Fallback fallback);
    ~OpeningBackend() override;
    OpeningBackend(const OpeningBackend&) = delete;
    OpeningBackend& operator=(const OpeningBackend&) = delete;

    bool IsSilent() const override { return Ready().IsSilent(); }

    std::optional<double> LoadClip(SoundId id, const std::filesystem::path& file,
                                   std::string& error) override {
        return Ready().LoadClip(id, file, error);
    }
    bool PlayVoice(int voice, SoundId id, bool loop, float volume) override {
        return Ready().PlayVoice(voice, id, loop, volume);
    }
    void StopVoice(int voice) override { Ready().StopVoice(voice); }
    void SetVoiceVolume(int voice, float volume) override { Ready().SetVoiceVolume(voice, volume); }
    bool IsVoicePlaying(int voice) const override { return Ready().IsVoicePlaying(voice); }

    std::optional<double> LoadMusic(SoundId id, const std::filesystem::path& file,
                                    std::string& error) override {
        return Ready().LoadMusic(id, file, error);
    }
    bool PlayMusic(SoundId id, bool loop, float volume) override {
        return Ready().PlayMusic(id, loop, volume);
    }
    void StopMusic() override { Ready().StopMusic(); }
    void SetMusicVolume(float volume) override { Ready().SetMusicVolume(volume); }
    bool IsMusicPlaying() const override { return Ready().IsMusicPlaying(); }

private:
    struct Outcome {
        std::unique_ptr<MixerBackend> mixer;
        std::string error;
    };

    AudioBackend& Ready() const;
    static int Open(void* self);

    Fallback m_Fallback;
    std::promise<Outcome> m_Promise;
    mutable std::future<Outcome> m_Opening;
    mutable std::unique_ptr<AudioBackend> m_Backend;
    // No device opened: the worker shut SDL's audio driver down, and the subsystem is released at the end.
    mutable bool m_Failed = false;
    // An SDL thread, so SDL frees what it keeps for the thread (its error text) when it ends.
    SDL_Thread* m_Worker = nullptr;
};

}  // namespace engine
