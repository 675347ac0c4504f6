/*
 * Chooses the data folder, creates it and turns plain file names into paths inside it. Open reads
 * the environment, lets ResolveRoot pick the root and passes that to the constructor, which
 * creates the folder and remembers whether it is there. ResolveRoot takes the environment as an
 * argument, so its choice can be tried with any values. PathOf checks each name before joining it
 * to the root.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include <spdlog/spdlog.h>

namespace engine {
namespace {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool MakeFolder(const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::create_directories(root, error);
    // The folder's presence decides, not the error code, so one that already existed counts as
    // success. The code can be clear on failure, which is why the message below has a fallback.
    if (std::filesystem::is_directory(root)) return true;
    spdlog::error("Cannot create the data folder {}: {}", root.string(),
                  error ? error.message() : std::string("a file of that name is in the way"));
    return false;
}

}  // namespace

DataFolder::Environment DataFolder::Environment::FromProcess() {
    return Environment{EnvironmentValue("XDG_DATA_HOME"), EnvironmentValue("HOME")};
}

std::filesystem::path DataFolder::ResolveRoot(const std::optional<std::filesystem::path>& dataDirOverride,
                                              const Environment& environment,
                                              const std::string_view applicationFolder) {
    // An empty override counts as none and falls through to the environment.
    if (dataDirOverride && !dataDirOverride->empty()) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(*dataDirOverride, error);
        // The path is used as given when it cannot be made absolute.
        return error ? *dataDirOverride : absolute;
    }
    // Relative values of XDG_DATA_HOME are invalid by the XDG rules and are ignored.
    const std::filesystem::path xdg = environment.xdgDataHome;
    // An unset variable arrives as an empty string, and an empty path is not absolute, so unset
    // and relative values take the same way on.
    if (xdg.is_absolute()) return xdg / applicationFolder;
    if (!environment.home.empty())
        return std::filesystem::path(environment.home) / ".local/share" / applicationFolder;
    std::error_code error;
    const std::filesystem::path fallback = std::filesystem::temp_directory_path(error) / applicationFolder;
    spdlog::warn("Neither XDG_DATA_HOME nor HOME is set; keeping data in {}", fallback.string());
    return fallback;
}

DataFolder DataFolder::Open(const std::optional<std::filesystem::path>& dataDirOverride,
                            const std::string_view applicationFolder) {
    return DataFolder(ResolveRoot(dataDirOverride, Environment::FromProcess(), applicationFolder));
}

DataFolder::DataFolder(std::filesystem::path root)
    : m_Root(std::move(root)), m_Available(MakeFolder(m_Root)) {}

bool DataFolder::IsValidName(const std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length of 3 keeps the NUL in the set; without it the view would end before that
    // character.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> DataFolder::PathOf(const std::string_view name) const {
    if (!IsValidName(name)) {
        spdlog::error("Refused data file name \"{}\": it must be a plain name inside the data folder", name);
        return std::nullopt;
    }
    return m_Root / name;
}

}  // namespace engine
