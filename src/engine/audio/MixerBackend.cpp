/*
 * Plays clips and music through SDL_mixer, whose functions are reached through the MixerLibrary
 * table. InitSubsystem has to succeed before OpenDevice, and the finished backend gives that start
 * back in its destructor. Loaded chunks and music sit in two vectors indexed by SoundId, and a
 * voice number is used directly as a mixer channel. Loading fills a slot, and playing an id whose
 * slot is empty simply returns false.
 */
#include "engine/audio/MixerBackend.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/audio/MixerLibrary.h"

namespace engine {

namespace {

// Scales 0..1 to the mixer's whole steps up to 128, rounding to the nearest: 0.7 gives 89.6 and so
// 90.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Grows the vector to reach the id, with null in the gaps: id 5 in an empty vector makes six
// slots. The id must not be negative, and the reference lasts only until the next growth.
template <class T>
T*& Slot(std::vector<T*>& slots, SoundId id) {
    const auto index = static_cast<std::size_t>(id);
    if (index >= slots.size()) slots.resize(index + 1, nullptr);
    return slots[index];
}

template <class T>
T* Find(const std::vector<T*>& slots, SoundId id) {
    return id >= 0 && static_cast<std::size_t>(id) < slots.size() ? slots[id] : nullptr;
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string& error) {
    // OpenDevice does not release the subsystem when it fails, so its caller has to, as is done
    // below.
    if (!InitSubsystem(error)) return nullptr;
    auto backend = OpenDevice(error);
    if (!backend) {
        ShutDownDriver();
        ReleaseSubsystem();
    }
    return backend;
}

bool MixerBackend::InitSubsystem(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    error = SDL_GetError();
    return false;
}

void MixerBackend::ShutDownDriver() {
    // Leaves the subsystem count alone; ReleaseSubsystem then finds the driver already gone.
    SDL_AudioQuit();
}

// SDL counts its starts, so this pairs with exactly one successful InitSubsystem.
void MixerBackend::ReleaseSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<MixerBackend> MixerBackend::OpenDevice(std::string& error) {
    const MixerLibrary* const mixer = MixerLibrary::Get(error);
    if (!mixer) return nullptr;
    // Without Ogg support only the WAV clips load; each Ogg file then says so when it fails.
    mixer->Init(MIX_INIT_OGG);
    if (mixer->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSamples) != 0) {
        // Read before Quit, which could replace the message.
        error = Mix_GetError();
        mixer->Quit();
        return nullptr;
    }
    // One channel for each voice, so voice numbers and channel numbers match.
    mixer->AllocateChannels(kVoiceCount);
    int frequency = kFrequency;
    Uint16 format = MIX_DEFAULT_FORMAT;
    int channels = kChannels;
    // The device may have opened with other values than requested, and LoadClip needs the real
    // ones to work out lengths.
    mixer->QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<MixerBackend>(
        new MixerBackend(*mixer, frequency, channels, SDL_AUDIO_BITSIZE(format) / 8));
}

MixerBackend::MixerBackend(const MixerLibrary& mixer, int frequency, int channels, int bytesPerSample)
    : m_Mix(mixer), m_Frequency(frequency), m_Channels(channels), m_BytesPerSample(bytesPerSample) {}

MixerBackend::~MixerBackend() {
    // Playback halts before anything is freed, and the samples and music are freed while the mixer
    // is still open. -1 means all channels.
    m_Mix.HaltChannel(-1);
    m_Mix.HaltMusic();
    for (Mix_Chunk* chunk : m_Chunks)
        if (chunk) m_Mix.FreeChunk(chunk);
    for (Mix_Music* music : m_Music)
        if (music) m_Mix.FreeMusic(music);
    m_Mix.CloseAudio();
    m_Mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL_mixer converts a clip to the device's format in a buffer sized for the converter's widest step
// (twice the result and more for a mono clip); only the first alen bytes are the clip. The mixer frees
// the buffer with SDL_free, so SDL_realloc may shrink it.
void MixerBackend::FitSamples(Mix_Chunk& chunk) {
    // A chunk that does not own its buffer must not be resized, and a size of 0 could free it.
    if (!chunk.allocated || !chunk.abuf || chunk.alen == 0) return;
    // If the call fails, the old block is still valid and stays in use.
    if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk.abuf, chunk.alen))) chunk.abuf = fitted;
}

std::optional<double> MixerBackend::LoadClip(SoundId id, const std::filesystem::path& file,
                                             std::string& error) {
    Mix_Chunk* chunk = m_Mix.LoadWAV(file.c_str());
    if (!chunk) return error = Mix_GetError(), std::nullopt;
    FitSamples(*chunk);
    Mix_Chunk*& slot = Slot(m_Chunks, id);
    if (slot) m_Mix.FreeChunk(slot);
    slot = chunk;
    // Decoded into the device's format, so the length follows from the byte count.
    const double bytesPerSecond = static_cast<double>(m_Frequency) * m_Channels * m_BytesPerSample;
    // At 44100 Hz, stereo and 2 bytes a sample, a second takes 176400 bytes, so 88200 bytes last
    // 0.5 s.
    return bytesPerSecond > 0.0 ? chunk->alen / bytesPerSecond : 0.0;
}

bool MixerBackend::PlayVoice(int voice, SoundId id, bool loop, float volume) {
    Mix_Chunk* chunk = Find(m_Chunks, id);
    if (!chunk) return false;
    // Set before the start, since the channel still has the volume of its last clip.
    m_Mix.Volume(voice, MixerVolume(volume));
    // The count is of repeats after the first pass: 0 plays once, -1 loops without end.
    return m_Mix.PlayChannel(voice, chunk, loop ? -1 : 0) == voice;
}

void MixerBackend::StopVoice(int voice) {
    m_Mix.HaltChannel(voice);
}

void MixerBackend::SetVoiceVolume(int voice, float volume) {
    m_Mix.Volume(voice, MixerVolume(volume));
}

bool MixerBackend::IsVoicePlaying(int voice) const {
    return m_Mix.Playing(voice) != 0;
}

std::optional<double> MixerBackend::LoadMusic(SoundId id, const std::filesystem::path& file,
                                              std::string& error) {
    Mix_Music* music = m_Mix.LoadMUS(file.c_str());
    if (!music) return error = Mix_GetError(), std::nullopt;
    Mix_Music*& slot = Slot(m_Music, id);
    if (slot) {
        // The stream in this slot may be the one playing, so it is halted before it is freed.
        m_Mix.HaltMusic();
        m_Mix.FreeMusic(slot);
    }
    slot = music;
    const double seconds = m_Mix.MusicDuration(music);
    // An unknown duration is reported as negative and becomes 0; nullopt is kept for a file that
    // cannot be opened.
    return seconds > 0.0 ? seconds : 0.0;
}

bool MixerBackend::PlayMusic(SoundId id, bool loop, float volume) {
    Mix_Music* music = Find(m_Music, id);
    if (!music) return false;
    m_Mix.VolumeMusic(MixerVolume(volume));
    // Here the count is of whole plays, so once is 1, not 0 as for a channel.
    return m_Mix.PlayMusic(music, loop ? -1 : 1) == 0;
}

void MixerBackend::StopMusic() {
    m_Mix.HaltMusic();
}

void MixerBackend::SetMusicVolume(float volume) {
    m_Mix.VolumeMusic(MixerVolume(volume));
}

bool MixerBackend::IsMusicPlaying() const {
    return m_Mix.PlayingMusic() != 0;
}

}  // namespace engine
