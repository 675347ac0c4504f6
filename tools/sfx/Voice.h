#pragma once

#include <cstdint>
#include <vector>

#include "Recipe.h"

namespace sfx {

// What one sounding of a layer plays: its pitch over time, how long it is held, how hard.
struct VoiceParams {
    Sweep freq = Sweep::Constant(440.0);
    double gate = kOpenGate;
    double velocity = 1.0;
    std::uint64_t seed = 1;
};

// Renders one note of a layer, mono, from its onset to the end of its envelope (at most
// `maxSeconds`): oscillators (unison and partials, with FM) -> tremolo -> filters -> envelope ->
// drive -> gain.
std::vector<float> RenderVoice(const LayerSpec& layer, const VoiceParams& params, double sampleRate,
                               double maxSeconds);

// The gate of a layer's own voice: its duration, else the attack-hold-decay of an ADSR, else open.
double LayerGate(const LayerSpec& layer);

}  // namespace sfx
