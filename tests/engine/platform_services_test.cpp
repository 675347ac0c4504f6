/*
 * Checks how long the two ready-made service sets keep their data: the test set has a folder of
 * its own that goes when the set does, while the default set works in the folder it is given and
 * leaves the preferences there for the next set. Both tests build a set in an inner scope and look
 * at the disk once it has ended.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(PlatformServices, TheTestSetOwnsAFreshFolderAndRemovesIt) {
    fs::path root;
    {
        PlatformServices services = PlatformServices::CreateForTests();
        root = services.dataFolder.GetRoot();
        EXPECT_TRUE(services.dataFolder.IsAvailable());
        EXPECT_TRUE(fs::is_empty(root));
        ASSERT_TRUE(services.preferences && services.haptics && services.reachability && services.urlOpener);
        EXPECT_TRUE(services.reachability->IsReachable());
        EXPECT_FALSE(services.version.GetText().empty());

        // The folder now belongs to moved; the moved-from set lives on to the end of the scope and
        // must not remove it early.
        const PlatformServices moved = std::move(services);
        EXPECT_TRUE(fs::is_directory(root)) << "moving the set keeps the folder";
    }
    EXPECT_FALSE(fs::exists(root));
}

TEST(PlatformServices, TheDefaultSetKeepsPreferencesInTheDataFolder) {
    const TempFolder temp("bladespin-services");
    const DataFolder folder(temp.GetPath() / "data");
    {
        const PlatformServices services = PlatformServices::CreateDefault(folder);
        EXPECT_EQ(services.dataFolder.GetRoot(), folder.GetRoot());
        services.preferences->SetInt("Coin", 12);
    }
    EXPECT_TRUE(AtomicFile::Exists(folder.GetRoot() / "preferences.db"));
    const PlatformServices again = PlatformServices::CreateDefault(folder);
    EXPECT_EQ(again.preferences->GetInt("Coin", 0), 12);
}

}  // namespace
}  // namespace engine
