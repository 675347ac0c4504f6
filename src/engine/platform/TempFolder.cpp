/*
 * Creates a folder with mkdtemp and owns it: the destructor and move assignment delete it, and an
 * empty m_Path marks an object that owns nothing.
 */
#include "engine/platform/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace engine {

TempFolder::TempFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::filesystem::filesystem_error("cannot create a temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    m_Path = pattern;
}

TempFolder::~TempFolder() {
    RemoveNow();
}

// Emptying the source keeps its destructor from deleting the folder.
TempFolder::TempFolder(TempFolder&& other) noexcept : m_Path(std::exchange(other.m_Path, {})) {}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
    if (this != &other) {
        RemoveNow();
        m_Path = std::exchange(other.m_Path, {});
    }
    return *this;
}

void TempFolder::RemoveNow() noexcept {
    if (m_Path.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(m_Path, error);
    m_Path.clear();
}

}  // namespace engine
