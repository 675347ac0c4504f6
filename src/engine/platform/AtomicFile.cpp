#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>

#include <spdlog/spdlog.h>

#include "engine/platform/StorageSync.h"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define BLADESPIN_DURABLE_FLUSH_THREAD 1
#include <thread>
#endif

namespace engine::AtomicFile {
namespace {

// Mode of a newly created data file; an existing file keeps its own.
constexpr mode_t kNewFileMode = 0644;

std::string ErrnoText(const int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    const std::filesystem::path parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

bool WriteAll(const int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a rename inside the folder durable. Some file systems cannot fsync a folder; the rename has
// happened by then, so that only costs durability against power loss and is worth a warning, no more.
// A late flush may find the folder removed meanwhile (`goneIsFine`): nothing is left to sync then.
void SyncFolder(const char* folder, const bool goneIsFine = false) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && goneIsFine) return;
    if (fd < 0 || ::fsync(fd) != 0) spdlog::warn("Cannot sync folder {}: {}", folder, ErrnoText(errno));
    if (fd >= 0) ::close(fd);
    StorageSync::SaveCompleted();
}

// The mode a replacement gets: the existing file's, else kNewFileMode. False (errno set) when a folder
// stands in the target's place, which no file can be renamed over.
bool ReplacementMode(const char* path, mode_t& mode) {
    mode = kNewFileMode;
    struct stat info {};
    if (::stat(path, &info) != 0) return true;
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (S_ISREG(info.st_mode)) mode = info.st_mode & 07777;
    return true;
}

// Writes the open temporary file; on failure errno tells why.
bool FillTemporary(const int fd, const std::string_view text, const mode_t mode) {
    return ::fchmod(fd, mode) == 0 && WriteAll(fd, text);
}

std::string UtcStamp(const std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return std::string(text, length);
}

// ---- durable flushes on a worker --------------------------------------------------------------------

constexpr std::size_t kMaxPath = 4096;
using PathBuffer = std::array<char, kMaxPath>;

struct PendingWrite {
    PathBuffer target{};
    PathBuffer folder{};
};

// Makes a file that is already in place durable: its bytes, then the folder entry of its rename. A file
// removed meanwhile (with its folder, perhaps) has nothing left to flush.
void CompleteWrite(const PendingWrite& write) {
    const int fd = ::open(write.target.data(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return;
    if (fd < 0 || ::fsync(fd) != 0)
        spdlog::error("Cannot flush {} to disk: {}", write.target.data(), ErrnoText(errno));
    if (fd >= 0) ::close(fd);
    SyncFolder(write.folder.data(), true);
}

// The worker that flushes the writes, one at a time in the order they were made. Its queue is fixed (when
// it is full the writer waits and flushes its write itself), so posting allocates nothing.
class DurableFlush {
public:
    static DurableFlush& Get() {
        static DurableFlush flush;
        return flush;
    }

    ~DurableFlush() {
#ifdef BLADESPIN_DURABLE_FLUSH_THREAD
        {
            const std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        m_Wake.notify_one();
        if (m_Thread.joinable()) m_Thread.join();
#endif
    }
    DurableFlush(const DurableFlush&) = delete;
    DurableFlush& operator=(const DurableFlush&) = delete;

    // False when no worker can take it: the caller completes it, after Wait, so the order holds.
    bool Post(const PendingWrite& write) {
#ifdef BLADESPIN_DURABLE_FLUSH_THREAD
        const std::lock_guard lock(m_Mutex);
        if (m_Stop || m_Count == m_Queue.size() || !Started()) return false;
        m_Queue[(m_Head + m_Count) % m_Queue.size()] = write;
        ++m_Count;
        m_Wake.notify_one();
        return true;
#else
        (void)write;
        return false;
#endif
    }

    void Wait() {
#ifdef BLADESPIN_DURABLE_FLUSH_THREAD
        std::unique_lock lock(m_Mutex);
        m_Idle.wait(lock, [this] { return m_Count == 0; });
#endif
    }

private:
    DurableFlush() = default;

#ifdef BLADESPIN_DURABLE_FLUSH_THREAD
    static constexpr std::size_t kCapacity = 8;

    // Under the lock.
    bool Started() {
        if (m_Thread.joinable()) return true;
        try {
            m_Thread = std::thread([this] { Run(); });
        } catch (const std::system_error& error) {
            spdlog::warn("No thread to flush saves on ({}); each save is flushed as it is made", error.what());
            m_Stop = true;
            return false;
        }
        return true;
    }

    void Run() {
        std::unique_lock lock(m_Mutex);
        for (;;) {
            m_Wake.wait(lock, [this] { return m_Stop || m_Count > 0; });
            if (m_Count == 0) return;
            m_Current = m_Queue[m_Head];
            lock.unlock();
            CompleteWrite(m_Current);
            lock.lock();
            m_Head = (m_Head + 1) % m_Queue.size();
            if (--m_Count == 0) m_Idle.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::array<PendingWrite, kCapacity> m_Queue{};
    // The write being completed, copied out of the queue.
    PendingWrite m_Current{};
    std::size_t m_Head = 0;
    // Queued writes, the one being completed included.
    std::size_t m_Count = 0;
    bool m_Stop = false;
    std::thread m_Thread;
#endif
};

bool CopyPath(PathBuffer& into, const std::string_view text) {
    if (text.size() >= into.size()) return false;
    std::memcpy(into.data(), text.data(), text.size());
    into[text.size()] = '\0';
    return true;
}

template <class... Args>
bool FormatPath(PathBuffer& into, const char* format, Args... args) {
    const int length = std::snprintf(into.data(), into.size(), format, args...);
    return length > 0 && static_cast<std::size_t>(length) < into.size();
}

}  // namespace

bool WriteTextAtomic(const std::filesystem::path& path, const std::string_view text) {
    const std::string_view full = path.native();
    const std::size_t slash = full.rfind('/');
    const std::string_view folder = slash == std::string_view::npos
                                        ? std::string_view(".")
                                        : (slash == 0 ? std::string_view("/") : full.substr(0, slash));
    const std::string_view name = slash == std::string_view::npos ? full : full.substr(slash + 1);
    const int folderLength = static_cast<int>(folder.size());
    const int nameLength = static_cast<int>(name.size());

    PendingWrite write;
    PathBuffer temporary;
    // A hidden name beside the target, made unique by mkostemp.
    if (!CopyPath(write.target, full) || !CopyPath(write.folder, folder) ||
        !FormatPath(temporary, "%.*s/.%.*s.tmp-XXXXXX", folderLength, folder.data(), nameLength, name.data())) {
        spdlog::error("Cannot write {}: the path is too long", path.string());
        return false;
    }
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        spdlog::error("Cannot write {}: cannot create a temporary file: {}", path.string(), ErrnoText(errno));
        return false;
    }
    mode_t mode = kNewFileMode;
    const bool replaceable = ReplacementMode(write.target.data(), mode);
    const bool filled = replaceable && FillTemporary(fd, text, mode);
    if (!filled) {
        const int error = errno;
        ::close(fd);
        spdlog::error("Cannot write {}: {}{}", path.string(), replaceable ? "" : "cannot replace it: ",
                      ErrnoText(error));
        ::unlink(temporary.data());
        return false;
    }
    if (::close(fd) != 0) {
        spdlog::error("Cannot write {}: {}", path.string(), ErrnoText(errno));
        ::unlink(temporary.data());
        return false;
    }
    // In place at once, whole: a reader, or a start after a kill, finds the new text. Making it durable
    // waits for the worker.
    if (::rename(temporary.data(), write.target.data()) != 0) {
        spdlog::error("Cannot write {}: cannot replace it: {}", path.string(), ErrnoText(errno));
        ::unlink(temporary.data());
        return false;
    }
    DurableFlush& flush = DurableFlush::Get();
    if (!flush.Post(write)) {
        flush.Wait();
        CompleteWrite(write);
    }
    return true;
}

void FinishPendingWrites() {
    DurableFlush::Get().Wait();
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    // Non-blocking, so a FIFO in place of a save cannot hang the open; anything but a regular file is
    // refused before a single byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT) spdlog::error("Cannot read {}: {}", path.string(), ErrnoText(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        spdlog::error("Cannot read {}: it is not a regular file", path.string());
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            spdlog::error("Cannot read {}: {}", path.string(), ErrnoText(errno));
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

bool IsRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsTemporaryName(const std::string_view name) {
    // "." + target + ".tmp-" + the six characters mkostemp chose.
    constexpr std::string_view kMarker = ".tmp-";
    constexpr std::size_t kUniqueLength = 6;
    if (name.size() < 1 + 1 + kMarker.size() + kUniqueLength || name.front() != '.') return false;
    const std::size_t marker = name.size() - kUniqueLength - kMarker.size();
    return name.substr(marker, kMarker.size()) == kMarker;
}

int RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        if (error != std::errc::no_such_file_or_directory)
            spdlog::warn("Cannot look for leftover temporary files in {}: {}", folder.string(),
                         error.message());
        return 0;
    }
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::filesystem::path& path = entry.path();
        if (!IsTemporaryName(path.filename().string()) || !entry.is_regular_file(error)) continue;
        if (::unlink(path.c_str()) == 0) {
            ++removed;
        } else {
            spdlog::warn("Cannot remove the leftover temporary file {}: {}", path.string(), ErrnoText(errno));
        }
    }
    if (removed > 0)
        spdlog::info("Removed {} temporary file(s) that an interrupted save left in {}", removed,
                     folder.string());
    return removed;
}

std::filesystem::path QuarantinePath(const std::filesystem::path& path,
                                     const std::chrono::system_clock::time_point when) {
    const std::string base = path.string() + ".corrupt-" + UtcStamp(when);
    std::filesystem::path candidate = base;
    std::error_code error;
    for (int counter = 1; std::filesystem::exists(std::filesystem::symlink_status(candidate, error));
         ++counter) {
        candidate = base + "-" + std::to_string(counter);
    }
    return candidate;
}

std::optional<std::filesystem::path> Quarantine(const std::filesystem::path& path) {
    const std::filesystem::path target = QuarantinePath(path, std::chrono::system_clock::now());
    if (::rename(path.c_str(), target.c_str()) != 0) {
        spdlog::error("Cannot move corrupt file {} aside: {}", path.string(), ErrnoText(errno));
        return std::nullopt;
    }
    SyncFolder(FolderOf(path).c_str());
    spdlog::warn("Moved corrupt file {} aside to {}", path.string(), target.string());
    return target;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool Remove(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0) {
        StorageSync::SaveCompleted();
        return true;
    }
    if (errno == ENOENT) return true;
    spdlog::error("Cannot remove {}: {}", path.string(), ErrnoText(errno));
    return false;
}

}  // namespace engine::AtomicFile
