/*
 * Holds interleaved audio and finds a sample by frame and channel: in stereo, frame 3 of channel 1
 * is samples[7]. The accessors do no bounds check.
 */
#pragma once

#include <cstddef>
#include <vector>

namespace sfx {

// Interleaved samples in [-1, 1].
struct AudioBuffer {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<float> samples;

    // Without channels the result is 0, not a division by zero.
    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    float& At(std::size_t frame, int channel) { return samples[frame * channels + channel]; }
    float At(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

}  // namespace sfx
