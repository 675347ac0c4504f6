/*
 * Leads one FileWatcher through a series of scans over an existing folder and one that is still
 * missing. Poll receives the time as a number, so the test never waits. Each scan is compared with
 * the state left by the one before, so the order of the steps matters.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/FileWatcher.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

// Truncates, so the file holds exactly `text` afterwards.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(FileWatcherTest, ReportsWrittenCreatedAndRemovedFilesOncePerScan) {
    const TempFolder temp("file-watcher");
    const std::filesystem::path root = temp.GetPath();
    std::filesystem::create_directories(root / "tables");
    Write(root / "tables" / "a.json", "[]");
    Write(root / "tables" / "b.json", "[]");
    FileWatcher watcher({root / "tables", root / "missing"}, 0.25);
    EXPECT_TRUE(watcher.Poll(0.0).empty()) << "the first scan only takes stock";

    Write(root / "tables" / "a.json", "[{}]");
    Write(root / "tables" / "c.json", "[]");
    EXPECT_TRUE(watcher.Poll(0.1).empty()) << "no scan before the interval passed";
    using Paths = std::vector<std::filesystem::path>;
    // The interval of 0.25 counts from the scan at 0.0. If the refused poll at 0.1 had restarted
    // it, only 0.2 would have passed and nothing would be reported here.
    EXPECT_EQ(watcher.Poll(0.3), (Paths{root / "tables" / "a.json", root / "tables" / "c.json"}));
    EXPECT_TRUE(watcher.Poll(0.6).empty()) << "a change is reported once";

    std::filesystem::remove(root / "tables" / "b.json");
    EXPECT_EQ(watcher.Poll(0.9), (Paths{root / "tables" / "b.json"}));

    // A folder that appears later is watched from then on.
    std::filesystem::create_directories(root / "missing");
    Write(root / "missing" / "d.svg", "<svg/>");
    EXPECT_EQ(watcher.Poll(1.2), (Paths{root / "missing" / "d.svg"}));
}

}  // namespace
}  // namespace engine
