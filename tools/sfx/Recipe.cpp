/*
 * Derives a loop's timing from its tempo and bar layout, and gives each kind of sound its length
 * limits and name.
 */
#include "Recipe.h"

namespace sfx {

LengthLimits LimitsFor(SoundKind kind) {
    switch (kind) {
        case SoundKind::Effect:
            return {0.02, 0.8};
        case SoundKind::Sting:
            return {0.3, 2.2};
        case SoundKind::Music:
            return {20.0, 40.0};
    }
    return {0.0, 0.0};
}

double StepSeconds(const MusicSpec& music) {
    // At 120 bpm with 4 steps per beat a step lasts 0.125 s.
    return 60.0 / music.tempo / music.stepsPerBeat;
}

double LoopSeconds(const MusicSpec& music) {
    // At 120 bpm, 16 bars of 4 beats last 32 s, inside the music limits above.
    return 60.0 / music.tempo * music.beatsPerBar * music.bars;
}

int StepsPerBar(const MusicSpec& music) {
    return music.stepsPerBeat * music.beatsPerBar;
}

const char* KindName(SoundKind kind) {
    switch (kind) {
        case SoundKind::Effect:
            return "effect";
        case SoundKind::Sting:
            return "sting";
        case SoundKind::Music:
            return "music";
    }
    return "?";
}

}  // namespace sfx
