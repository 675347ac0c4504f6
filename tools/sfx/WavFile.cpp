/*
 * Turns audio buffers into little-endian 16-bit RIFF/WAVE bytes and back, in memory and on disk.
 * The encoder appends a fixed header and then the quantised samples. The decoder walks the chunks
 * in file order, needs the format chunk before the data chunk, and stops at the first data chunk.
 * The file functions add only path handling and error text around these two.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace sfx {

namespace {

constexpr int kBitsPerSample = 16;
constexpr double kFullScale = 32767.0;

// Only the low 16 bits of the value are written, low byte first, so 0x1234 becomes 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// The array reference of five admits a four-letter literal with its terminator; the terminator is
// not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Does no bounds check: the caller must know that at + 2 bytes exist, or at + 4 for GetU32.
std::uint32_t GetU16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8;
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return GetU16(in, at) | GetU16(in, at + 2) << 16;
}

// Tests the length first, so input too short for the tag gives false instead of a read past the
// end.
bool TagAt(const std::vector<std::uint8_t>& in, std::size_t at, const char (&tag)[5]) {
    return at + 4 <= in.size() && std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at));
}

// Scales by 32767, so 1.0 gives 32767 and -1.0 gives -32767; only samples below -1.0 can reach
// -32768. The clamp has to come before the cast, as a double outside the range of int16 has no
// defined conversion.
std::int16_t Quantise(float sample) {
    const double scaled = std::round(static_cast<double>(sample) * kFullScale);
    return static_cast<std::int16_t>(std::clamp(scaled, -kFullScale - 1.0, kFullScale));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const AudioBuffer& buffer) {
    const auto dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(buffer.channels * kBitsPerSample / 8);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, static_cast<std::uint32_t>(buffer.channels));
    PutU32(out, static_cast<std::uint32_t>(buffer.sampleRate));
    PutU32(out, static_cast<std::uint32_t>(buffer.sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, kBitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // Going through uint16 keeps the two's complement bits, so -1 is stored as FF FF.
    for (const float sample : buffer.samples) PutU16(out, static_cast<std::uint16_t>(Quantise(sample)));
    return out;
}

AudioBuffer DecodeWav(const std::vector<std::uint8_t>& bytes) {
    if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) throw WavError("not a RIFF/WAVE file");
    AudioBuffer buffer;
    bool haveFormat = false;
    // The first chunk follows the 12 bytes of RIFF tag, size and WAVE tag. The RIFF size itself is
    // not checked.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = GetU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // This comes before any read of the body, so the format and sample reads below stay inside
        // the vector.
        if (body + size > bytes.size()) throw WavError("a chunk runs past the end of the file");
        if (TagAt(bytes, at, "fmt ")) {
            // The size test must stand first: the last field read here ends at byte 16 of the
            // body.
            if (size < 16 || GetU16(bytes, body) != 1 || GetU16(bytes, body + 14) != kBitsPerSample) {
                throw WavError("only 16-bit PCM is supported");
            }
            buffer.channels = static_cast<int>(GetU16(bytes, body + 2));
            buffer.sampleRate = static_cast<int>(GetU32(bytes, body + 4));
            if (buffer.channels < 1) throw WavError("no channels");
            haveFormat = true;
        } else if (TagAt(bytes, at, "data")) {
            if (!haveFormat) throw WavError("data before the format chunk");
            // An odd last byte is dropped by the halving.
            buffer.samples.resize(size / 2);
            for (std::size_t i = 0; i < buffer.samples.size(); ++i) {
                const auto value = static_cast<std::int16_t>(GetU16(bytes, body + 2 * i));
                buffer.samples[i] = static_cast<float>(value / kFullScale);
            }
            return buffer;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    throw WavError("no data chunk");
}

void WriteWavFile(const std::filesystem::path& file, const AudioBuffer& buffer) {
    const std::vector<std::uint8_t> bytes = EncodeWav(buffer);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out errors of buffered writes before the check; a failed open is caught
        // by the same check. The block then closes the stream ahead of the rename, which some
        // platforms refuse for an open file.
        out.flush();
        if (!out) throw WavError(temp.string() + ": cannot write");
    }
    std::filesystem::rename(temp, file);
}

AudioBuffer ReadWavFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw WavError(file.string() + ": cannot open");
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    try {
        return DecodeWav(bytes);
    } catch (const WavError& error) {
        // DecodeWav sees only bytes, so the path is put in front of its message here.
        throw WavError(file.string() + ": " + error.what());
    }
}

}  // namespace sfx
