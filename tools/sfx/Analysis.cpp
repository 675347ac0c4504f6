/*
 * Measures a clip so that sounds can be checked and compared by numbers. Analyze mixes the
 * channels to mono once, then lets three independent helpers fill one report: levels and contour,
 * spectrum, and sample-to-sample steps. The spectrum path runs windowed frames through an in-place
 * FFT and sorts the resulting power into bands, which SpeakerBands reuses with other edges.
 * FeatureDistance works only on finished reports and reads fields that do not depend on loudness.
 * An empty buffer leaves the defaults, and the helpers rely on being called with at least one
 * frame.
 */
#include "Analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace sfx {

namespace {

// Must stay a power of two, because Fft halves and doubles its way through the data. At 44100 Hz
// one bin is about 21.5 Hz wide.
constexpr std::size_t kFftSize = 2048;
constexpr std::size_t kHop = kFftSize / 2;
constexpr double kAudibleFloor = 0.01;  // -40 dB under the loudest window
constexpr double kWindowSeconds = 0.01;
constexpr double kTailSeconds = 0.02;

// Forward radix-2 transform, in place and without scaling. The size must be a power of two.
void Fft(std::vector<std::complex<double>>& data) {
    const std::size_t n = data.size();
    // Puts the input in bit-reversed order, with j counting in reverse from the top bit. For n =
    // 8, i = 3 (011) meets j = 6 (110) and they swap; at i = 6, j is 3 and the i < j test keeps
    // them from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    // Each pass joins neighbouring transforms of half the length into one of length len, with w
    // stepping round the unit circle. Both values are read before either is written, which is what
    // makes working in place possible.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = data[i + k];
                const std::complex<double> v = data[i + k + len / 2] * w;
                data[i + k] = u + v;
                data[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Averages the channels, so content in opposite phase cancels here; the overall RMS is taken from
// the separate channels instead.
std::vector<double> MonoMix(const AudioBuffer& buffer) {
    std::vector<double> mono(buffer.Frames(), 0.0);
    for (std::size_t n = 0; n < mono.size(); ++n) {
        for (int c = 0; c < buffer.channels; ++c) mono[n] += buffer.At(n, c);
        mono[n] /= buffer.channels;
    }
    return mono;
}

// Power spectrum averaged over Hann-windowed frames.
std::vector<double> PowerSpectrum(const std::vector<double>& mono) {
    std::vector<double> power(kFftSize / 2, 0.0);
    std::vector<std::complex<double>> frame(kFftSize);
    // The first pass runs even for a clip shorter than one window, padded with zeros. Later passes
    // need a full window: with 3000 frames only start 0 runs, since 1024 + 2048 is 3072.
    for (std::size_t start = 0; start == 0 || start + kFftSize <= mono.size(); start += kHop) {
        for (std::size_t i = 0; i < kFftSize; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                       static_cast<double>(kFftSize - 1));
            frame[i] = start + i < mono.size() ? mono[start + i] * window : 0.0;
        }
        Fft(frame);
        // Powers add up without being divided by the number of windows; the callers use only
        // ratios, where that factor cancels.
        for (std::size_t k = 0; k < power.size(); ++k) power[k] += std::norm(frame[k]);
    }
    return power;
}

// Share of the energy between each pair of neighbouring edges; `weighted` gets the energy times the
// frequency, for the centroid. Returns the total energy between the outer edges.
template <std::size_t N>
double ShareBands(const std::vector<double>& power, int sampleRate, const std::array<double, N + 1>& edges,
                  std::array<double, N>& shares, double* weighted = nullptr) {
    double total = 0.0;
    // Bin 0 is the constant offset and is left out. The shares and the weighted sum are added to,
    // so callers must pass them in zeroed.
    for (std::size_t k = 1; k < power.size(); ++k) {
        const double freq = static_cast<double>(k) * sampleRate / kFftSize;
        if (freq < edges.front() || freq >= edges.back()) continue;
        // upper_bound finds the first edge above the frequency, and one step back is its band: 200
        // Hz among 20, 150, 400 gives index 2 - 1 = 1. A frequency exactly on an edge goes to the
        // upper band. The range check above keeps the index valid.
        const auto band =
            static_cast<std::size_t>(std::upper_bound(edges.begin(), edges.end(), freq) - edges.begin() - 1);
        shares[band] += power[k];
        total += power[k];
        if (weighted) *weighted += power[k] * freq;
    }
    if (total > 0.0)
        for (double& share : shares) share /= total;
    return total;
}

void FillSpectrum(const std::vector<double>& mono, int sampleRate, SoundReport& report) {
    double weighted = 0.0;
    const double total = ShareBands(PowerSpectrum(mono), sampleRate, kBandEdges, report.bands, &weighted);
    if (total > 0.0) report.centroid = weighted / total;
}

// RMS in consecutive short windows of the mono mix.
std::vector<double> WindowLevels(const std::vector<double>& mono, std::size_t window) {
    std::vector<double> levels;
    // The window must be at least one frame or the loop would not advance. The last window may be
    // shorter and is averaged over its own length.
    for (std::size_t start = 0; start < mono.size(); start += window) {
        const std::size_t end = std::min(mono.size(), start + window);
        double sum = 0.0;
        for (std::size_t n = start; n < end; ++n) sum += mono[n] * mono[n];
        levels.push_back(std::sqrt(sum / static_cast<double>(end - start)));
    }
    return levels;
}

void FillLevels(const AudioBuffer& buffer, const std::vector<double>& mono, SoundReport& report) {
    double sum = 0.0;
    std::size_t peakIndex = 0;
    for (std::size_t i = 0; i < buffer.samples.size(); ++i) {
        const double s = buffer.samples[i];
        sum += s;
        // The strict comparison keeps the first of several equal peaks. The index counts
        // interleaved samples, so it is divided by the channel count before becoming a time.
        if (std::abs(s) > report.peak) report.peak = std::abs(s), peakIndex = i;
        if (std::abs(s) >= 0.9999) ++report.clipped;
    }
    report.dcOffset = buffer.samples.empty() ? 0.0 : sum / static_cast<double>(buffer.samples.size());
    report.peakTime = static_cast<double>(peakIndex / buffer.channels) / buffer.sampleRate;

    const auto window = static_cast<std::size_t>(kWindowSeconds * buffer.sampleRate);
    const std::vector<double> levels = WindowLevels(mono, window);
    const double loudest = levels.empty() ? 0.0 : *std::max_element(levels.begin(), levels.end());
    // Ends up as one past the last window above the floor, so quiet gaps before it still count as
    // audible. In silence no window passes the strict test and it stays 0.
    std::size_t audible = 0;
    for (std::size_t w = 0; w < levels.size(); ++w) {
        if (levels[w] > loudest * kAudibleFloor) audible = w + 1;
    }
    const std::size_t audibleFrames = std::min(mono.size(), audible * window);
    report.audibleSeconds = static_cast<double>(audibleFrames) / buffer.sampleRate;

    double energy = 0.0;
    for (std::size_t n = 0; n < audibleFrames; ++n) {
        for (int c = 0; c < buffer.channels; ++c) energy += buffer.At(n, c) * buffer.At(n, c);
    }
    report.rms =
        audibleFrames ? std::sqrt(energy / static_cast<double>(audibleFrames * buffer.channels)) : 0.0;

    // Splits the audible part into eight slices by integer division, so 1000 frames give 125 each.
    // With fewer than eight frames some slices would be empty; the begin + 1 gives them one frame,
    // and neighbours may then share it.
    for (std::size_t slice = 0; slice < report.shape.size() && audibleFrames > 0; ++slice) {
        const std::size_t begin = audibleFrames * slice / report.shape.size();
        const std::size_t end = std::max(begin + 1, audibleFrames * (slice + 1) / report.shape.size());
        double e = 0.0;
        for (std::size_t n = begin; n < end; ++n) e += mono[n] * mono[n];
        report.shape[slice] = std::sqrt(e / static_cast<double>(end - begin));
    }
    const double loudestSlice = *std::max_element(report.shape.begin(), report.shape.end());
    if (loudestSlice > 0.0) {
        for (double& s : report.shape) s /= loudestSlice;
    }

    // At 44100 Hz the tail is 882 frames; a shorter clip is used whole, which keeps the start
    // index from wrapping below zero.
    const auto tailFrames =
        std::min(buffer.Frames(), static_cast<std::size_t>(kTailSeconds * buffer.sampleRate));
    double tailPeak = 0.0;
    for (std::size_t i = buffer.samples.size() - tailFrames * buffer.channels; i < buffer.samples.size();
         ++i) {
        tailPeak = std::max(tailPeak, static_cast<double>(std::abs(buffer.samples[i])));
    }
    report.tail = report.peak > 0.0 ? tailPeak / report.peak : 0.0;
}

void FillSteps(const AudioBuffer& buffer, SoundReport& report) {
    const std::size_t frames = buffer.Frames();
    if (frames < 2) return;
    std::vector<double> steps;
    steps.reserve((frames - 1) * buffer.channels);
    for (int c = 0; c < buffer.channels; ++c) {
        for (std::size_t n = 1; n < frames; ++n)
            steps.push_back(std::abs(buffer.At(n, c) - buffer.At(n - 1, c)));
        report.joinStep = std::max(report.joinStep,
                                   static_cast<double>(std::abs(buffer.At(0, c) - buffer.At(frames - 1, c))));
    }
    // For one second of mono at 44100 Hz there are 44099 steps and the rank is 44053, leaving 45
    // steps ranked above it. nth_element places just that value and reorders the rest, which is
    // fine as the list is not used again.
    const auto rank = static_cast<std::ptrdiff_t>(static_cast<double>(steps.size() - 1) * 0.999);
    std::nth_element(steps.begin(), steps.begin() + rank, steps.end());
    report.typicalStep = steps[static_cast<std::size_t>(rank)];
}

}  // namespace

// Zero or negative levels return -200 instead of minus infinity; 0.01 gives -40.
double ToDb(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -200.0;
}

SoundReport Analyze(const AudioBuffer& buffer) {
    SoundReport report;
    report.seconds = buffer.Seconds();
    report.channels = buffer.channels;
    if (buffer.Frames() == 0) return report;
    const std::vector<double> mono = MonoMix(buffer);
    FillLevels(buffer, mono, report);
    FillSpectrum(mono, buffer.sampleRate, report);
    FillSteps(buffer, report);
    return report;
}

std::array<double, 4> SpeakerBands(const AudioBuffer& buffer) {
    std::array<double, 4> shares{};
    if (buffer.Frames() > 0)
        ShareBands(PowerSpectrum(MonoMix(buffer)), buffer.sampleRate, kSpeakerBandEdges, shares);
    return shares;
}

double FeatureDistance(const SoundReport& a, const SoundReport& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.bands.size(); ++i) sum += std::pow(a.bands[i] - b.bands[i], 2.0);
    // The small floor keeps the logarithm finite when a silent clip reports 0.
    const auto logRatio = [](double x, double y) { return std::log2(std::max(x, 1e-6) / std::max(y, 1e-6)); };
    // A ratio of two is one octave, so doubling the centroid alone gives a distance of 0.25.
    // Length is weighted in the same way.
    sum += std::pow(0.25 * logRatio(a.centroid, b.centroid), 2.0);
    sum += std::pow(0.25 * logRatio(a.audibleSeconds, b.audibleSeconds), 2.0);
    double shape = 0.0;
    for (std::size_t i = 0; i < a.shape.size(); ++i) shape += std::pow(a.shape[i] - b.shape[i], 2.0);
    // The contour counts as a mean over its slices, while the band differences are summed in full.
    sum += shape / static_cast<double>(a.shape.size());
    return std::sqrt(sum);
}

}  // namespace sfx
