/*
 * Checks which asset folder AssetRoot::Find picks when it is asked from `bin`: `assets` inside
 * that folder first, then `share/<application>` beside it, and the first of the two again when
 * neither exists. The folders are really created under a TempFolder, and the results are compared
 * as full paths.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/AssetRoot.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each case lays out folders under a scratch prefix and looks from <prefix>/bin.
TEST(AssetRoot, PrefersTheBuildTreeThenTheInstalledShareFolder) {
    struct Case {
        const char* name;
        std::vector<const char*> folders;
        const char* expected;  // relative to the prefix
    };
    const Case cases[] = {
        {"build tree", {"bin/assets"}, "bin/assets"},
        {"installed prefix", {"bin", "share/some-app"}, "share/some-app"},
        {"build tree wins over an install beside it", {"bin/assets", "share/some-app"}, "bin/assets"},
        {"another application's share folder is not ours", {"bin", "share/other-app"}, "bin/assets"},
        {"nothing found names the build-tree path", {"bin"}, "bin/assets"},
    };
    for (const Case& c : cases) {
        const TempFolder prefix("asset-root");
        // Parents are created too, so a row with only `bin/assets` also has `bin`. The prefix is
        // new for each row.
        for (const char* folder : c.folders) fs::create_directories(prefix.GetPath() / folder);
        EXPECT_EQ(AssetRoot::Find(prefix.GetPath() / "bin", "some-app"), prefix.GetPath() / c.expected)
            << c.name;
    }
}

TEST(AssetRoot, AFileNamedLikeTheFolderDoesNotCount) {
    const TempFolder prefix("asset-root");
    fs::create_directories(prefix.GetPath() / "bin");
    // With the share folder present, an existence check that took the file `bin/assets` for a
    // folder would return the wrong candidate.
    fs::create_directories(prefix.GetPath() / "share/some-app");
    { std::ofstream(prefix.GetPath() / "bin/assets") << "not a folder"; }
    EXPECT_EQ(AssetRoot::Find(prefix.GetPath() / "bin", "some-app"), prefix.GetPath() / "share/some-app");
}

}  // namespace
}  // namespace engine
