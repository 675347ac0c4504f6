/*
 * Finds the format and frame count of a WAV file by walking its chunks, without reading the
 * samples. ReadWavInfo steps from header to header, keeps what the fmt and fact chunks say, and
 * stops at the data chunk, where Describe turns the byte count into frames. The fmt chunk must
 * therefore come before the data chunk, and a fact chunk counts only if it does too.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <optional>

#include <spdlog/fmt/fmt.h>

#include "engine/audio/LittleEndian.h"
#include "engine/audio/SoundFileInfo.h"

namespace engine {

namespace {

using little_endian::IsTag;
using little_endian::U16;
using little_endian::U32;

constexpr std::uint16_t kPcm = 0x0001;
constexpr std::uint16_t kFloat = 0x0003;
constexpr std::uint16_t kALaw = 0x0006;
constexpr std::uint16_t kMuLaw = 0x0007;
constexpr std::uint16_t kExtensible = 0xFFFE;

struct WavFormat {
    std::uint16_t encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

// Reads the little-endian fields from the bytes of the fmt chunk held in memory; size is how many
// of them were read, not the size the chunk claims.
std::optional<WavFormat> ParseFormat(const std::uint8_t* p, std::uint32_t size, std::string& error) {
    if (size < 16) return error = "the fmt chunk is too short", std::nullopt;
    WavFormat f;
    f.encoding = U16(p);
    f.channels = U16(p + 2);
    // Capped at 2^30 so that the cast to int cannot give a negative rate.
    f.sampleRate = static_cast<int>(std::min<std::uint32_t>(U32(p + 4), 1u << 30));
    f.bitsPerSample = U16(p + 14);
    // The extensible form names its real encoding in the first two bytes of the sub-format GUID.
    if (f.encoding == kExtensible && size >= 26) f.encoding = U16(p + 24);
    if (f.channels == 0) return error = "the fmt chunk has no channels", std::nullopt;
    if (f.sampleRate == 0) return error = "the fmt chunk has a sample rate of 0", std::nullopt;
    return f;
}

// Bytes per frame for the encodings whose frames all have the same size; 0 for the others.
int FixedFrameBytes(const WavFormat& f) {
    const int bits = f.bitsPerSample;
    const bool fits = (f.encoding == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                      (f.encoding == kFloat && (bits == 32 || bits == 64)) ||
                      ((f.encoding == kALaw || f.encoding == kMuLaw) && bits == 8);
    // 16-bit stereo gives 2 * 16 / 8 = 4 bytes. The accepted depths are whole bytes, so the
    // division is exact.
    return fits ? f.channels * bits / 8 : 0;
}

std::optional<SoundFileInfo> Describe(const WavFormat& f, std::uint64_t dataBytes,
                                      std::optional<std::uint32_t> factFrames, std::string& error) {
    SoundFileInfo info{f.channels, f.sampleRate, f.bitsPerSample, 0};
    if (const int frameBytes = FixedFrameBytes(f); frameBytes > 0) {
        // Integer division drops a partial frame at the end: 10 bytes of 4-byte frames count as 2.
        info.frames = dataBytes / static_cast<std::uint64_t>(frameBytes);
        return info;
    }
    // PCM and float reach this point only with a depth not accepted above, and a fact chunk does
    // not rescue them. Other encodings have no fixed frame size here, so their length rests on the
    // fact count.
    if (factFrames && f.encoding != kPcm && f.encoding != kFloat) {
        info.frames = *factFrames;
        return info;
    }
    error =
        fmt::format("unsupported WAV encoding 0x{:04X} with {} bits per sample", f.encoding, f.bitsPerSample);
    return std::nullopt;
}

}  // namespace

std::optional<SoundFileInfo> ReadWavInfo(std::istream& in, std::string& error) {
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    in.seekg(0);
    std::array<std::uint8_t, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || !IsTag(riff.data(), "RIFF") ||
        !IsTag(riff.data() + 8, "WAVE"))
        return error = "not a RIFF/WAVE file", std::nullopt;

    std::optional<WavFormat> format;
    std::optional<std::uint32_t> factFrames;
    std::uint64_t pos = riff.size();
    // Eight bytes are a chunk's tag and size; fewer left over at the end cannot be another chunk.
    while (pos + 8 <= size) {
        std::array<std::uint8_t, 8> header{};
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) break;
        const std::uint32_t chunkSize = U32(header.data() + 4);
        // From here pos marks the chunk's body, which both the data length and the step to the
        // next chunk are measured from.
        pos += header.size();
        if (IsTag(header.data(), "fmt ")) {
            std::array<std::uint8_t, 40> body{};
            // Forty bytes hold the whole extensible form; anything longer is left unread, since
            // the next chunk is found from pos and not from the read position.
            const auto wanted = std::min<std::uint32_t>(chunkSize, body.size());
            if (!in.read(reinterpret_cast<char*>(body.data()), wanted))
                return error = "the fmt chunk is cut short", std::nullopt;
            format = ParseFormat(body.data(), wanted, error);
            if (!format) return std::nullopt;
        } else if (IsTag(header.data(), "fact") && chunkSize >= 4) {
            std::array<std::uint8_t, 4> body{};
            if (in.read(reinterpret_cast<char*>(body.data()), body.size())) factFrames = U32(body.data());
        } else if (IsTag(header.data(), "data")) {
            if (!format) return error = "the data chunk comes before the fmt chunk", std::nullopt;
            // The loop condition keeps pos within size, so the subtraction cannot wrap. A chunk
            // claiming 1000 bytes with 600 left in the file counts as 600.
            return Describe(*format, std::min<std::uint64_t>(chunkSize, size - pos), factFrames, error);
        }
        // Chunks are padded to an even length.
        pos += chunkSize + (chunkSize & 1u);
    }
    error = format ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
}

}  // namespace engine
