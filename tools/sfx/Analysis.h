#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "AudioBuffer.h"

namespace sfx {

// Edges (Hz) of the coarse spectrum bands: sub/kick, low, low-mid, mid, presence, air.
inline constexpr std::array<double, 7> kBandEdges = {20.0, 150.0, 400.0, 1000.0, 2500.0, 6000.0, 20000.0};

// What a clip measures like, for the listen check done by numbers.
struct SoundReport {
    double seconds = 0.0;
    int channels = 1;
    double peak = 0.0;              // largest |sample|
    double rms = 0.0;               // over the audible part
    double audibleSeconds = 0.0;    // until the level stays 40 dB under the loudest moment
    double peakTime = 0.0;          // when the loudest sample happens
    double dcOffset = 0.0;          // mean sample
    std::size_t clipped = 0;        // samples at full scale
    double tail = 0.0;              // peak of the last 20 ms relative to the peak
    double centroid = 0.0;          // spectral centre of gravity in Hz
    std::array<double, 6> bands{};  // share of the energy in each band of kBandEdges
    std::array<double, 8> shape{};  // loudness over eight slices of the audible part, loudest = 1
    double joinStep = 0.0;          // the jump from the last sample to the first (a loop's seam)
    double typicalStep = 0.0;       // 99.9th percentile of the sample-to-sample jumps inside the clip
};

SoundReport Analyze(const AudioBuffer& buffer);

// Edges (Hz) of the bands a phone speaker is judged by: what it cannot play (under 150 Hz), the body
// of voices and chords, the presence it plays loudest, and the air above.
inline constexpr std::array<double, 5> kSpeakerBandEdges = {20.0, 150.0, 1000.0, 4000.0, 20000.0};

// Share of the clip's energy in each band of kSpeakerBandEdges (all zero for silence).
std::array<double, 4> SpeakerBands(const AudioBuffer& buffer);

// How unlike two sounds are, from their spectra, brightness, length and loudness contour, whatever
// their level. Around 0.1 sounds like a variant; well above it, a different sound.
double FeatureDistance(const SoundReport& a, const SoundReport& b);

double ToDb(double level);

}  // namespace sfx
