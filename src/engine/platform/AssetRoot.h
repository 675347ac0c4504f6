#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the content that ships with the application lives, found from the executable's own folder so
// the program runs the same from a build tree and from any install prefix.
class AssetRoot {
public:
    // <executableDir>/assets when that folder exists (a build tree), else
    // <executableDir>/../share/<installFolder> when that exists (an installed prefix: bin/ beside
    // share/), else <executableDir>/assets, so a missing asset is reported under the build-tree path.
    static std::filesystem::path Find(const std::filesystem::path& executableDir,
                                      std::string_view installFolder);

    // Find() from the folder of the running executable (symbolic links resolved), or from the current
    // folder when the platform cannot tell.
    static std::filesystem::path ForThisProgram(std::string_view installFolder);
};

}  // namespace engine
