/*
 * Replaces, reads, sets aside and removes whole files with POSIX calls, logging failures and
 * turning them into false or an empty optional. A write fills and syncs a temporary file beside
 * the target, renames it over the target and syncs the folder last; that order is what keeps a
 * half-written file from ever taking the target's name. Quarantine is a rename as well and shares
 * the folder sync. Temporary names have a fixed shape, so a later run can recognise and delete
 * those an interrupted write left behind.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <spdlog/spdlog.h>

#include "engine/platform/StorageSync.h"

namespace engine::AtomicFile {
namespace {

// Mode of a newly created data file; an existing file keeps its own.
constexpr mode_t kNewFileMode = 0644;

std::string ErrnoText(const int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    // A bare name such as "save.json" has an empty parent, and an empty path cannot be opened for
    // the sync, so it becomes ".".
    const std::filesystem::path parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

bool WriteAll(const int fd, std::string_view text) {
    while (!text.empty()) {
        // write may accept fewer bytes than offered, so the loop drops what was taken and offers
        // the rest; a call interrupted by a signal is simply repeated.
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
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        spdlog::warn("Cannot sync folder {}: {}", folder.string(), ErrnoText(errno));
    }
    if (fd >= 0) ::close(fd);
    // Reached even when the sync above failed, because the rename or move has already taken place
    // by then.
    StorageSync::SaveCompleted();
}

mode_t ModeFor(const std::filesystem::path& path) {
    struct stat info {};
    // The mask drops the file-type bits and keeps the permissions with setuid, setgid and sticky,
    // so replacing a file does not reset its mode.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
    return kNewFileMode;
}

// Writes and syncs the open temporary file; on failure errno tells why.
bool FillTemporary(const int fd, const std::string_view text, const mode_t mode) {
    // mkostemp creates the file readable by its owner alone, hence the fchmod, which unlike open
    // ignores the umask. The fsync comes last so that it covers the content, and the chain stops
    // at the first failure with errno still describing it.
    return ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
}

std::string UtcStamp(const std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return std::string(text, length);
}

// A hidden name beside the target, made unique by mkostemp.
std::string TemporaryPattern(const std::filesystem::path& folder, const std::filesystem::path& path) {
    // The leading dot and the ".tmp-" marker are what IsTemporaryName looks for, so the two must
    // change together. The six X's have to end the name, as mkostemp requires.
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp-XXXXXX";
    // The same folder means the same file system, which rename needs in order to replace the
    // target in one step.
    return (folder / name).string();
}

}  // namespace

bool WriteTextAtomic(const std::filesystem::path& path, const std::string_view text) {
    const std::filesystem::path folder = FolderOf(path);
    std::string temporary = TemporaryPattern(folder, path);
    // mkostemp writes the chosen characters over the X's in place, so from here on `temporary`
    // holds the real name that the rename and the unlinks use.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        spdlog::error("Cannot write {}: cannot create a temporary file: {}", path.string(), ErrnoText(errno));
        return false;
    }
    const bool filled = FillTemporary(fd, text, ModeFor(path));
    // Kept now because the close below may overwrite errno.
    const int fillError = errno;
    // Closed on failure too, so the descriptor does not leak. A failing close counts as a failed
    // write, since some file systems report a write error only at that point.
    const bool closed = ::close(fd) == 0;
    if (!filled || !closed) {
        spdlog::error("Cannot write {}: {}", path.string(), ErrnoText(filled ? errno : fillError));
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        spdlog::error("Cannot write {}: cannot replace it: {}", path.string(), ErrnoText(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // Its outcome does not affect the result: the new content already stands under the target's
    // name.
    SyncFolder(folder);
    return true;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    // Non-blocking, so a FIFO in place of a save cannot hang the open; anything but a regular file is
    // refused before a single byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A missing file is an ordinary case, such as a first run, and callers learn of it from
        // the empty result alone.
        if (errno != ENOENT) spdlog::error("Cannot read {}: {}", path.string(), ErrnoText(errno));
        return std::nullopt;
    }
    struct stat info {};
    // Checked on the open descriptor rather than the path, so the file examined is the very one
    // that is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        spdlog::error("Cannot read {}: it is not a regular file", path.string());
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        // Zero bytes means end of file; an empty file therefore yields an empty string, not an
        // empty optional.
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
    // The shortest match has 13 characters, with a one-letter target: in ".a.tmp-abc123" the
    // marker starts at 13 - 6 - 5 = 2. The length test also keeps the subtraction below from
    // wrapping.
    if (name.size() < 1 + 1 + kMarker.size() + kUniqueLength || name.front() != '.') return false;
    const std::size_t marker = name.size() - kUniqueLength - kMarker.size();
    return name.substr(marker, kMarker.size()) == kMarker;
}

int RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        // A folder that does not exist yet has nothing to clean, so only other errors are logged.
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
    // symlink_status does not follow links, so even a dangling link counts as a taken name; the
    // rename in Quarantine would otherwise replace it. Names are tried as base, base-1, base-2
    // until one is free.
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
    // The new name only adds a suffix to the old one, so both lie in the same folder and one sync
    // covers the move.
    SyncFolder(FolderOf(path));
    spdlog::warn("Moved corrupt file {} aside to {}", path.string(), target.string());
    return target;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    // The link itself is examined, so a link whose target is gone still counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool Remove(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0) {
        StorageSync::SaveCompleted();
        return true;
    }
    // An absent file is the state the caller asked for, so it counts as success, without the
    // SaveCompleted call since nothing changed.
    if (errno == ENOENT) return true;
    spdlog::error("Cannot remove {}: {}", path.string(), ErrnoText(errno));
    return false;
}

}  // namespace engine::AtomicFile
