/*
 * Reads a note name from left to right as letter, accidental and octave, then turns its semitone
 * count into a frequency.
 */
#include "NoteName.h"

#include <charconv>
#include <cmath>

namespace sfx {

namespace {

std::optional<int> LetterSemitone(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<double> NoteFrequency(std::string_view name) {
    // Guarantees that name[1] exists for the accidental test below.
    if (name.size() < 2) return std::nullopt;
    const std::optional<int> letter = LetterSemitone(name[0]);
    if (!letter) return std::nullopt;
    int semitone = *letter;
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    int octave = 0;
    const char* first = name.data() + pos;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, octave);
    // Requires digits right up to the end, so "C#" and "C4x" both fail.
    if (error != std::errc() || end != last || first == last || octave < -1 || octave > 9)
        return std::nullopt;
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz. Cb4 has semitone -1 and gives 59, the same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace sfx
