/*
 * Turns sound names into ids, reads each sound when it is first needed and plays it through a
 * backend that is either the real device or silent. A name becomes an index into m_Sounds,
 * EnsureLoaded reads the file as a clip or opens it as a music stream, and Play or PlayMusic
 * passes the id to the backend with the finished volume. Whether a voice still sounds is asked of
 * the backend each time, while m_Voices holds its owner, gains, start order and generation. The
 * backend itself is made by the first call that reaches for it.
 */
#include "engine/audio/AudioSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <system_error>

#include "engine/audio/MixerBackend.h"
#include "engine/audio/OpeningBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/resources/AssetNames.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// 0..1, with anything that is not a number taken as silence.
float Unit(float value) {
    // NaN compares false and so becomes 0; -0.5 also gives 0, and 1.7 gives 1.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

// The size test comes first because a shorter text would make the start position wrap round and
// substr throw.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

constexpr std::string_view kExtensions[] = {".wav", ".ogg"};

// NameOf returns a reference, so its empty answer must be an object that outlives the call.
const std::string kNoName;

// Both the callback and the silent backend keep a reference to the runtime's time, so the runtime
// has to outlive the backend. A failure can show up here, in the subsystem's start, or later, when
// the device opens; either way ends in a SilentBackend.
std::unique_ptr<AudioBackend> ChooseBackend(Runtime& runtime) {
    if (runtime.Options().headless) {
        spdlog::info("Audio: headless; running silent");
        return std::make_unique<SilentBackend>(runtime.GetTime());
    }
    std::string error;
    if (MixerBackend::InitSubsystem(error)) {
        // The device opens on a worker thread; the first audio call waits for it.
        return std::make_unique<OpeningBackend>([&time = runtime.GetTime()](const std::string& why) {
            spdlog::warn("Audio: no device ({}); running silent", why);
            return std::unique_ptr<AudioBackend>(std::make_unique<SilentBackend>(time));
        });
    }
    spdlog::warn("Audio: no device ({}); running silent", error);
    return std::make_unique<SilentBackend>(runtime.GetTime());
}

}  // namespace

// Only stores the folder and the runtime; the options are looked at again when the backend is
// chosen.
AudioSystem::AudioSystem(Runtime& runtime)
    : m_SoundsFolder(runtime.Options().assetsDir / "sounds"), m_Runtime(runtime) {}

// Const queries come through here too, so m_Backend is mutable and even a question such as
// IsVoicePlaying can be what creates it.
AudioBackend& AudioSystem::Backend() const {
    if (!m_Backend) m_Backend = ChooseBackend(m_Runtime);
    return *m_Backend;
}

// The backend halts every voice and the music, frees what it loaded and closes the device.
AudioSystem::~AudioSystem() = default;

// A name with a known extension is looked up exactly as given, with no second try. Any other dot
// is part of the name: "step.2" is tried as "step.2.wav", then "step.2.ogg". An empty path means
// not found; errors go to `ec`, so a file that cannot be examined counts as missing instead of
// throwing.
fs::path AudioSystem::FindFile(std::string_view name) const {
    std::error_code ec;
    const bool hasExtension = std::any_of(std::begin(kExtensions), std::end(kExtensions),
                                          [&](std::string_view e) { return EndsWith(name, e); });
    if (hasExtension) {
        fs::path file = m_SoundsFolder / fs::path(name);
        return fs::is_regular_file(file, ec) ? file : fs::path();
    }
    for (const std::string_view extension : kExtensions) {
        fs::path file = m_SoundsFolder / fs::path(std::string(name) + std::string(extension));
        if (fs::is_regular_file(file, ec)) return file;
    }
    return {};
}

// The id is the sound's index in m_Sounds, so entries must never be removed or reordered. A name
// that is refused or has no file still gets an entry, which is why its error is logged once and
// later calls return the same id.
SoundId AudioSystem::Intern(std::string_view name) {
    if (name.empty()) return kNoSound;
    if (const auto it = m_Ids.find(name); it != m_Ids.end()) return it->second;
    const auto id = static_cast<SoundId>(m_Sounds.size());
    Sound& sound = m_Sounds.emplace_back();
    sound.name = std::string(name);
    m_Ids.emplace(sound.name, id);
    // The name is checked before FindFile, so a refused one is never joined to the folder path.
    if (const std::string reason = UnsafeAssetNameReason(name); !reason.empty())
        spdlog::error("Audio: sound name \"{}\" refused: {}", name, reason);
    else if (sound.file = FindFile(name); sound.file.empty())
        spdlog::error("Audio: no sound named \"{}\" in {}", name, m_SoundsFolder.string());
    // Marking both states failed makes EnsureLoaded stop early and never hand the backend an empty
    // path.
    if (sound.file.empty()) sound.clip = sound.music = LoadState::Failed;
    return id;
}

// Clip and music have separate states, so one sound can be loaded both ways, and failing as one
// does not prevent the other. A failure is remembered and not tried again. Ids out of range,
// kNoSound included, give false, which lets callers pass on whatever Intern returned.
bool AudioSystem::EnsureLoaded(SoundId id, bool music) {
    if (id < 0 || id >= static_cast<SoundId>(m_Sounds.size())) return false;
    Sound& sound = m_Sounds[static_cast<std::size_t>(id)];
    LoadState& state = music ? sound.music : sound.clip;
    if (state != LoadState::NotTried) return state == LoadState::Ready;
    std::string error;
    const std::optional<double> seconds =
        music ? Backend().LoadMusic(id, sound.file, error) : Backend().LoadClip(id, sound.file, error);
    if (!seconds) {
        spdlog::error("Audio: cannot read {} \"{}\" ({}): {}", music ? "music" : "sound", sound.name,
                      sound.file.string(), error);
        state = LoadState::Failed;
        return false;
    }
    // The music decoder may not know a stream's length; the clip's is exact.
    if (!music || sound.seconds <= 0.0) sound.seconds = *seconds;
    state = LoadState::Ready;
    return true;
}

SoundId AudioSystem::Load(std::string_view name) {
    const SoundId id = Intern(name);
    EnsureLoaded(id, false);
    return id;
}

SoundId AudioSystem::LoadMusic(std::string_view name) {
    const SoundId id = Intern(name);
    EnsureLoaded(id, true);
    return id;
}

// A sound that was interned but not yet loaded answers false, just like one that failed.
bool AudioSystem::IsAvailable(SoundId id) const {
    if (id < 0 || id >= static_cast<SoundId>(m_Sounds.size())) return false;
    const Sound& sound = m_Sounds[static_cast<std::size_t>(id)];
    return sound.clip == LoadState::Ready || sound.music == LoadState::Ready;
}

double AudioSystem::Length(SoundId id) const {
    return IsAvailable(id) ? m_Sounds[id].seconds : 0.0;
}

const std::string& AudioSystem::NameOf(SoundId id) const {
    return id >= 0 && id < static_cast<SoundId>(m_Sounds.size()) ? m_Sounds[id].name : kNoName;
}

const AudioSystem::Sound* AudioSystem::Find(std::string_view name) const {
    const auto it = m_Ids.find(name);
    return it == m_Ids.end() ? nullptr : &m_Sounds[static_cast<std::size_t>(it->second)];
}

// `volume` is the final level after every gain and mute, so a muted play raises `plays` but not
// `audiblePlays`. The id must be valid; both callers have passed EnsureLoaded first.
void AudioSystem::Count(SoundId id, float volume) {
    Sound& sound = m_Sounds[static_cast<std::size_t>(id)];
    ++sound.plays;
    if (volume > 0.0f) ++sound.audiblePlays;
    ++m_TotalPlays;
    m_LastPlayed = id;
}

// ---- effects ---------------------------------------------------------------------------------------

int AudioSystem::ChooseVoice() const {
    int oldest = -1;
    int oldestLoop = 0;
    for (int i = 0; i < kVoiceCount; ++i) {
        // The first idle voice wins at once, so the age comparison only decides when all are busy.
        // With four busy voices of orders 5 (loop), 3 (loop), 9 and 7, the last is taken: 7 is the
        // oldest that does not loop. If all four looped, the second would go.
        if (!Backend().IsVoicePlaying(i)) return i;
        const Voice& voice = m_Voices[i];
        if (!voice.loop && (oldest < 0 || voice.order < m_Voices[oldest].order)) oldest = i;
        if (voice.order < m_Voices[oldestLoop].order) oldestLoop = i;
    }
    // Loops give way only when every voice loops.
    return oldest >= 0 ? oldest : oldestLoop;
}

float AudioSystem::VoiceVolume(const Voice& voice) const {
    // The factors multiply, so a zero in any of them silences the voice: 0.5 for the play, 0.8 for
    // its source and 0.5 for effects give 0.2.
    return voice.volume * voice.ownerGain * EffectsGain();
}

VoiceHandle AudioSystem::Play(SoundId id, const VoiceOptions& options) {
    if (!EnsureLoaded(id, false)) return {};
    const int index = ChooseVoice();
    // ChooseVoice returns a busy voice only when none is idle, so this test means one is being
    // taken over.
    if (Backend().IsVoicePlaying(index) && !m_StealLogged) {
        spdlog::warn("Audio: all {} voices busy; the oldest gives way (said once)", kVoiceCount);
        m_StealLogged = true;
    }
    Voice& voice = m_Voices[index];
    voice.sound = id;
    voice.owner = options.owner;
    voice.volume = Unit(options.volume);
    voice.ownerGain = Unit(options.ownerGain);
    voice.loop = options.loop;
    voice.order = ++m_PlayOrder;
    // Handles to the voice's previous clip stop matching here, even if PlayVoice then fails.
    ++voice.generation;
    const float volume = VoiceVolume(voice);
    if (!Backend().PlayVoice(index, id, options.loop, volume)) return {};
    Count(id, volume);
    return {index, voice.generation};
}

VoiceHandle AudioSystem::PlayOneShot(std::string_view name, float volume) {
    VoiceOptions options;
    options.volume = volume;
    return Play(Load(name), options);
}

// An index alone is not enough, since voices are reused: the generation must match as well, so a
// handle from an earlier clip answers false while a newer one plays.
bool AudioSystem::IsPlaying(VoiceHandle handle) const {
    return handle.index >= 0 && handle.index < kVoiceCount &&
           m_Voices[handle.index].generation == handle.generation && Backend().IsVoicePlaying(handle.index);
}

float AudioSystem::VolumeOf(VoiceHandle handle) const {
    return IsPlaying(handle) ? VoiceVolume(m_Voices[handle.index]) : 0.0f;
}

// Going through IsPlaying keeps an old handle from stopping the clip that has since taken its
// voice.
void AudioSystem::Stop(VoiceHandle handle) {
    if (IsPlaying(handle)) Backend().StopVoice(handle.index);
}

void AudioSystem::StopOwner(std::uint64_t owner) {
    for (int i = 0; i < kVoiceCount; ++i)
        if (m_Voices[i].owner == owner && Backend().IsVoicePlaying(i)) Backend().StopVoice(i);
}

bool AudioSystem::IsOwnerPlaying(std::uint64_t owner) const {
    for (int i = 0; i < kVoiceCount; ++i)
        if (m_Voices[i].owner == owner && Backend().IsVoicePlaying(i)) return true;
    return false;
}

void AudioSystem::SetOwnerGain(std::uint64_t owner, float gain) {
    for (int i = 0; i < kVoiceCount; ++i) {
        Voice& voice = m_Voices[i];
        if (voice.owner != owner) continue;
        // Ended voices keep their owner and get the gain too, which has no effect because Play
        // sets it afresh.
        voice.ownerGain = Unit(gain);
        if (Backend().IsVoicePlaying(i)) Backend().SetVoiceVolume(i, VoiceVolume(voice));
    }
}

void AudioSystem::StopAllEffects() {
    for (int i = 0; i < kVoiceCount; ++i)
        if (Backend().IsVoicePlaying(i)) Backend().StopVoice(i);
}

int AudioSystem::PlayingVoiceCount() const {
    int playing = 0;
    for (int i = 0; i < kVoiceCount; ++i) playing += Backend().IsVoicePlaying(i) ? 1 : 0;
    return playing;
}

// Needed after each change to the global effects level, because the backend holds finished volumes
// and not the separate gains.
void AudioSystem::ApplyVoiceVolumes() {
    for (int i = 0; i < kVoiceCount; ++i)
        if (Backend().IsVoicePlaying(i)) Backend().SetVoiceVolume(i, VoiceVolume(m_Voices[i]));
}

void AudioSystem::SetEffectsVolume(float volume) {
    m_EffectsVolume = Unit(volume);
    ApplyVoiceVolumes();
}

void AudioSystem::SetEffectsMuted(bool muted) {
    m_EffectsMuted = muted;
    ApplyVoiceVolumes();
}

// ---- music -----------------------------------------------------------------------------------------

float AudioSystem::MusicLevel() const {
    return m_MusicMuted ? 0.0f : m_MusicGain * m_MusicVolume;
}

bool AudioSystem::PlayMusic(SoundId id, const MusicOptions& options) {
    // Stopping comes before loading, so a sound that fails leaves silence and no current music or
    // owner.
    StopMusic();
    if (!EnsureLoaded(id, true)) return false;
    // Must be set before MusicLevel is read below, or the track would start at the previous one's
    // gain.
    m_MusicGain = Unit(options.ownerGain);
    if (!Backend().PlayMusic(id, options.loop, MusicLevel())) return false;
    m_Music = id;
    m_MusicOwner = options.owner;
    Count(id, MusicLevel());
    return true;
}

bool AudioSystem::PlayMusic(std::string_view name, bool loop) {
    MusicOptions options;
    options.loop = loop;
    // Intern and not Load, which would decode the whole track as a clip; the other overload opens
    // it as a stream.
    return PlayMusic(Intern(name), options);
}

void AudioSystem::StopMusic() {
    // Returns before Backend(), so stopping when nothing was started does not create one.
    if (m_Music == kNoSound) return;
    Backend().StopMusic();
    m_Music = kNoSound;
    m_MusicOwner = 0;
}

bool AudioSystem::IsMusicPlaying() const {
    return m_Music != kNoSound && Backend().IsMusicPlaying();
}

void AudioSystem::SetMusicGain(float gain) {
    m_MusicGain = Unit(gain);
    Backend().SetMusicVolume(MusicLevel());
}

void AudioSystem::SetMusicVolume(float volume) {
    m_MusicVolume = Unit(volume);
    Backend().SetMusicVolume(MusicLevel());
}

void AudioSystem::SetMusicMuted(bool muted) {
    m_MusicMuted = muted;
    Backend().SetMusicVolume(MusicLevel());
}

// ---- counters --------------------------------------------------------------------------------------

int AudioSystem::PlayCount(std::string_view name) const {
    const Sound* sound = Find(name);
    return sound ? sound->plays : 0;
}

int AudioSystem::AudiblePlayCount(std::string_view name) const {
    const Sound* sound = Find(name);
    return sound ? sound->audiblePlays : 0;
}

std::vector<SoundStats> AudioSystem::Stats() const {
    std::vector<SoundStats> stats;
    stats.reserve(m_Sounds.size());
    for (SoundId id = 0; id < static_cast<SoundId>(m_Sounds.size()); ++id) {
        const Sound& s = m_Sounds[id];
        // Length gives 0 for a sound that is not available, so `seconds` needs no check of its
        // own.
        stats.push_back(
            {s.name, s.plays, s.audiblePlays, Length(id), IsAvailable(id), s.clip == LoadState::Ready});
    }
    return stats;
}

}  // namespace engine
