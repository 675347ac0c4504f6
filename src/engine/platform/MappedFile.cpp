/*
 * Opens a file by mapping it, or by reading it into a string where mapping is unavailable or
 * fails. A non-null m_Map decides which of the two Bytes returns and whether Unmap has anything to
 * release. Moving hands the mapping over, so one object at a time owns it.
 */
#include "engine/platform/MappedFile.h"

#include <utility>

#include "engine/platform/AtomicFile.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define BLADESPIN_CAN_MAP 1
#endif

namespace engine {

std::optional<MappedFile> MappedFile::Open(const std::filesystem::path& path) {
    MappedFile file;
#if defined(BLADESPIN_CAN_MAP)
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        struct stat info {};
        void* map = MAP_FAILED;
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
            map = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        close(fd);  // the mapping keeps the file
        if (map != MAP_FAILED) {
            file.m_Map = map;
            file.m_Size = static_cast<std::size_t>(info.st_size);
            return file;
        }
        // mmap refuses a length of 0, so an empty file ends here. After a failed fstat the zeroed
        // info is not S_ISREG, and the plain read is tried.
        if (S_ISREG(info.st_mode) && info.st_size == 0) return std::nullopt;
    }
#endif
    std::optional<std::string> bytes = AtomicFile::ReadText(path);
    if (!bytes || bytes->empty()) return std::nullopt;
    file.m_Copy = std::move(*bytes);
    file.m_Copy.shrink_to_fit();
    return file;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_Map(std::exchange(other.m_Map, nullptr)),
      m_Size(std::exchange(other.m_Size, 0)),
      m_Copy(std::move(other.m_Copy)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Unmap();
        m_Map = std::exchange(other.m_Map, nullptr);
        m_Size = std::exchange(other.m_Size, 0);
        m_Copy = std::move(other.m_Copy);
    }
    return *this;
}

MappedFile::~MappedFile() {
    Unmap();
}

// A view of a mapping survives a move of the object; a view of m_Copy may not, as short strings
// can live inside it.
std::string_view MappedFile::Bytes() const {
    if (m_Map) return {static_cast<const char*>(m_Map), m_Size};
    return m_Copy;
}

void MappedFile::Unmap() {
#if defined(BLADESPIN_CAN_MAP)
    if (m_Map) munmap(m_Map, m_Size);
#endif
    m_Map = nullptr;
    m_Size = 0;
}

}  // namespace engine
