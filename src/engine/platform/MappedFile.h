#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A file's bytes, read-only, for as long as the object lives. Mapped where the system can: its pages are
// read from the file as they are first touched and are the page cache's, so only the parts in use are
// resident and nothing is copied into the heap (a font face's glyphs for a few hundred characters are a
// small part of its file). Read into memory elsewhere (the browser build).
class MappedFile {
public:
    // Nothing when the file is missing, empty, not a regular file or cannot be read.
    static std::optional<MappedFile> Open(const std::filesystem::path& path);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::string_view Bytes() const;
    // False when the bytes were read into memory instead.
    bool Mapped() const { return m_Map != nullptr; }

private:
    MappedFile() = default;
    void Unmap();

    void* m_Map = nullptr;
    std::size_t m_Size = 0;
    std::string m_Copy;
};

}  // namespace engine
