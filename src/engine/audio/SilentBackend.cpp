/*
 * Stands in for playback by comparing clock times. Loading stores a sound's length under its id,
 * starting a track turns that length into an end time, and the playing queries check the clock
 * against it. Clips and music share one table of lengths, so nothing needs updating from frame to
 * frame.
 */
#include "engine/audio/SilentBackend.h"

#include "engine/audio/SoundFileInfo.h"
#include "engine/time/Time.h"

namespace engine {

std::optional<double> SilentBackend::Load(SoundId id, const std::filesystem::path& file, std::string& error) {
    const std::optional<SoundFileInfo> info = ReadSoundFileInfo(file, error);
    if (!info) return std::nullopt;
    const auto index = static_cast<std::size_t>(id);
    // Ids skipped over by the growth get -1, which marks them as not loaded.
    if (index >= m_Lengths.size()) m_Lengths.resize(index + 1, -1.0);
    m_Lengths[index] = info->Seconds();
    return m_Lengths[index];
}

std::optional<double> SilentBackend::LoadClip(SoundId id, const std::filesystem::path& file,
                                              std::string& error) {
    return Load(id, file, error);
}

std::optional<double> SilentBackend::LoadMusic(SoundId id, const std::filesystem::path& file,
                                               std::string& error) {
    return Load(id, file, error);
}

void SilentBackend::Start(Track& track, SoundId id, bool loop) const {
    track.active = true;
    track.loop = loop;
    // A 2.5 second sound started at 10.0 plays until just before 12.5. The id is not checked here;
    // callers do that first.
    track.end = m_Time.UnscaledNow() + m_Lengths[static_cast<std::size_t>(id)];
}

bool SilentBackend::IsPlaying(const Track& track) const {
    // The active flag stays set after a sound runs out, so it alone does not mean playing.
    return track.active && (track.loop || m_Time.UnscaledNow() < track.end);
}

bool SilentBackend::PlayVoice(int voice, SoundId id, bool loop, float /*volume*/) {
    if (id < 0 || static_cast<std::size_t>(id) >= m_Lengths.size() || m_Lengths[id] < 0.0) return false;
    Start(m_Voices[voice], id, loop);
    return true;
}

void SilentBackend::StopVoice(int voice) {
    m_Voices[voice].active = false;
}

bool SilentBackend::IsVoicePlaying(int voice) const {
    return IsPlaying(m_Voices[voice]);
}

bool SilentBackend::PlayMusic(SoundId id, bool loop, float /*volume*/) {
    if (id < 0 || static_cast<std::size_t>(id) >= m_Lengths.size() || m_Lengths[id] < 0.0) return false;
    Start(m_Music, id, loop);
    return true;
}

void SilentBackend::StopMusic() {
    m_Music.active = false;
}

bool SilentBackend::IsMusicPlaying() const {
    return IsPlaying(m_Music);
}

}  // namespace engine
