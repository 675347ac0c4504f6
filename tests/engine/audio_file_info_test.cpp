/*
 * Builds WAV and Ogg files byte by byte in memory and checks the channels, sample rate and length
 * read from their headers. Tables of cases drive the parameterised tests: one set must be read
 * with exact values, the other must be refused with a message containing a given phrase. Small
 * helpers adjust a WAV description or patch single bytes, so a case differs from a plain file only
 * in what it tests. The last test writes real files and goes through the entry point that picks
 * the format from the content.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/SoundFileInfo.h"
#include "engine/audio_test_support.h"

namespace audio_test {
namespace {

using engine::ReadOggInfo;
using engine::ReadSoundFileInfo;
using engine::ReadWavInfo;
using engine::SoundFileInfo;

// Gives the reader a stream over the bytes, so header cases need no file on disk. The reason for a
// refusal comes back in error.
std::optional<SoundFileInfo> ReadWav(const Bytes& bytes, std::string& error) {
    std::istringstream in(AsString(bytes));
    return ReadWavInfo(in, error);
}

// The expected channels, bits and seconds are written out rather than taken from the spec, so a
// mistake in building the file cannot hide one in reading it.
struct WavCase {
    const char* name;
    WavSpec spec;
    int channels;
    int bits;
    double seconds;
};

// The encoding is the format tag of the fmt chunk; the cases use 1 for PCM, 3 for float, 7 for
// mu-law and 0x11 for ADPCM. A frame is one sample for all channels together, so the length is
// frames / rate whatever the channel count.
WavSpec With(std::uint16_t encoding, int channels, int bits, int rate, std::uint32_t frames) {
    WavSpec s;
    s.encoding = encoding;
    s.channels = channels;
    s.bits = bits;
    s.sampleRate = rate;
    s.frames = frames;
    return s;
}

// Takes and returns the spec by value, like the helpers below, so they wrap around With in a
// single expression.
WavSpec Extensible(WavSpec s) {
    s.extensible = true;
    return s;
}

WavSpec WithList(WavSpec s, std::uint32_t bytes) {
    s.listBytes = bytes;
    return s;
}

// Sets the size the data chunk claims apart from the frames really written, as in a file whose
// copying was interrupted.
WavSpec Truncated(WavSpec s, std::uint32_t claimedBytes) {
    s.claimedDataBytes = claimedBytes;
    return s;
}

// Compressed data has no fixed number of bytes per frame, so the frame count is stated separately.
WavSpec WithFact(WavSpec s, std::uint32_t frames) {
    s.factFrames = frames;
    return s;
}

class WavHeaderTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavHeaderTest, LengthFollowsFromTheFormatAndTheDataChunk) {
    const WavCase& c = GetParam();
    std::string error;
    const auto info = ReadWav(WavBytes(c.spec), error);
    // Stops the test on a refusal and prints the reason, because the lines below dereference the
    // result.
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->channels, c.channels);
    EXPECT_EQ(info->bitsPerSample, c.bits);
    EXPECT_EQ(info->sampleRate, c.spec.sampleRate);
    // Stereo8 has 4000 frames at 8000 Hz, so 0.5 s. TruncatedData claims 1,000,000 bytes but holds
    // 800 frames, so 0.1 s. AdpcmWithFact takes 4000 frames from its fact chunk, also 0.5 s.
    EXPECT_NEAR(info->Seconds(), c.seconds, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WavHeaderTest,
    ::testing::Values(WavCase{"Mono8", With(1, 1, 8, 8000, 4000), 1, 8, 0.5},
                      WavCase{"Stereo8", With(1, 2, 8, 8000, 4000), 2, 8, 0.5},
                      WavCase{"Mono16", With(1, 1, 16, 22050, 22050), 1, 16, 1.0},
                      WavCase{"Stereo16", With(1, 2, 16, 44100, 11025), 2, 16, 0.25},
                      WavCase{"Stereo24", With(1, 2, 24, 48000, 12000), 2, 24, 0.25},
                      WavCase{"MonoFloat32", With(3, 1, 32, 8000, 2000), 1, 32, 0.25},
                      WavCase{"MuLaw", With(7, 1, 8, 8000, 8000), 1, 8, 1.0},
                      WavCase{"ExtensibleStereo16", Extensible(With(1, 2, 16, 44100, 44100)), 2, 16, 1.0},
                      // Chunks before fmt are skipped, with the pad byte after an odd size.
                      WavCase{"ListChunkOddSize", WithList(With(1, 1, 16, 8000, 800), 7), 1, 16, 0.1},
                      WavCase{"EmptyData", With(1, 1, 16, 8000, 0), 1, 16, 0.0},
                      // A copy cut short counts only the frames present, as the decoder plays them.
                      WavCase{"TruncatedData", Truncated(With(1, 1, 16, 8000, 800), 1'000'000), 1, 16, 0.1},
                      // Compressed encodings take their length from the fact chunk.
                      WavCase{"AdpcmWithFact", WithFact(With(0x11, 1, 4, 8000, 100), 4000), 1, 4, 0.5}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The error is a phrase the message must contain, not the whole text, so the rest of the wording
// may change.
struct BadWavCase {
    const char* name;
    Bytes bytes;
    const char* error;
};

// Works on its own copy, and at() throws on an offset outside the file instead of writing past the
// end.
Bytes Patched(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

// Both sizes are correct and only the chunk order is wrong. The body is built first because the
// RIFF header needs its finished size.
Bytes DataBeforeFormat() {
    Bytes body;
    PutTag(body, "WAVE");
    PutChunk(body, "data", Bytes(8, 0));
    Bytes file;
    PutTag(file, "RIFF");
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// The size of 4 covers just the WAVE tag: a well-formed container without chunks.
Bytes HeaderOnly() {
    Bytes file;
    PutTag(file, "RIFF");
    Put32(file, 4);
    PutTag(file, "WAVE");
    return file;
}

class BadWavTest : public ::testing::TestWithParam<BadWavCase> {};

TEST_P(BadWavTest, IsRefusedWithAReason) {
    const BadWavCase& c = GetParam();
    std::string error;
    EXPECT_FALSE(ReadWav(c.bytes, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

// Offsets in a plain file: fmt body starts at 20 (channels at 22, sample rate at 24).
INSTANTIATE_TEST_SUITE_P(
    Faults, BadWavTest,
    ::testing::Values(
        BadWavCase{"Empty", {}, "not a RIFF/WAVE"},
        BadWavCase{"NotWave", Patched(WavBytes({}), 8, 'X'), "not a RIFF/WAVE"},
        BadWavCase{"NoChunks", HeaderOnly(), "no fmt chunk"},
        BadWavCase{"DataFirst", DataBeforeFormat(), "before the fmt chunk"},
        BadWavCase{"NoChannels", Patched(WavBytes({}), 22, 0), "no channels"},
        BadWavCase{"RateZero", Patched(Patched(WavBytes({}), 24, 0), 25, 0), "sample rate of 0"},
        BadWavCase{"AdpcmWithoutFact", WavBytes(With(0x11, 1, 4, 8000, 100)), "unsupported WAV"},
        BadWavCase{"Pcm12Bit", WavBytes(With(1, 1, 12, 8000, 100)), "unsupported WAV"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- Ogg -------------------------------------------------------------------------------------------

void PutPage(Bytes& out, std::uint64_t granule, std::uint32_t serial, const Bytes& packet) {
    // Writes the page header in Ogg's order: tag, version, flags, 64-bit granule with the low half
    // first, stream serial, sequence number, checksum, segment count and segment size. Sequence
    // and checksum stay zero, so these pages suit only a reader that does not verify them. The
    // single segment size limits a packet to 254 bytes, as 255 would mean that it continues; the
    // packets here have 40 at most.
    PutTag(out, "OggS");
    out.push_back(0);
    out.push_back(0);
    Put32(out, static_cast<std::uint32_t>(granule));
    Put32(out, static_cast<std::uint32_t>(granule >> 32));
    Put32(out, serial);
    Put32(out, 0);
    Put32(out, 0);
    out.push_back(1);
    out.push_back(static_cast<std::uint8_t>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
}

// Packet type, the "vorbis" tag and four version bytes come first, which puts the channel count at
// offset 11 and the rate at 12. The remaining fields are left zero up to the packet's full 30
// bytes.
Bytes VorbisId(int channels, std::uint32_t rate) {
    Bytes p = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, static_cast<std::uint8_t>(channels)};
    Put32(p, rate);
    p.resize(30, 0);
    return p;
}

// The stored 44100 is only the rate of the original input. The Opus case expects 48000, so a
// reader that returned this field would fail.
Bytes OpusHead(int channels, std::uint16_t preSkip) {
    Bytes p = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, static_cast<std::uint8_t>(channels)};
    Put16(p, preSkip);
    Put32(p, 44100);
    p.resize(19, 0);
    return p;
}

// An identification page, an audio page, a last page of another stream, and the stream's last page
// with no granule (a page that ends no packet), which the reader must look past.
Bytes OggFile(const Bytes& idPacket, std::uint64_t lastGranule) {
    Bytes f;
    PutPage(f, 0, 7, idPacket);
    PutPage(f, lastGranule / 2, 7, Bytes(40, 0x55));
    PutPage(f, lastGranule, 7, Bytes(40, 0x55));
    // If the reader ignored the serial, this page would turn a two-second file at 44100 Hz into
    // one of more than six hours.
    PutPage(f, 999'999'999, 8, Bytes(10, 0x55));
    // All bits set is Ogg's mark for a page on which no packet ends, so it must not be read as a
    // position.
    PutPage(f, ~std::uint64_t{0}, 7, Bytes(10, 0x55));
    return f;
}

struct OggCase {
    const char* name;
    Bytes bytes;
    int channels;
    int rate;
    double seconds;
};

class OggHeaderTest : public ::testing::TestWithParam<OggCase> {};

TEST_P(OggHeaderTest, LengthComesFromTheLastGranule) {
    const OggCase& c = GetParam();
    std::istringstream in(AsString(c.bytes));
    std::string error;
    const auto info = ReadOggInfo(in, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->channels, c.channels);
    EXPECT_EQ(info->sampleRate, c.rate);
    // VorbisStereo gives 88200 / 44100 = 2 s. Opus subtracts its pre-skip first: (48312 - 312) /
    // 48000 = 1 s.
    EXPECT_NEAR(info->Seconds(), c.seconds, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, OggHeaderTest,
    ::testing::Values(OggCase{"VorbisStereo", OggFile(VorbisId(2, 44100), 88200), 2, 44100, 2.0},
                      OggCase{"VorbisMono", OggFile(VorbisId(1, 22050), 11025), 1, 22050, 0.5},
                      // Opus counts at 48 kHz and skips its pre-roll.
                      OggCase{"Opus", OggFile(OpusHead(2, 312), 48312), 2, 48000, 1.0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(OggHeaderTest, OtherStreamsAndMissingLengthsAreRefused) {
    const struct {
        Bytes bytes;
        const char* error;
    } cases[] = {
        {OggFile(Bytes(30, 'x'), 100), "neither Vorbis nor Opus"},
        {[] {
             // The identification packet is valid, but the only page has no granule, so there is
             // nothing to take a length from.
             Bytes f;
             PutPage(f, ~std::uint64_t{0}, 7, VorbisId(2, 44100));
             return f;
         }(),
         "no Ogg page gives"},
        {Bytes{'O', 'g', 'g'}, "not an Ogg file"},
    };
    for (const auto& c : cases) {
        std::istringstream in(AsString(c.bytes));
        std::string error;
        EXPECT_FALSE(ReadOggInfo(in, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The extensions are swapped on purpose: Ogg data would be refused by a reader that trusted
// ".wav", and the other way round.
TEST(SoundFileInfoTest, FilesAreReadByContentWhateverTheirExtension) {
    const engine::TempFolder folder("bladespin-audio-info");
    const auto wav = folder.GetPath() / "clip.ogg";
    WriteBytes(wav, WavBytes(With(1, 2, 16, 8000, 4000)));
    const auto ogg = folder.GetPath() / "clip.wav";
    WriteBytes(ogg, OggFile(VorbisId(2, 8000), 2000));
    const auto text = folder.GetPath() / "notes.wav";
    WriteBytes(text, Bytes{'h', 'e', 'l', 'l', 'o'});

    std::string error;
    // 4000 frames at 8000 Hz are 0.5 s; the Ogg file's 2000 at the same rate are 0.25 s. value()
    // throws if the file was refused, which fails the test here.
    EXPECT_NEAR(ReadSoundFileInfo(wav, error).value().Seconds(), 0.5, 1e-9);
    EXPECT_NEAR(ReadSoundFileInfo(ogg, error).value().Seconds(), 0.25, 1e-9);
    EXPECT_FALSE(ReadSoundFileInfo(text, error));
    EXPECT_NE(error.find("neither a WAV nor an Ogg"), std::string::npos) << error;
    EXPECT_FALSE(ReadSoundFileInfo(folder.GetPath() / "absent.wav", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace audio_test
