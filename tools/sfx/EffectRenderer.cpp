/*
 * Renders a recipe into a buffer of fixed length. Each layer becomes a list of voices, either one
 * per note or a single one when it has no notes, and each voice is rendered alone and added at its
 * onset. The master chain and then the final level work on the finished sum, so they must come
 * after the last layer.
 */
#include "EffectRenderer.h"

#include <cmath>

#include "MasterBus.h"
#include "Random.h"
#include "Voice.h"

namespace sfx {

namespace {

// Twelve semitones double the frequency and -12 halve it.
double Transposed(double freq, double semitones) {
    return freq * std::pow(2.0, semitones / 12.0);
}

// Adds to what is already there and drops whatever runs past the end of the buffer. Mono ignores
// the pan and uses full gain.
void MixVoice(const std::vector<float>& voice, std::size_t startFrame, double pan, AudioBuffer& buffer) {
    const auto [left, right] = buffer.channels == 2 ? PanGains(pan) : std::pair{1.0, 1.0};
    const std::size_t frames = buffer.Frames();
    for (std::size_t i = 0; i < voice.size() && startFrame + i < frames; ++i) {
        buffer.At(startFrame + i, 0) += static_cast<float>(voice[i] * left);
        if (buffer.channels == 2) buffer.At(startFrame + i, 1) += static_cast<float>(voice[i] * right);
    }
}

}  // namespace

Sweep NoteSweep(double noteFreq, const LayerSpec& layer) {
    // The bend is counted from the transposed pitch, so transposing a layer keeps the interval of
    // its glide.
    const double base = Transposed(noteFreq, layer.transpose);
    return Sweep{base, Transposed(base, layer.bendSemitones), layer.bendTime, SweepCurve::Exponential};
}

AudioBuffer RenderEffect(const Recipe& recipe) {
    AudioBuffer buffer{recipe.channels, kSampleRate, {}};
    const auto frames = static_cast<std::size_t>(std::lround(recipe.length * kSampleRate));
    buffer.samples.assign(frames * recipe.channels, 0.0f);

    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        const LayerSpec& layer = recipe.layers[i];
        Sweep ownPitch = layer.freq;
        ownPitch.from = Transposed(ownPitch.from, layer.transpose);
        ownPitch.to = Transposed(ownPitch.to, layer.transpose);
        std::vector<std::pair<double, VoiceParams>> voices;  // onset and what plays
        if (layer.notes.empty()) {
            // The seed mixes in the layer index, and for notes also k + 1, so voices get their own
            // seed inputs while the same recipe repeats them.
            voices.push_back(
                {layer.start, VoiceParams{ownPitch, LayerGate(layer), 1.0, MixSeed(recipe.seed, {i})}});
        }
        for (std::size_t k = 0; k < layer.notes.size(); ++k) {
            const NoteSpec& note = layer.notes[k];
            // A note without a positive duration takes the layer's gate, and one without a
            // frequency takes the layer's own transposed sweep.
            const double gate = note.duration > 0.0 ? note.duration : LayerGate(layer);
            const Sweep pitch = note.freq ? NoteSweep(*note.freq, layer) : ownPitch;
            voices.push_back({layer.start + note.at,
                              VoiceParams{pitch, gate, note.gain, MixSeed(recipe.seed, {i, k + 1})}});
        }
        for (const auto& [onset, params] : voices) {
            // Skipping late onsets keeps the remaining time passed to RenderVoice above zero.
            if (onset >= recipe.length) continue;
            const std::vector<float> voice = RenderVoice(layer, params, kSampleRate, recipe.length - onset);
            MixVoice(voice, static_cast<std::size_t>(std::lround(onset * kSampleRate)), layer.pan, buffer);
        }
    }
    ApplyMaster(recipe.master, false, true, buffer);
    FinishLevel(recipe, buffer);
    return buffer;
}

}  // namespace sfx
