#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Biquad.h"
#include "Envelope.h"
#include "Oscillator.h"
#include "Sweep.h"

namespace sfx {

inline constexpr int kSampleRate = 44100;

// What a recipe makes decides its length limit: effects stay short, stings may ring out, music loops.
enum class SoundKind { Effect, Sting, Music };

struct FilterSpec {
    FilterType type = FilterType::Lowpass;
    Sweep cutoff = Sweep::Constant(1000.0);
    double q = 0.707;
    double gainDb = 0.0;
};

// Phase modulation by a sine at `ratio` times the carrier; `index` in radians, falling by 60 dB
// every `decay` seconds when decay is set (the bright-then-mellow strike of bells and basses).
struct FmSpec {
    double ratio = 1.0;
    double index = 0.0;
    double decay = 0.0;
};

// One component of an additive tone: `ratio` times the base pitch, its own gain and, when set, its
// own 60 dB decay time on top of the layer's envelope (metal rings longest in its low modes).
struct PartialSpec {
    double ratio = 1.0;
    double gain = 1.0;
    double decay = 0.0;
};

enum class ModShape { Sine, Square, Random };

// Amplitude modulation: tremolo (sine), gating (square) or crackle (random steps), `rate` per second.
struct AmSpec {
    double rate = 0.0;
    double depth = 0.0;
    ModShape shape = ModShape::Sine;
};

// Random pitch steps of up to `semitones`, `rate` times a second (the unsteady arc of a zap).
struct JitterSpec {
    double rate = 0.0;
    double semitones = 0.0;
};

// Sine pitch wobble of `semitones` depth, `rate` per second, easing in over `delay` seconds (the
// singing end of a held note).
struct VibratoSpec {
    double rate = 0.0;
    double semitones = 0.0;
    double delay = 0.0;
};

// A timed note of a layer inside an effect (arpeggios, fanfares, repeated hits). Without a pitch of
// its own (`freq` none) the note plays the layer's own `freq`, as drum hits and noise bursts do.
struct NoteSpec {
    double at = 0.0;
    std::optional<double> freq;
    double duration = 0.0;
    double gain = 1.0;
};

// One sound source of a recipe or one part of a music instrument.
struct LayerSpec {
    Waveform wave = Waveform::Sine;
    double pulseWidth = 0.5;
    Sweep freq = Sweep::Constant(440.0);
    double bendSemitones = 0.0;  // pitch glide of each note, used with notes and music
    double bendTime = 0.0;
    double transpose = 0.0;  // semitones added to every note (octave layers of an instrument)
    int unison = 1;
    double spreadCents = 0.0;
    std::vector<PartialSpec> partials;
    FmSpec fm;
    AmSpec am;
    JitterSpec jitter;
    VibratoSpec vibrato;
    EnvelopeSpec envelope;
    std::optional<double> duration;  // gate: how long the note is held
    std::vector<FilterSpec> filters;
    double drive = 0.0;
    double gain = 1.0;
    double start = 0.0;
    double pan = 0.0;
    std::vector<NoteSpec> notes;
};

struct DelaySpec {
    double time = 0.0;
    double beats = 0.0;  // music: the echo time in beats of its tempo, instead of seconds
    double feedback = 0.0;
    double damp = 0.3;
    double mix = 0.0;
};

struct ReverbSpec {
    double room = 0.5;
    double damp = 0.5;
    double mix = 0.0;
    double lowCut = 180.0;  // Hz; lows kept out of the room so short hits do not boom
};

struct MasterSpec {
    double gain = 1.0;  // before the drive, so it sets how hard the drive is hit
    std::vector<FilterSpec> filters;
    double drive = 0.0;
    DelaySpec delay;
    ReverbSpec reverb;
    double normalize = 0.0;  // target peak (0..1); 0 keeps the level as mixed
    double fadeOut = 0.01;   // effects only: a short fade so a cut tail never clicks
};

struct Instrument {
    std::vector<LayerSpec> layers;
    double gate = 0.9;  // share of a note's written length that it is held
};

struct TrackSpec {
    std::string name;
    std::string instrument;
    double gain = 1.0;
    double pan = 0.0;
    double reverb = 0.0;  // send levels to the master reverb and delay
    double delay = 0.0;
    std::vector<std::string> sequence;  // pattern names, one after another, "name*4" repeats
};

struct MusicSpec {
    double tempo = 120.0;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    int bars = 16;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, std::string> patterns;
    std::vector<TrackSpec> tracks;
};

struct Recipe {
    std::string source;  // file the recipe came from, for messages
    std::string name;
    std::string output;  // file name without ".wav"
    std::string description;
    std::optional<int> soundType;  // value of the game's SoundType this clip is played for
    SoundKind kind = SoundKind::Effect;
    int channels = 1;
    double length = 0.5;  // seconds (music: derived from tempo and bars)
    std::uint64_t seed = 1;
    std::vector<LayerSpec> layers;
    std::optional<MusicSpec> music;
    MasterSpec master;
};

struct LengthLimits {
    double min;
    double max;
};

LengthLimits LimitsFor(SoundKind kind);

double StepSeconds(const MusicSpec& music);
double LoopSeconds(const MusicSpec& music);
int StepsPerBar(const MusicSpec& music);
const char* KindName(SoundKind kind);

}  // namespace sfx
