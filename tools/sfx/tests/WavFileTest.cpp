/*
 * Checks the WAV encoder byte by byte, then the decoder and the file functions by round trips. The
 * header and sample checks read bytes through small little-endian helpers instead of DecodeWav, so
 * a mistake shared by encoder and decoder cannot cancel out there. The decoding tests patch
 * encoder output at fixed offsets, which relies on the 44-byte header layout that the header test
 * pins down.
 */
#include "WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace sfx {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Bytes promote to int, so the top one is cast first: shifting 0x80 or more left by 24 would
    // not fit a signed int. Nothing checks bounds; the caller must have four bytes from at.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The length is explicit because chunk tags have no terminator; the space in "fmt " counts as
    // its fourth character.
    return std::string(reinterpret_cast<const char*>(&b[at]), 4);
}

struct HeaderCase {
    int channels;
    int sampleRate;
    std::size_t frames;
};

class WavHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(WavHeaderTest, CanonicalPcmHeader) {
    const HeaderCase c = GetParam();
    const AudioBuffer buffer{c.channels, c.sampleRate, std::vector<float>(c.frames * c.channels, 0.25f)};
    const std::vector<std::uint8_t> bytes = EncodeWav(buffer);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(c.frames * c.channels * 2);

    // Fatal on mismatch, since the reads below index without checks. For 2 channels and 1000
    // frames, dataBytes is 4000 and the file 4044 bytes.
    ASSERT_EQ(bytes.size(), 44 + dataBytes);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, hence 36 rather than 44.
    EXPECT_EQ(U32(bytes, 4), 36 + dataBytes);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);
    EXPECT_EQ(U16(bytes, 20), 1);  // PCM
    EXPECT_EQ(U16(bytes, 22), c.channels);
    EXPECT_EQ(U32(bytes, 24), static_cast<std::uint32_t>(c.sampleRate));
    EXPECT_EQ(U32(bytes, 28), static_cast<std::uint32_t>(c.sampleRate * c.channels * 2));  // byte rate
    EXPECT_EQ(U16(bytes, 32), c.channels * 2);                                             // block align
    EXPECT_EQ(U16(bytes, 34), 16);
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(U32(bytes, 40), dataBytes);
}

// The last shape has no frames, so its file is the bare 44-byte header with a data size of 0.
INSTANTIATE_TEST_SUITE_P(Shapes, WavHeaderTest,
                         ::testing::Values(HeaderCase{1, 44100, 441}, HeaderCase{2, 44100, 1000},
                                           HeaderCase{1, 22050, 1}, HeaderCase{2, 48000, 0}));

TEST(WavFileTest, SamplesAreLittleEndianRoundedAndHeldWithinFullScale) {
    const AudioBuffer buffer{1, 44100, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -1.7f}};
    const std::vector<std::uint8_t> bytes = EncodeWav(buffer);
    // The cast restores the sign: stored bytes that read as 49152 become -16384.
    const auto sample = [&](std::size_t i) { return static_cast<std::int16_t>(U16(bytes, 44 + 2 * i)); };
    EXPECT_EQ(sample(0), 0);
    EXPECT_EQ(sample(1), 16384);  // 0.5 * 32767 rounds up
    EXPECT_EQ(sample(2), -16384);
    EXPECT_EQ(sample(3), 32767);
    // Scaling by 32767 is symmetric, so -32768 is reached only by input beyond full scale, as in
    // the last sample.
    EXPECT_EQ(sample(4), -32767);
    EXPECT_EQ(sample(5), 32767);  // over full scale is held, never wrapped round
    EXPECT_EQ(sample(6), -32768);
}

TEST(WavFileTest, DecodeReadsBackWhatWasWrittenAndSkipsForeignChunks) {
    const AudioBuffer buffer{2, 44100, {0.1f, -0.2f, 0.3f, -0.4f}};
    std::vector<std::uint8_t> bytes = EncodeWav(buffer);
    // Put a LIST chunk of odd length (padded) between "fmt " and "data", as editors do.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where "data" begins. The chunk declares 3 bytes but fills 4 after its header,
    // so a reader that ignored the pad byte would look for the next tag one byte early.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());

    const AudioBuffer decoded = DecodeWav(bytes);
    EXPECT_EQ(decoded.channels, 2);
    EXPECT_EQ(decoded.sampleRate, 44100);
    ASSERT_EQ(decoded.samples.size(), buffer.samples.size());
    // Rounding to 16 bits moves a sample by up to about 0.000015, so exact equality would fail.
    for (std::size_t i = 0; i < buffer.samples.size(); ++i)
        EXPECT_NEAR(decoded.samples[i], buffer.samples[i], 1e-4);
}

TEST(WavFileTest, DecodeRejectsWhatItCannotRead) {
    const std::vector<std::uint8_t> good = EncodeWav(AudioBuffer{1, 44100, {0.0f, 0.1f}});
    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    std::vector<std::uint8_t> eightBit = good;
    eightBit[34] = 8;
    // The data chunk still declares 4 bytes, but only 2 remain.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 2);
    for (const auto& bytes : {notRiff, eightBit, truncated}) EXPECT_THROW(DecodeWav(bytes), WavError);
}

TEST(WavFileTest, WriteLeavesOnlyTheFinishedFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sfx_wav_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "clip.wav";
    const AudioBuffer buffer{1, 44100, std::vector<float>(100, 0.5f)};
    WriteWavFile(file, buffer);
    WriteWavFile(file, buffer);  // overwriting an existing clip works too
    EXPECT_EQ(ReadWavFile(file).samples.size(), 100u);
    // This looks for one exact name, so it has to follow any change in how WriteWavFile names a
    // temporary file.
    EXPECT_FALSE(std::filesystem::exists(dir / "clip.wav.tmp"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sfx
