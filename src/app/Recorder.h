#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/ReplayFile.h"
#include "app/ReplayState.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/ui/InputTap.h"

namespace engine {
class Runtime;
}

namespace app {

// Records a session as it runs (see ReplayFile.h): the header at once, then every input event with its
// frame, the work other threads handed back per frame and the state hash every 60 frames. Lines collect
// in a buffer allocated up front and go to a file opened up front, so a dying process can still write
// them out (WriteCrash is async-signal-safe). Without a file of its own the recording goes to a
// scratch file in the data folder that a normal end removes and a crash keeps under a dated name.
class Recorder final : public engine::IInputTap, public engine::MainThreadQueue::Gate {
public:
    static constexpr std::uint64_t kHashEvery = 60;

    // `file` empty: the scratch file of crash recordings in `dataDir`. Null (logged) when the file
    // cannot be opened.
    // A recording made on purpose (a file given) also notes a digest of every frame's state.
    static std::unique_ptr<Recorder> Start(const ReplayHeader& header, const std::filesystem::path& file,
                                           const std::filesystem::path& dataDir);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Taps the runtime's input and main-thread work, and makes this the recording a crash writes out.
    void Attach(engine::Runtime& runtime);
    // After every frame: the state hash every kHashEvery frames.
    void AfterFrame();
    // The session ends normally: the final hash and "end"; the scratch file of crash recordings goes.
    void Finish();
    // Where the recording is (or, for a crash recording, where a crash leaves it).
    const char* KeptPath() const { return m_KeptPath.data(); }

    void OnInput(const engine::InputEvent& event) override;
    std::size_t Admit(engine::MainThreadQueue& queue) override;

    // The recording of the running session, if any, gets the crash line and goes to its final place,
    // with one line on standard error saying where. Async-signal-safe.
    static void WriteCrash(int signal) noexcept;

private:
    Recorder(int fd, bool scratch);
    void Detach();
    void Hash(const ReplayState& state);
    void WriteDigests(std::uint64_t frame);
    // Appends one formatted line; flushes first when the buffer is short of room.
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Flush() noexcept;
    std::uint64_t Frame() const;

    static constexpr std::size_t kBufferBytes = 64 * 1024;
    static constexpr std::size_t kPathBytes = 4096;

    int m_Fd = -1;
    bool m_Scratch = false;
    bool m_Finished = false;
    bool m_WriteFailed = false;
    engine::Runtime* m_Runtime = nullptr;
    std::uint64_t m_LastHashed = 0;
    // The digests of the frames since the last hash (recordings made on purpose).
    std::array<std::uint32_t, kHashEvery> m_Digests{};
    std::size_t m_DigestCount = 0;
    std::uint64_t m_FirstDigested = 0;
    std::unique_ptr<std::array<char, kBufferBytes>> m_Buffer;
    std::size_t m_Used = 0;
    // Prepared up front, for the crash path: the scratch file, the name a crash gives it, the message.
    std::array<char, kPathBytes> m_ScratchPath{};
    std::array<char, kPathBytes> m_KeptPath{};
    std::array<char, kPathBytes + 128> m_CrashMessage{};
};

}  // namespace app
