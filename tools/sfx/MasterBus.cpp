/*
 * Shapes a mixed buffer into its final sound and sets or checks its level. ApplyMaster runs
 * filters, echo, reverb and drive in turn, and the filters, echo and reverb all pass through
 * AddProcessed, which feeds one channel at a time to a stateful processor. Each channel gets its
 * own processor, so no filter or echo state leaks from left to right. FinishLevel is a separate
 * last step, since it has to see the peak that the whole chain leaves behind.
 */
#include "MasterBus.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>

#include "Biquad.h"
#include "FeedbackDelay.h"
#include "Reverb.h"
#include "SoftClip.h"
#include "SweptFilter.h"

namespace sfx {

namespace {

constexpr double kClipLevel = 0.999;
constexpr double kSilentPeak = 0.01;

// Feeds one channel of `source` through a per-sample processor and adds `mix` times the result into
// the same channel of `target`. A loop is fed twice and only the second pass kept.
void AddProcessed(const AudioBuffer& source, int channel, bool loop, double mix,
                  const std::function<double(double, double)>& fn, AudioBuffer& target) {
    const std::size_t frames = source.Frames();
    const double rate = source.sampleRate;
    // The first pass throws its output away and only charges the processor's state, so the second
    // starts with the tails of the loop's end. Time restarts at 0 for both, so swept filters
    // follow the same path twice.
    if (loop) {
        for (std::size_t n = 0; n < frames; ++n) fn(source.At(n, channel), static_cast<double>(n) / rate);
    }
    for (std::size_t n = 0; n < frames; ++n) {
        const double wet = fn(source.At(n, channel), static_cast<double>(n) / rate);
        target.At(n, channel) = static_cast<float>(target.At(n, channel) + mix * wet);
    }
}

void ApplyFilters(const MasterSpec& master, bool loop, AudioBuffer& buffer) {
    // AddProcessed adds to its target, so the buffer is zeroed and refilled from this copy; with a
    // mix of 1.0 that replaces the signal.
    const AudioBuffer source = buffer;
    std::fill(buffer.samples.begin(), buffer.samples.end(), 0.0f);
    for (int c = 0; c < buffer.channels; ++c) {
        std::vector<SweptFilter> filters;
        for (const FilterSpec& spec : master.filters) filters.emplace_back(spec, buffer.sampleRate);
        // Captured by reference so the filters keep their state from sample to sample and across
        // both loop passes; they run in recipe order.
        const auto chain = [&filters](double x, double t) {
            for (SweptFilter& filter : filters) x = filter.Process(x, t);
            return x;
        };
        AddProcessed(source, c, loop, 1.0, chain, buffer);
    }
}

void ApplyFadeOut(double seconds, AudioBuffer& buffer) {
    const std::size_t frames = buffer.Frames();
    // A fade longer than the sound is cut to the whole sound.
    const auto fade = std::min(frames, static_cast<std::size_t>(seconds * buffer.sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const std::size_t n = frames - fade + i;
        // Half a cosine, using i + 1 so the last sample lands on 0. With a fade of 4 frames the
        // gains are about 0.85, 0.5, 0.15 and 0.
        const double gain = 0.5 + 0.5 * std::cos(std::numbers::pi * static_cast<double>(i + 1) / static_cast<double>(fade));
        for (int c = 0; c < buffer.channels; ++c)
            buffer.At(n, c) = static_cast<float>(buffer.At(n, c) * gain);
    }
}

}  // namespace

std::pair<double, double> PanGains(double pan) {
    // Maps -1..1 to 0..pi/2. The factor sqrt2 makes the centre exactly neutral: pan 0 gives 1 and
    // 1, pan -1 gives about 1.41 and 0.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    return {std::cos(angle) * std::numbers::sqrt2, std::sin(angle) * std::numbers::sqrt2};
}

void AddReverb(const ReverbSpec& reverb, bool loop, const AudioBuffer& send, AudioBuffer& target) {
    if (reverb.mix <= 0.0) return;
    for (int c = 0; c < send.channels; ++c) {
        Reverb room(reverb.room, reverb.damp, send.sampleRate, c == 1);
        Biquad lowCut;
        // The floor of 10 Hz only keeps the filter setup valid; a lowCut of 0 bypasses the filter
        // below.
        lowCut.Set(FilterType::Highpass1, std::max(reverb.lowCut, 10.0), 0.707, 0.0, send.sampleRate);
        const auto wet = [&](double x, double) {
            return room.Process(reverb.lowCut > 0.0 ? lowCut.Process(x) : x);
        };
        AddProcessed(send, c, loop, reverb.mix, wet, target);
    }
}

void AddDelay(const DelaySpec& delay, double seconds, bool loop, const AudioBuffer& send,
              AudioBuffer& target) {
    if (delay.mix <= 0.0) return;
    for (int c = 0; c < send.channels; ++c) {
        // The right channel echoes a little later, which widens a stereo mix.
        FeedbackDelay line(seconds * (c == 1 ? 1.02 : 1.0), delay.feedback, delay.damp, send.sampleRate);
        AddProcessed(
            send, c, loop, delay.mix, [&line](double x, double) { return line.Process(x); }, target);
    }
}

void ApplyMaster(const MasterSpec& master, bool loop, bool withSpace, AudioBuffer& buffer) {
    if (!master.filters.empty()) ApplyFilters(master, loop, buffer);
    if (withSpace) {
        const AudioBuffer dry = buffer;
        AddDelay(master.delay, master.delay.time, loop, dry, buffer);
        // Taken after the echo was added, so the reverb also gets the repeats and not just the dry
        // sound.
        const AudioBuffer echoed = buffer;
        AddReverb(master.reverb, loop, echoed, buffer);
    }
    if (master.gain != 1.0 || master.drive > 0.0) {
        for (float& s : buffer.samples) s = static_cast<float>(SoftClip(s * master.gain, master.drive));
    }
    // A loop must not fade, or every turn would dip at the seam.
    if (!loop) ApplyFadeOut(master.fadeOut, buffer);
}

void FinishLevel(const Recipe& recipe, AudioBuffer& buffer) {
    double peak = 0.0;
    for (const float s : buffer.samples) {
        // Tested before the max, which would pass over a NaN because comparisons with it are
        // false.
        if (!std::isfinite(s)) throw RenderError(recipe.source + ": the render holds non-numbers");
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    std::ostringstream message;
    message << recipe.source << ": ";
    // Comes before the scaling, which divides by the peak.
    if (peak < kSilentPeak) {
        message << "is silent (peak " << peak << ")";
        throw RenderError(message.str());
    }
    // With a target peak, an overshooting mix is scaled rather than refused: peak 1.6 and target
    // 0.8 give a gain of 0.5.
    if (recipe.master.normalize > 0.0) {
        const auto gain = static_cast<float>(recipe.master.normalize / peak);
        for (float& s : buffer.samples) s *= gain;
    } else if (peak > kClipLevel) {
        message << "clips (peak " << peak << "); lower the gains or set master.normalize";
        throw RenderError(message.str());
    }
}

}  // namespace sfx
