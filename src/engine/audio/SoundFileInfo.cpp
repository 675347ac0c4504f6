/*
 * Compares the first four bytes of a file with the two known tags and hands the open stream to the
 * matching reader.
 */
#include "engine/audio/SoundFileInfo.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/audio/LittleEndian.h"

namespace engine {

std::optional<SoundFileInfo> ReadSoundFileInfo(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return error = std::strerror(errno), std::nullopt;
    std::array<std::uint8_t, 4> magic{};
    in.read(reinterpret_cast<char*>(magic.data()), magic.size());
    in.clear();
    // Both readers seek for themselves, so the position left by the tag read does not matter.
    if (little_endian::IsTag(magic.data(), "RIFF")) return ReadWavInfo(in, error);
    if (little_endian::IsTag(magic.data(), "OggS")) return ReadOggInfo(in, error);
    error = "neither a WAV nor an Ogg file";
    return std::nullopt;
}

}  // namespace engine
