/*
 * Writes a text log of a running session: a header, then lines for input, queued work, odd frame
 * lengths and state hashes, each starting with its frame number. Start opens the file and prepares
 * the paths, Attach hooks the recorder into the runtime, AfterFrame must follow each frame, and
 * Finish closes the log. Lines gather in one buffer that is flushed when full and at each hash. A
 * crash handler reaches the attached recorder through g_Active and relies on the paths and message
 * prepared beforehand.
 */
#include "app/Recorder.h"

#include <fcntl.h>
#include <signal.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "app/GameSession.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputSystem.h"

namespace app {

namespace {

constexpr float kFrameSeconds = GameSession::kFrameSeconds;

// The recording a crash writes out: the one process-wide hook a signal handler can reach.
std::atomic<Recorder*> g_Active{nullptr};

// write may take part of the data or be interrupted by a signal, so the loop goes on from the
// first unwritten byte. Other errors end it silently, since it also runs in the crash path.
void WriteAll(const int fd, const char* data, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void Copy(std::array<char, 4096>& to, const std::string& from) {
    std::snprintf(to.data(), to.size(), "%s", from.c_str());
}

// Scratch files of sessions that died without a crash handler running (killed) are of no use.
void RemoveStaleScratch(const std::filesystem::path& dataDir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
        const std::string name = entry.path().filename().string();
        int pid = 0;
        if (std::sscanf(name.c_str(), "replay-session-%d.part", &pid) != 1 || pid == ::getpid()) continue;
        // Signal 0 sends nothing and just tests whether the process exists. ESRCH means it is
        // gone; a live process of another user gives EPERM, and its file stays.
        if (::kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove(entry.path(), ec);
    }
}

std::string CrashName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("crash-replay-") + stamp + "-" + std::to_string(::getpid()) + ".bsreplay";
}

const char* KindName(const engine::InputEvent::Kind kind) {
    switch (kind) {
        case engine::InputEvent::Kind::Down:
            return "down";
        case engine::InputEvent::Kind::Move:
            return "move";
        case engine::InputEvent::Kind::Up:
            return "up";
        default:
            return "?";
    }
}

}  // namespace

std::unique_ptr<Recorder> Recorder::Start(const ReplayHeader& header, const std::filesystem::path& file,
                                          const std::filesystem::path& dataDir) {
    const bool scratch = file.empty();
    std::filesystem::path path = file;
    if (scratch) {
        RemoveStaleScratch(dataDir);
        path = dataDir / ("replay-session-" + std::to_string(::getpid()) + ".part");
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A recording asked for is an error when it cannot be made; the crash recording only a warning.
        spdlog::log(scratch ? spdlog::level::warn : spdlog::level::err, "Cannot record the session to {}: {}",
                    path.string(), std::strerror(errno));
        return nullptr;
    }
    std::unique_ptr<Recorder> recorder(new Recorder(fd, scratch));
    Copy(recorder->m_ScratchPath, path.string());
    // The crash name is made now because local time and string formatting do not belong in a
    // signal handler; its date is thus the start of the recording.
    const std::filesystem::path kept = scratch ? dataDir / CrashName() : std::filesystem::absolute(path);
    Copy(recorder->m_KeptPath, kept.string());
    std::snprintf(recorder->m_CrashMessage.data(), recorder->m_CrashMessage.size(),
                  "The game stopped on a fatal error; the replay of this session is in %s\n",
                  recorder->m_KeptPath.data());
    const std::string text = header.Format();
    WriteAll(fd, text.data(), text.size());
    return recorder;
}

Recorder::Recorder(const int fd, const bool scratch)
    : m_Fd(fd), m_Scratch(scratch), m_Buffer(std::make_unique<std::array<char, kBufferBytes>>()) {}

Recorder::~Recorder() {
    Detach();
    if (!m_Finished) Finish();
}

void Recorder::Attach(engine::Runtime& runtime) {
    m_Runtime = &runtime;
    runtime.Input().SetTap(this);
    runtime.MainThread().SetGate(this);
    g_Active.store(this);
}

void Recorder::Detach() {
    Recorder* self = this;
    // Clears the hook just if it still points here, so another recorder attached later keeps it.
    // The exchange overwrites self on a mismatch, hence the local copy.
    g_Active.compare_exchange_strong(self, nullptr);
    if (!m_Runtime) return;
    m_Runtime->Input().SetTap(nullptr);
    m_Runtime->MainThread().SetGate(nullptr);
    m_Runtime = nullptr;
}

std::uint64_t Recorder::Frame() const {
    return m_Runtime ? m_Runtime->GetTime().FrameCount() : 0;
}

void Recorder::OnInput(const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    const auto frame = static_cast<unsigned long long>(Frame());
    switch (event.kind) {
        case Kind::Key:
            Line("%llu key %d\n", frame, static_cast<int>(event.key));
            return;
        case Kind::DirectClick: {
            // Several objects can share a path, so the click line gives the object's position
            // among them, or 0 if it is not found.
            const std::vector<engine::GameObject*> sharing = ReplayState::ObjectsAt(*m_Runtime, event.path);
            const auto at = std::find(sharing.begin(), sharing.end(), event.object);
            Line("%llu click %d %.*s\n", frame,
                 at == sharing.end() ? 0 : static_cast<int>(at - sharing.begin()),
                 static_cast<int>(event.path.size()), event.path.data());
            return;
        }
        default:
            // Nine significant digits bring a float back exactly when read again.
            Line("%llu %s %d %.9g %.9g\n", frame, KindName(event.kind), event.pointerId,
                 static_cast<double>(event.position.x), static_cast<double>(event.position.y));
            return;
    }
}

std::size_t Recorder::Admit(engine::MainThreadQueue& queue) {
    // The first call of every frame: a frame of another length than the fixed step is noted here.
    if (const float step = m_Runtime->GetTime().UnscaledDeltaTime(); step != kFrameSeconds)
        Line("%llu step %.9g\n", static_cast<unsigned long long>(Frame()), static_cast<double>(step));
    // Read once, so the count written is the one returned even if other threads add work
    // meanwhile.
    const std::size_t waiting = queue.Waiting();
    if (waiting > 0) Line("%llu work %zu\n", static_cast<unsigned long long>(Frame()), waiting);
    return waiting;
}

void Recorder::AfterFrame() {
    if (!m_Runtime) return;
    const bool checkpoint = Frame() % kHashEvery == 0;
    // A scratch recording reads the state on checkpoints alone, such as frames 60 and 120.
    if (m_Scratch && !checkpoint) return;
    const ReplayState state = ReplayState::Read(*m_Runtime);
    if (!m_Scratch && m_DigestCount < m_Digests.size()) {
        if (m_DigestCount == 0) m_FirstDigested = state.frame;
        m_Digests[m_DigestCount++] = state.Digest();
    }
    if (checkpoint) Hash(state);
}

// Digests of frames 61 to 120 become one line, "120 frames 61" followed by 60 values. Resetting
// the count frees the array for the next stretch; it has room for just kHashEvery entries.
void Recorder::WriteDigests(const std::uint64_t frame) {
    if (m_DigestCount == 0) return;
    Line("%llu frames %llu", static_cast<unsigned long long>(frame),
         static_cast<unsigned long long>(m_FirstDigested));
    for (std::size_t i = 0; i < m_DigestCount; ++i) Line(" %08x", static_cast<unsigned>(m_Digests[i]));
    Line("\n");
    m_DigestCount = 0;
}

void Recorder::Hash(const ReplayState& state) {
    WriteDigests(state.frame);
    char description[256];
    state.Describe(description, sizeof description);
    Line("%llu hash %016llx %s\n", static_cast<unsigned long long>(state.frame),
         static_cast<unsigned long long>(state.Hash()), description);
    m_LastHashed = state.frame;
    Flush();
}

void Recorder::Finish() {
    if (m_Finished) return;
    // The last hash and the frame number both need the runtime, which Detach drops; Frame would
    // then give 0. Detaching before the close also keeps a crash from picking up a closed file.
    if (m_Runtime && m_LastHashed != Frame()) Hash(ReplayState::Read(*m_Runtime));
    const std::uint64_t frame = Frame();
    Detach();
    Line("%llu end\n", static_cast<unsigned long long>(frame));
    Flush();
    ::close(m_Fd);
    m_Fd = -1;
    m_Finished = true;
    if (m_Scratch) ::unlink(m_ScratchPath.data());
}

void Recorder::Line(const char* format, ...) {
    // The first pass may find too little room; m_Used then stays put, the buffer is flushed and
    // the text is formatted again from its start. With 10 bytes of room, 10 characters do not fit,
    // as the terminator needs one more. Text longer than the whole buffer is dropped after the
    // second pass.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::size_t room = kBufferBytes - m_Used;
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(m_Buffer->data() + m_Used, room, format, args);
        va_end(args);
        if (n < 0) return;
        if (static_cast<std::size_t>(n) < room) {
            m_Used += static_cast<std::size_t>(n);
            return;
        }
        Flush();
    }
}

void Recorder::Flush() noexcept {
    if (m_Fd < 0 || m_Used == 0) return;
    WriteAll(m_Fd, m_Buffer->data(), m_Used);
    m_Used = 0;
}

void Recorder::WriteCrash(const int signal) noexcept {
    // Taking the pointer out makes a second fatal signal return at once instead of writing twice.
    Recorder* self = g_Active.exchange(nullptr);
    if (!self || self->m_Fd < 0) return;
    // No formatting library here: the frame number and the signal go out digit by digit.
    char line[64];
    // The line is built backwards from the end of the array, so digits come out in order without
    // reversing: frame 120 and signal 11 give "120 crash 11".
    std::size_t at = sizeof line;
    line[--at] = '\n';
    int s = signal;
    // Stopping at 40 leaves 33 bytes after the 7 of " crash ", enough for the 20 digits of the
    // largest 64-bit frame.
    do {
        line[--at] = static_cast<char>('0' + s % 10);
        s /= 10;
    } while (s > 0 && at > 40);
    static constexpr char kCrash[] = " crash ";
    at -= sizeof kCrash - 1;
    std::memcpy(line + at, kCrash, sizeof kCrash - 1);
    std::uint64_t frame = self->m_Runtime ? self->m_Runtime->GetTime().FrameCount() : 0;
    do {
        line[--at] = static_cast<char>('0' + frame % 10);
        frame /= 10;
    } while (frame > 0 && at > 0);
    self->Flush();
    WriteAll(self->m_Fd, line + at, sizeof line - at);
    ::fsync(self->m_Fd);
    if (self->m_Scratch) ::rename(self->m_ScratchPath.data(), self->m_KeptPath.data());
    WriteAll(STDERR_FILENO, self->m_CrashMessage.data(), std::strlen(self->m_CrashMessage.data()));
}

}  // namespace app
