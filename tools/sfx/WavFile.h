#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "AudioBuffer.h"

namespace sfx {

class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 16-bit PCM RIFF/WAVE, the form SDL_mixer loads everywhere. Samples are rounded to the nearest
// step and held within full scale.
std::vector<std::uint8_t> EncodeWav(const AudioBuffer& buffer);

// Reads 16-bit PCM; other chunks (LIST, fact...) are skipped. Throws WavError on anything else.
AudioBuffer DecodeWav(const std::vector<std::uint8_t>& bytes);

// Writes through a temporary file in the same folder and renames it over the target, so an
// interrupted build never leaves a half-written clip that looks up to date.
void WriteWavFile(const std::filesystem::path& file, const AudioBuffer& buffer);

AudioBuffer ReadWavFile(const std::filesystem::path& file);

}  // namespace sfx
