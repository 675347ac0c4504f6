/*
 * Covers where the data folder is placed and which file names it hands out. ResolveRoot gets the
 * override and the environment as arguments, so the precedence is tested without changing the
 * variables of the process. The other tests construct a DataFolder in a scratch folder, which
 * creates the directory, and then ask IsAvailable or PathOf. Failures come back as a false or
 * empty result together with a log message.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/TempFolder.h"
#include "platform_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using platform_test::LogCapture;

TEST(DataFolderRoot, ResolvesInOrderOfPrecedence) {
    struct Case {
        const char* name;
        std::optional<fs::path> dataDir;
        DataFolder::Environment environment;
        // The application name is appended to the XDG and home locations but not to an override:
        // `/xdg` becomes `/xdg/some-app`, while `/srv/saves` stays as given.
        fs::path expected;
    };
    const Case cases[] = {
        {"override wins", fs::path("/srv/saves"), {"/xdg", "/home/p"}, "/srv/saves"},
        {"XDG data home", std::nullopt, {"/xdg", "/home/p"}, "/xdg/some-app"},
        {"home", std::nullopt, {"", "/home/p"}, "/home/p/.local/share/some-app"},
        {"relative XDG is ignored", std::nullopt, {"rel/xdg", "/home/p"}, "/home/p/.local/share/some-app"},
        {"empty override is no override", fs::path(), {"/xdg", "/home/p"}, "/xdg/some-app"},
        {"relative override is made absolute",
         fs::path("saves"),
         {"/xdg", "/home/p"},
         fs::current_path() / "saves"},
    };
    for (const auto& [name, dataDir, environment, expected] : cases) {
        EXPECT_EQ(DataFolder::ResolveRoot(dataDir, environment, "some-app"), expected) << name;
    }
}

TEST(DataFolderRoot, WithoutAnyHomeFallsBackToTheTemporaryFolder) {
    const LogCapture log;
    EXPECT_EQ(DataFolder::ResolveRoot(std::nullopt, {"", ""}, "some-app"),
              fs::temp_directory_path() / "some-app");
    EXPECT_EQ(log.Count(spdlog::level::warn, "Neither XDG_DATA_HOME nor HOME"), 1);
}

TEST(DataFolderCreation, CreatesTheFolderWithItsParents) {
    const TempFolder temp("bladespin-data");
    const DataFolder folder(temp.GetPath() / "xdg" / "bladespin");
    EXPECT_TRUE(folder.IsAvailable());
    EXPECT_TRUE(fs::is_directory(temp.GetPath() / "xdg" / "bladespin"));
    const DataFolder again(temp.GetPath() / "xdg" / "bladespin");
    EXPECT_TRUE(again.IsAvailable()) << "an existing folder is fine";
}

TEST(DataFolderCreation, AFileInTheWayMakesItUnavailableAndIsLogged) {
    const TempFolder temp("bladespin-data");
    // A regular file holds the path, so no directory can be made there. The constructor does not
    // throw; callers learn of the failure from IsAvailable.
    std::ofstream(temp.GetPath() / "bladespin") << "not a folder";
    const LogCapture log;
    const DataFolder folder(temp.GetPath() / "bladespin");
    EXPECT_FALSE(folder.IsAvailable());
    EXPECT_EQ(log.Errors("Cannot create the data folder"), 1);
}

TEST(DataFolderNames, PlainNamesAddressFilesInsideTheFolder) {
    const TempFolder temp("bladespin-data");
    const DataFolder folder(temp.GetPath());
    // Dots within a name are fine: `a..b` and `.hidden` pass, because only the complete names `.`
    // and `..` refer to folders.
    for (const char* name :
         {"UserKnifeConfig", "LevelPrizeConfig", "preferences.db", "a..b", ".hidden", "x y"}) {
        EXPECT_EQ(folder.PathOf(name), temp.GetPath() / name) << name;
    }
}

TEST(DataFolderNames, NamesThatCouldLeaveTheFolderAreRefusedAndLogged) {
    const TempFolder temp("bladespin-data");
    const DataFolder folder(temp.GetPath());
    // The length 9 keeps the embedded zero byte: four characters, the zero, then four more.
    // Without it the string would stop at `name`, which is a valid name. Backslashes are refused
    // even though Linux allows them in file names.
    const std::string refused[] = {"",           ".",           "..",
                                   "../escape",  "/etc/passwd", "sub/file",
                                   "..\\escape", "a\\b",        std::string("name\0.txt", 9)};
    for (const auto& name : refused) {
        // A new capture for each name, so every refusal has to log its own single message.
        const LogCapture log;
        EXPECT_EQ(folder.PathOf(name), std::nullopt) << name;
        EXPECT_EQ(log.Errors("Refused data file name"), 1) << name;
    }
}

}  // namespace
}  // namespace engine
