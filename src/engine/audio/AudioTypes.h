#pragma once

#include <cstdint>

namespace engine {

// A sound known to the audio system, fixed at its first load: clip, music and counters share it.
using SoundId = std::int32_t;
inline constexpr SoundId kNoSound = -1;

// One playing clip; stays safe to ask about after the voice ended or was given to another clip.
struct VoiceHandle {
    std::int32_t index = -1;
    std::uint32_t generation = 0;
    bool Valid() const { return index >= 0; }
};

// How a clip is played on an effects voice.
struct VoiceOptions {
    // This play's own volume, 0..1 (a one-shot's volume scale).
    float volume = 1.0f;
    // The volume of the source that plays it, 0 when the source is muted; follows the source afterwards
    // through AudioSystem::SetOwnerGain.
    float ownerGain = 1.0f;
    bool loop = false;
    // The instance id of the playing source, 0 for none: a source stops and asks about its own voices.
    std::uint64_t owner = 0;
};

// How a clip is played on the music channel.
struct MusicOptions {
    bool loop = true;
    float ownerGain = 1.0f;
    std::uint64_t owner = 0;
};

}  // namespace engine
