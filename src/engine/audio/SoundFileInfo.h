#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {

// What the header of a sound file says about its audio, without decoding it.
struct SoundFileInfo {
    int channels = 0;
    int sampleRate = 0;
    // Bits per stored sample (0 for compressed streams).
    int bitsPerSample = 0;
    std::uint64_t frames = 0;

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// RIFF/WAVE: PCM (8 to 32 bits), IEEE float, A-law and mu-law, plain or in the extensible form; other
// encodings when a "fact" chunk gives the frame count. A data chunk longer than the file (a truncated
// copy) counts only the bytes present. nullopt with `error` set on anything else.
std::optional<SoundFileInfo> ReadWavInfo(std::istream& in, std::string& error);

// Ogg Vorbis or Ogg Opus: the format from the first page, the length from the granule position of the
// last page.
std::optional<SoundFileInfo> ReadOggInfo(std::istream& in, std::string& error);

// By the file's content (RIFF or Ogg), whatever its extension.
std::optional<SoundFileInfo> ReadSoundFileInfo(const std::filesystem::path& file, std::string& error);

}  // namespace engine
