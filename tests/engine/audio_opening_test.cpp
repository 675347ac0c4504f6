#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio_test_support.h"
#include "engine/platform_test_support.h"

// The mixer's device opens on a worker thread while start-up goes on; the first audio call waits for it.
// SDL's "disk" driver pointed at a folder that does not exist initialises, then fails to open its device:
// the path of a machine with an audio system but no usable output.

namespace audio_test {
namespace {

using platform_test::LogCapture;
using Level = spdlog::level::level_enum;

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) m_Old = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (m_Old)
            ::setenv(m_Name, m_Old->c_str(), 1);
        else
            ::unsetenv(m_Name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(AudioOpeningTest, ADeviceThatFailsToOpenRunsSilentSaysWhyOnceAndReleasesSdlAudio) {
    const ScopedAudioDriver driver("disk");
    const ScopedEnv file("SDL_DISKAUDIOFILE", "/nonexistent-bladespin-folder/out.raw");
    const LogCapture log;
    {
        AudioFixture fixture(/*headless=*/false);
        fixture.AddSound("half.wav", Clip(0.5));
        engine::AudioSystem& audio = fixture.Audio();
        EXPECT_TRUE(audio.IsSilent());
        const engine::VoiceHandle voice = audio.PlayOneShot("half");
        EXPECT_TRUE(audio.IsPlaying(voice));
        EXPECT_EQ(log.Count(Level::warn, "Audio: no device ("), 1);
        EXPECT_EQ(log.Count(Level::warn, "nonexistent-bladespin-folder"), 1);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

struct ReleaseCase {
    const char* name;
    const char* driver;
    bool useIt;
};

class AudioReleaseTest : public ::testing::TestWithParam<ReleaseCase> {};

// Whether or not anything ever asked for the backend, the runtime hands SDL's audio back when it goes.
TEST_P(AudioReleaseTest, TheSubsystemIsReleasedAtTheEnd) {
    const ReleaseCase& c = GetParam();
    const ScopedAudioDriver driver(c.driver);
    const ScopedEnv file("SDL_DISKAUDIOFILE", "/nonexistent-bladespin-folder/out.raw");
    {
        AudioFixture fixture(/*headless=*/false);
        fixture.AddSound("half.wav", Clip(0.5));
        fixture.Rt();
        if (c.useIt) fixture.Audio().PlayOneShot("half");
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioReleaseTest,
                         ::testing::Values(ReleaseCase{"OpenedAndUsed", "dummy", true},
                                           ReleaseCase{"OpenedNeverUsed", "dummy", false},
                                           ReleaseCase{"FailedAndUsed", "disk", true},
                                           ReleaseCase{"FailedNeverUsed", "disk", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace audio_test
