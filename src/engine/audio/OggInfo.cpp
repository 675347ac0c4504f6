/*
 * Works out the channels, rate and length of an Ogg Vorbis or Opus stream without decoding audio.
 * ReadOggInfo measures the input, reads the identification header from the first page, then
 * searches the end backwards for a page that carries a position. The serial number from the first
 * page ties the two steps together, so pages of other streams are passed over. The input must be
 * seekable.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

#include "engine/audio/LittleEndian.h"
#include "engine/audio/SoundFileInfo.h"

namespace engine {

namespace {

using little_endian::IsTag;
using little_endian::U16;
using little_endian::U32;
using little_endian::U64;

constexpr std::size_t kPageHeader = 27;
// A page is at most 27 + 255 + 255 * 255 bytes, so the last one starts within this tail.
constexpr std::size_t kTail = 65536;
// The all-ones position marks a page on which no packet ends, so it says nothing about the length.
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};
constexpr int kOpusGranuleRate = 48000;

struct Stream {
    std::uint32_t serial = 0;
    int channels = 0;
    // The rate of granule positions, which is the decoding rate.
    int sampleRate = 0;
    // Samples an Opus decoder discards at the start; granule positions count them, the playing
    // length does not. Stays 0 for Vorbis.
    std::uint64_t preSkip = 0;
};

// The identification header in the first packet of the first page.
std::optional<Stream> ReadFirstPage(std::istream& in, std::string& error) {
    std::array<std::uint8_t, kPageHeader + 255> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), kPageHeader) || !IsTag(head.data(), "OggS"))
        return error = "not an Ogg file", std::nullopt;
    const std::size_t segments = head[26];
    if (!in.read(reinterpret_cast<char*>(head.data() + kPageHeader), static_cast<std::streamsize>(segments)))
        return error = "the first Ogg page is cut short", std::nullopt;
    std::array<std::uint8_t, 20> packet{};
    // A short read is no error yet: the checks below go by the number of bytes that arrived.
    in.read(reinterpret_cast<char*>(packet.data()), packet.size());
    const auto got = static_cast<std::size_t>(in.gcount());

    Stream s;
    s.serial = U32(head.data() + 14);
    if (got >= 16 && packet[0] == 1 && IsTag(packet.data() + 1, "vorbis")) {
        s.channels = packet[11];
        // Capped at 2^30 so that the value fits an int and cannot turn negative.
        s.sampleRate = static_cast<int>(std::min<std::uint32_t>(U32(packet.data() + 12), 1u << 30));
    } else if (got >= 19 && IsTag(packet.data(), "OpusHead")) {
        s.channels = packet[9];
        s.preSkip = U16(packet.data() + 10);
        s.sampleRate = kOpusGranuleRate;
    } else {
        return error = "an Ogg stream that is neither Vorbis nor Opus", std::nullopt;
    }
    if (s.channels == 0 || s.sampleRate == 0)
        return error = "an Ogg stream with no channels or rate", std::nullopt;
    return s;
}

// The granule position of the stream's last page that has one.
std::uint64_t LastGranule(std::istream& in, std::uint64_t size, std::uint32_t serial) {
    const std::uint64_t start = size > kTail ? size - kTail : 0;
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(size - start));
    // The packet read may have hit the end of a tiny file, and the seek and read below would fail
    // with failbit still set.
    in.clear();
    in.seekg(static_cast<std::streamoff>(start));
    in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    tail.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    // Starts at the last offset with room for a whole page header: with 30 bytes that is offset 3.
    // A tail shorter than a header skips the loop.
    for (std::size_t i = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; i-- > 0;) {
        const std::uint8_t* page = tail.data() + i;
        if (!IsTag(page, "OggS") || U32(page + 14) != serial) continue;
        if (const std::uint64_t granule = U64(page + 6); granule != kNoGranule) return granule;
    }
    return kNoGranule;
}

}  // namespace

std::optional<SoundFileInfo> ReadOggInfo(std::istream& in, std::string& error) {
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    in.seekg(0);
    const std::optional<Stream> stream = ReadFirstPage(in, error);
    if (!stream) return std::nullopt;
    const std::uint64_t granule = LastGranule(in, size, stream->serial);
    if (granule == kNoGranule) return error = "no Ogg page gives the stream's length", std::nullopt;
    SoundFileInfo info{stream->channels, stream->sampleRate, 0, 0};
    // Position 96312 with a pre-skip of 312 gives 96000 frames, 2 seconds at 48000 Hz. A position
    // inside the pre-skip gives 0 instead of wrapping round.
    info.frames = granule > stream->preSkip ? granule - stream->preSkip : 0;
    return info;
}

}  // namespace engine
