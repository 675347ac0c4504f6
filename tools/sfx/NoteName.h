#pragma once

#include <optional>
#include <string_view>

namespace sfx {

// Frequency of a note name in equal temperament with A4 = 440 Hz: a letter A-G, an optional sharp
// '#' or flat 'b', an octave number (C4 is middle C). Returns none for anything else.
std::optional<double> NoteFrequency(std::string_view name);

}  // namespace sfx
