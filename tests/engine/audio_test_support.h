#pragma once

// Shared by the audio tests: tiny WAV files written into a temporary assets folder, a headless runtime
// over it, and a scoped SDL audio driver choice for the tests that open a real (dummy) device.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace audio_test {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

inline void PutChunk(Bytes& b, const char* tag, const Bytes& body) {
    PutTag(b, tag);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// The parts of a WAV file a test may bend.
struct WavSpec {
    std::uint16_t encoding = 1;
    int channels = 1;
    int sampleRate = 8000;
    int bits = 16;
    std::uint32_t frames = 800;
    bool extensible = false;
    // A LIST chunk of this many bytes (odd sizes test the padding) before the fmt chunk; 0 for none.
    std::uint32_t listBytes = 0;
    std::optional<std::uint32_t> factFrames;
    // The size the data chunk claims, when it differs from the bytes written (a truncated copy).
    std::optional<std::uint32_t> claimedDataBytes;
};

inline Bytes WavBytes(const WavSpec& s) {
    Bytes fmt;
    Put16(fmt, s.extensible ? 0xFFFE : s.encoding);
    Put16(fmt, static_cast<std::uint32_t>(s.channels));
    Put32(fmt, static_cast<std::uint32_t>(s.sampleRate));
    const std::uint32_t block = static_cast<std::uint32_t>(s.channels * s.bits / 8);
    Put32(fmt, static_cast<std::uint32_t>(s.sampleRate) * block);
    Put16(fmt, block);
    Put16(fmt, static_cast<std::uint32_t>(s.bits));
    if (s.extensible) {
        Put16(fmt, 22);
        Put16(fmt, static_cast<std::uint32_t>(s.bits));
        Put32(fmt, 0);
        Put16(fmt, s.encoding);
        const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), guidTail, guidTail + 14);
    }
    const Bytes data(static_cast<std::size_t>(s.frames) * block, s.bits == 8 ? 0x80 : 0x00);

    Bytes body;
    PutTag(body, "WAVE");
    if (s.listBytes) PutChunk(body, "LIST", Bytes(s.listBytes, 'x'));
    PutChunk(body, "fmt ", fmt);
    if (s.factFrames) {
        Bytes fact;
        Put32(fact, *s.factFrames);
        PutChunk(body, "fact", fact);
    }
    PutTag(body, "data");
    Put32(body, s.claimedDataBytes.value_or(static_cast<std::uint32_t>(data.size())));
    body.insert(body.end(), data.begin(), data.end());

    Bytes file;
    PutTag(file, "RIFF");
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline void WriteBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string AsString(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A 16-bit mono clip of `seconds` at 8 kHz.
inline WavSpec Clip(double seconds) {
    WavSpec s;
    s.frames = static_cast<std::uint32_t>(seconds * s.sampleRate + 0.5);
    return s;
}

// A temporary assets folder with sounds/<name>.wav files, and a runtime over it.
class AudioFixture {
public:
    explicit AudioFixture(bool headless = true) : m_Assets("bladespin-audio") {
        engine::RuntimeOptions options;
        options.assetsDir = m_Assets.GetPath();
        options.headless = headless;
        m_Options = options;
    }

    void AddSound(const std::string& fileName, const WavSpec& spec) {
        WriteBytes(m_Assets.GetPath() / "sounds" / fileName, WavBytes(spec));
    }

    // Made on first use, so a test can write its sounds and set up log capture first.
    engine::Runtime& Rt() {
        if (!m_Runtime) m_Runtime = std::make_unique<engine::Runtime>(m_Options);
        return *m_Runtime;
    }
    engine::AudioSystem& Audio() { return Rt().Audio(); }
    engine::Scene& GetScene() { return Rt().GetScene(); }
    const std::filesystem::path& AssetsDir() const { return m_Assets.GetPath(); }

    // Frames of 1/60 s of real time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Rt().Frame(1.0f / 60.0f);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

private:
    engine::TempFolder m_Assets;
    engine::RuntimeOptions m_Options;
    std::unique_ptr<engine::Runtime> m_Runtime;
};

// Sets SDL's audio driver for a scope ("dummy" opens a device that plays into nothing at real speed;
// an unknown name makes opening fail), restoring what was there.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) m_Old = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (m_Old)
            ::setenv("SDL_AUDIODRIVER", m_Old->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }
    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;

private:
    std::optional<std::string> m_Old;
};

}  // namespace audio_test
