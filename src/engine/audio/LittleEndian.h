#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine::little_endian {

// Fields of the RIFF and Ogg headers, which are little-endian whatever the machine.
inline std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline std::uint64_t U64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
}

// Whether the bytes at `p` spell `tag` ("RIFF", "OggS").
inline bool IsTag(const std::uint8_t* p, std::string_view tag) {
    return std::memcmp(p, tag.data(), tag.size()) == 0;
}

}  // namespace engine::little_endian
