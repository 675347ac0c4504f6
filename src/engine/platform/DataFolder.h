#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The application's persistent data folder: where the preferences database, the saved tables and the
// analytics log live. Data files are addressed by plain names that must stay inside the folder.
class DataFolder {
public:
    // The inputs of the default location, read from the process environment by FromProcess().
    struct Environment {
        std::string xdgDataHome;
        std::string home;

        static Environment FromProcess();
    };

    // The `--data-dir` override when given (made absolute), else $XDG_DATA_HOME/<applicationFolder> when
    // that is an absolute path, else $HOME/.local/share/<applicationFolder>, else that folder under the
    // system's temporary folder (logged, since it will not outlive a reboot).
    static std::filesystem::path ResolveRoot(const std::optional<std::filesystem::path>& dataDirOverride,
                                             const Environment& environment,
                                             std::string_view applicationFolder);

    // Resolves the folder from the process environment and creates it.
    static DataFolder Open(const std::optional<std::filesystem::path>& dataDirOverride,
                           std::string_view applicationFolder);

    // Creates the folder (and its parents) when missing. When that fails the error is logged and the
    // folder reports unavailable; writes into it will then fail and be logged, and the game runs on.
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& GetRoot() const { return m_Root; }
    bool IsAvailable() const { return m_Available; }

    // root / name for an acceptable name; nothing (logged) for a name that is empty, ".", "..", absolute,
    // or contains a path separator or a NUL character, since it would address a file outside the folder.
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    static bool IsValidName(std::string_view name);

private:
    std::filesystem::path m_Root;
    bool m_Available = false;
};

}  // namespace engine
