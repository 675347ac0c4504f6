/*
 * Builds a loop by rendering each note of each track as separate voices and summing them into
 * three buffers of the loop's exact length. RenderTrack expands a track's sequence into events and
 * renders one voice per event, layer and pitch. The dry bus collects the mix, while the other two
 * collect what each track sends to the echo and reverb. RenderMusic then folds both effects back
 * into the dry bus, applies the master chain and checks the level. The recipe must hold a music
 * part, as it is dereferenced unchecked.
 */
#include "MusicRenderer.h"

#include <algorithm>
#include <cmath>

#include "EffectRenderer.h"
#include "MasterBus.h"
#include "Pattern.h"
#include "Random.h"
#include "Voice.h"

namespace sfx {

namespace {

// Where a track's voices go: the dry mix and the two effect sends.
struct Buses {
    AudioBuffer dry;
    AudioBuffer reverb;
    AudioBuffer delay;
};

// Adds a voice at `startFrame`, wrapping past the loop end back to its start.
void AddWrapped(const std::vector<float>& voice, std::size_t startFrame, double gain, double pan,
                AudioBuffer& target) {
    // Skips the work for a track that sends nothing to this bus.
    if (gain <= 0.0) return;
    const std::size_t frames = target.Frames();
    // Mono ignores the pan and keeps the voice at full gain.
    const auto [left, right] = target.channels == 2 ? PanGains(pan) : std::pair{1.0, 1.0};
    for (std::size_t i = 0; i < voice.size(); ++i) {
        // With 88200 frames, a voice starting at 88000 puts its sample 300 at frame 100. A voice
        // longer than the loop wraps more than once and adds onto itself.
        const std::size_t n = (startFrame + i) % frames;
        target.At(n, 0) += static_cast<float>(voice[i] * gain * left);
        if (target.channels == 2) target.At(n, 1) += static_cast<float>(voice[i] * gain * right);
    }
}

void RenderTrack(const Recipe& recipe, std::size_t trackIndex, Buses& buses) {
    const MusicSpec& music = *recipe.music;
    const TrackSpec& track = music.tracks[trackIndex];
    const Instrument& instrument = music.instruments.at(track.instrument);
    const std::vector<PatternEvent> events = ExpandSequence(music, track);
    const double stepSeconds = StepSeconds(music);
    const double loopSeconds = LoopSeconds(music);

    for (std::size_t e = 0; e < events.size(); ++e) {
        const PatternEvent& event = events[e];
        // Rounded from the absolute step, so errors do not pile up: at 120 bpm with 4 steps per
        // beat, step 1 starts at frame 5513 and step 2 at 11025.
        const auto startFrame = static_cast<std::size_t>(std::lround(event.step * stepSeconds * kSampleRate));
        const double noteGate = event.length * stepSeconds * instrument.gate;
        for (std::size_t l = 0; l < instrument.layers.size(); ++l) {
            const LayerSpec& layer = instrument.layers[l];
            // A hit is a one-shot that rings as its layer says; a note is held for its written length.
            const double gate = event.freqs.empty() ? LayerGate(layer) : noteGate;
            std::vector<Sweep> pitches;
            if (event.freqs.empty()) pitches.push_back(layer.freq);  // a hit plays the layer's own pitch
            for (const double freq : event.freqs) pitches.push_back(NoteSweep(freq, layer));
            for (std::size_t p = 0; p < pitches.size(); ++p) {
                // The indices give each voice its own seed, so layers and chord notes do not share
                // their randomness, and the same recipe renders the same way. Reordering tracks or
                // layers changes the seeds.
                const VoiceParams params{pitches[p], gate, event.velocity,
                                         MixSeed(recipe.seed, {trackIndex, e, l, p})};
                const std::vector<float> voice = RenderVoice(layer, params, kSampleRate, loopSeconds);
                const double pan = std::clamp(track.pan + layer.pan, -1.0, 1.0);
                // One rendered voice feeds all three buses. The sends include the track gain, so
                // turning a track down lowers its echo and reverb as well.
                AddWrapped(voice, startFrame, track.gain, pan, buses.dry);
                AddWrapped(voice, startFrame, track.gain * track.reverb, pan, buses.reverb);
                AddWrapped(voice, startFrame, track.gain * track.delay, pan, buses.delay);
            }
        }
    }
}

}  // namespace

AudioBuffer RenderMusic(const Recipe& recipe) {
    const MusicSpec& music = *recipe.music;
    const auto frames = static_cast<std::size_t>(std::lround(LoopSeconds(music) * kSampleRate));
    const AudioBuffer silence{recipe.channels, kSampleRate,
                              std::vector<float>(frames * recipe.channels, 0.0f)};
    Buses buses{silence, silence, silence};
    for (std::size_t t = 0; t < music.tracks.size(); ++t) RenderTrack(recipe, t, buses);

    const MasterSpec& master = recipe.master;
    // Beats win over seconds when set: 0.75 beats at 120 bpm is 0.375 s.
    const double echoSeconds =
        master.delay.beats > 0.0 ? master.delay.beats * 60.0 / music.tempo : master.delay.time;
    // Each effect reads only its own send, so here the echoes do not pass through the reverb. Both
    // must be added before ApplyMaster for its filters and drive to shape them too.
    AddDelay(master.delay, echoSeconds, true, buses.delay, buses.dry);
    AddReverb(master.reverb, true, buses.reverb, buses.dry);
    ApplyMaster(master, true, false, buses.dry);
    FinishLevel(recipe, buses.dry);
    return buses.dry;
}

}  // namespace sfx
