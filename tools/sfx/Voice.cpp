/*
 * Renders one note of one layer into mono samples. RenderVoice builds the oscillators, random
 * sources and filters, then for each sample works out the pitch, sums the partials and applies
 * tremolo, filters, envelope, drive and gain in that order. Pitch comes from params.freq alone;
 * the layer's own freq, bend and transpose are not read here. All random values stem from
 * params.seed, so the order of the draws is part of the sound.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "Oscillator.h"
#include "Random.h"
#include "SoftClip.h"
#include "SweptFilter.h"

namespace sfx {

namespace {

struct Partial {
    PartialSpec spec;
    double detune;  // frequency factor of its unison voice
    Oscillator carrier;
    double modPhase = 0.0;
};

// Modulation that steps to a new random value `rate` times a second (jitter, crackle).
class SteppedRandom {
public:
    SteppedRandom(double rate, std::uint64_t seed)
        : m_Rate(rate), m_Random(seed), m_Value(m_Random.NextSigned()) {}

    // At a rate of 100 and 44100 Hz the value changes every 441 samples.
    double Next(double sampleRate) {
        m_Phase += m_Rate / sampleRate;
        if (m_Phase >= 1.0) {
            m_Phase -= std::floor(m_Phase);
            m_Value = m_Random.NextSigned();
        }
        return m_Value;
    }

private:
    double m_Rate;
    double m_Phase = 0.0;
    // Must stay declared before m_Value, whose initialiser draws from it.
    Random m_Random;
    double m_Value;
};

std::vector<Partial> MakePartials(const LayerSpec& layer, Random& random) {
    const std::vector<PartialSpec> specs =
        layer.partials.empty() ? std::vector<PartialSpec>{PartialSpec{}} : layer.partials;
    const bool periodic = layer.wave != Waveform::Noise && layer.wave != Waveform::Click;
    std::vector<Partial> partials;
    for (int u = 0; u < layer.unison; ++u) {
        // Unison voices spread evenly over +-spread cents, each starting at its own phase.
        const double position = layer.unison > 1 ? 2.0 * u / (layer.unison - 1) - 1.0 : 0.0;
        // With three voices and a spread of 10 cents the positions are -1, 0 and 1, so the outer
        // two are shifted by 10 cents each way.
        const double detune = std::pow(2.0, position * layer.spreadCents / 1200.0);
        for (const PartialSpec& spec : specs) {
            // A single voice starts at phase 0 and draws nothing here, so adding a draw would
            // shift every later random value.
            const double phase = layer.unison > 1 && periodic ? random.NextUnit() : 0.0;
            partials.push_back(
                Partial{spec, detune, Oscillator(layer.wave, layer.pulseWidth, random.NextU64(), phase)});
        }
    }
    return partials;
}

// Falls by 60 dB over the decay time: at t equal to decay the factor is 0.001. A decay of 0 means
// no fade.
double Decay60(double t, double decay) {
    return decay > 0.0 ? std::pow(10.0, -3.0 * t / decay) : 1.0;
}

// Pitch offset in semitones.
double Vibrato(const VibratoSpec& vibrato, double t) {
    const double fadeIn = vibrato.delay > 0.0 ? std::min(1.0, t / vibrato.delay) : 1.0;
    return vibrato.semitones * fadeIn * std::sin(2.0 * std::numbers::pi * vibrato.rate * t);
}

double Tremolo(const AmSpec& am, double t, SteppedRandom& random, double sampleRate) {
    if (am.rate <= 0.0 || am.depth <= 0.0) return 1.0;
    const double wave = std::sin(2.0 * std::numbers::pi * am.rate * t);
    switch (am.shape) {
        case ModShape::Sine:
            // Swings between 1 - depth and 1, starting in the middle.
            return 1.0 - am.depth * (0.5 - 0.5 * wave);
        case ModShape::Square:
            return wave >= 0.0 ? 1.0 : 1.0 - am.depth;
        case ModShape::Random:
            return 1.0 - am.depth * (0.5 + 0.5 * random.Next(sampleRate));
    }
    return 1.0;
}

}  // namespace

double LayerGate(const LayerSpec& layer) {
    if (layer.duration) return *layer.duration;
    const EnvelopeSpec& env = layer.envelope;
    // The stages are added up with no extra time for sustain.
    if (env.kind == EnvelopeKind::Adsr) return env.attack + env.hold + env.decay;
    return kOpenGate;
}

std::vector<float> RenderVoice(const LayerSpec& layer, const VoiceParams& params, double sampleRate,
                               double maxSeconds) {
    const Envelope envelope(layer.envelope, params.gate);
    // The cap matters for an open gate, where the envelope may run far longer than is wanted.
    const double seconds = std::min(envelope.Length(), maxSeconds);
    const auto frames = static_cast<std::size_t>(std::max(0.0, std::ceil(seconds * sampleRate)));
    std::vector<float> out(frames, 0.0f);

    Random random(params.seed);
    std::vector<Partial> partials = MakePartials(layer, random);
    SteppedRandom jitter(layer.jitter.rate, random.NextU64());
    SteppedRandom crackle(layer.am.rate, random.NextU64());
    std::vector<SweptFilter> filters;
    for (const FilterSpec& spec : layer.filters) filters.emplace_back(spec, sampleRate);
    // Four unison voices are scaled by 0.5, which holds their combined power about level when
    // their phases are unrelated.
    const double unisonGain = 1.0 / std::sqrt(static_cast<double>(layer.unison));
    const bool click = layer.wave == Waveform::Click;

    for (std::size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / sampleRate;
        double freq = params.freq.At(t);
        if (layer.jitter.rate > 0.0)
            freq *= std::pow(2.0, jitter.Next(sampleRate) * layer.jitter.semitones / 12.0);
        if (layer.vibrato.rate > 0.0) freq *= std::pow(2.0, Vibrato(layer.vibrato, t) / 12.0);
        const double fmIndex = layer.fm.index * Decay60(t, layer.fm.decay);
        double sum = 0.0;
        for (Partial& p : partials) {
            const double partialFreq = freq * p.spec.ratio * p.detune;
            double phaseOffset = 0.0;
            if (fmIndex > 0.0) {
                // Dividing by 2 pi turns the index from radians into cycles, the unit modPhase is
                // kept in.
                phaseOffset =
                    fmIndex * std::sin(2.0 * std::numbers::pi * p.modPhase) / (2.0 * std::numbers::pi);
                p.modPhase += partialFreq * layer.fm.ratio / sampleRate;
                p.modPhase -= std::floor(p.modPhase);
            }
            sum +=
                p.spec.gain * Decay60(t, p.spec.decay) * p.carrier.Next(partialFreq, sampleRate, phaseOffset);
        }
        double x = sum * unisonGain * Tremolo(layer.am, t, crackle, sampleRate);
        if (click) {
            // A click is a burst that dies away over its duration.
            const double left = 1.0 - t / std::max(params.gate, 1e-4);
            // Halfway through the gate the gain is 0.25. Past its end left is negative and its
            // square would rise again, hence the zero.
            x *= left > 0.0 ? left * left : 0.0;
        }
        for (SweptFilter& filter : filters) x = filter.Process(x, t);
        // Applied before the drive, so quiet parts of the note distort less; the gain comes after
        // it and changes only loudness.
        x *= envelope.At(t) * params.velocity;
        out[n] = static_cast<float>(SoftClip(x, layer.drive) * layer.gain);
    }
    return out;
}

}  // namespace sfx
