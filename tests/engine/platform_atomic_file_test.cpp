/*
 * Exercises whole-file writes, reads, removal and quarantine on a real filesystem. The fixture
 * gives each test its own folder and one target path; a test then sets up a state or an obstacle,
 * calls AtomicFile, and compares the result with the content, the folder listing and the captured
 * log. A LogCapture has to exist before the call whose messages it counts. The tests that alter
 * folder modes, signal handling or process limits put them back before they read the old file
 * again.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/TempFolder.h"
#include "platform_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using platform_test::LogCapture;

class AtomicFileTest : public ::testing::Test {
protected:
    // Mode 0755 lets accounts other than the owner list and enter the folder, whatever mode it was
    // created with.
    void SetUp() override { ASSERT_EQ(::chmod(folder.GetPath().c_str(), 0755), 0); }

    // Everything in the folder, to see that no temporary file is left behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.GetPath())) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order, so the names are sorted to be comparable with
        // fixed lists. The order is by byte: a leading dot comes before capitals, and capitals
        // before small letters.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder{"bladespin-atomic"};
    // Built from `folder`, so it must stay declared after it: members are initialised in
    // declaration order.
    fs::path file = folder.GetPath() / "UserKnifeConfig";
};

TEST_F(AtomicFileTest, WritesReplaceTheWholeContent) {
    // The 100000 bytes followed by the three of `[1]` would expose a write that does not shorten
    // the file. The empty text must read back as an empty string, which differs from the nullopt
    // of a missing file.
    const std::string contents[] = {"[{\"KnifeId\":3002,\"Level\":1},{\"KnifeId\":3009,\"Level\":4}]", "[]",
                                    "", std::string(100000, 'k'), "[1]"};
    for (const auto& content : contents) {
        ASSERT_TRUE(AtomicFile::WriteTextAtomic(file, content));
        EXPECT_EQ(AtomicFile::ReadText(file), content) << "no trailing bytes of an older, longer text";
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"UserKnifeConfig"});
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissions) {
    ASSERT_TRUE(AtomicFile::WriteTextAtomic(file, "[]"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));
    // 0600 differs from the 0644 a new file gets, so the second write passes only if it takes over
    // the mode of the file it replaces.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_TRUE(AtomicFile::WriteTextAtomic(file, "[1]"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
}

TEST_F(AtomicFileTest, WritingIntoAMissingFolderFails) {
    const LogCapture log;
    EXPECT_FALSE(AtomicFile::WriteTextAtomic(folder.GetPath() / "missing" / "UserKnifeConfig", "[]"));
    EXPECT_EQ(log.Errors("Cannot write"), 1);
    // An empty listing also shows that the write did not create the missing parent folder.
    EXPECT_TRUE(Entries().empty());
}

TEST_F(AtomicFileTest, AFailedReplaceKeepsWhatWasThere) {
    // A folder where the file should be: the text is written out and then cannot be renamed over it.
    ASSERT_TRUE(fs::create_directory(file));
    // rename() refuses to put a file over a folder. The file inside shows that the folder was
    // neither emptied nor swapped for a new one.
    ASSERT_TRUE(AtomicFile::WriteTextAtomic(file / "inside", "kept"));
    const LogCapture log;
    EXPECT_FALSE(AtomicFile::WriteTextAtomic(file, "[]"));
    EXPECT_EQ(log.Errors("Cannot write"), 1);
    EXPECT_EQ(AtomicFile::ReadText(file / "inside"), "kept");
    EXPECT_EQ(Entries(), std::vector<std::string>{"UserKnifeConfig"}) << "the temporary file is removed";
}

// The disk fills up halfway through the write: the file-size limit makes write() fail the same way.
TEST_F(AtomicFileTest, AWriteThatRunsOutOfSpaceKeepsTheOldFile) {
    ASSERT_TRUE(AtomicFile::WriteTextAtomic(file, "[old]"));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, write() returns an error that the code under test can handle.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the saved value can be set again without privileges. The
    // 64 KiB text is sixteen times the 4096 bytes allowed, so it cannot be written in full.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Declared outside the block so that the result can be checked after the limit and the signal
    // handler are restored; both apply to the whole process.
    bool written = true;
    {
        const LogCapture log;
        written = AtomicFile::WriteTextAtomic(file, std::string(64 * 1024, 'n'));
        EXPECT_EQ(log.Errors("Cannot write"), 1);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(AtomicFile::ReadText(file), "[old]");
    EXPECT_EQ(Entries(), std::vector<std::string>{"UserKnifeConfig"});
}

TEST_F(AtomicFileTest, WritingIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    ASSERT_TRUE(AtomicFile::WriteTextAtomic(file, "[old]"));
    // The file itself is writable by everyone, so the refusal has to come from the folder:
    // replacing a file by rename needs write permission on the folder, which 0555 takes away. Root
    // is not held back by these bits, hence the unprivileged run.
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.GetPath().c_str(), 0555), 0);
    const fs::path target = file;
    const bool refused =
        platform_test::RunUnprivileged([&] { return !AtomicFile::WriteTextAtomic(target, "[new]"); });
    ::chmod(folder.GetPath().c_str(), 0755);
    EXPECT_TRUE(refused);
    EXPECT_EQ(AtomicFile::ReadText(file), "[old]");
    EXPECT_EQ(Entries(), std::vector<std::string>{"UserKnifeConfig"});
}

TEST_F(AtomicFileTest, ReadingAMissingFileGivesNothingAndLogsNothing) {
    const LogCapture log;
    EXPECT_EQ(AtomicFile::ReadText(file), std::nullopt);
    EXPECT_EQ(log.Errors(), 0) << "the game's file layer says \"File not found!\" itself";
}

TEST_F(AtomicFileTest, ReadingSomethingUnreadableGivesNothingAndSaysWhy) {
    // Something exists under the name but has no text to read. Unlike a missing file, that is
    // logged as an error.
    ASSERT_TRUE(fs::create_directory(file));
    const LogCapture log;
    EXPECT_EQ(AtomicFile::ReadText(file), std::nullopt);
    EXPECT_EQ(log.Errors("Cannot read"), 1);
}

TEST_F(AtomicFileTest, OnlyRegularFilesAreReadAndAFifoNeverBlocks) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);  // no writer: a blocking open would hang here
    const LogCapture log;
    EXPECT_EQ(AtomicFile::ReadText(file), std::nullopt);
    EXPECT_FALSE(AtomicFile::IsRegularFile(file));
    EXPECT_EQ(AtomicFile::ReadText(folder.GetPath()), std::nullopt) << "a folder";
    EXPECT_EQ(AtomicFile::ReadText("/dev/zero"), std::nullopt) << "a device";
    // One message for each of the three ReadText calls, which leaves none for the IsRegularFile
    // query.
    EXPECT_EQ(log.Errors("not a regular file"), 3);
}

TEST_F(AtomicFileTest, LeftoverTemporariesAreSweptAndNothingElse) {
    ASSERT_TRUE(AtomicFile::WriteTextAtomic(file, "[]"));
    for (const char* name : {".UserKnifeConfig.tmp-Ab12Cd", ".LevelPrizeConfig.tmp-zzzzzz"})
        std::ofstream(folder.GetPath() / name) << "torn";
    // Each of these names misses part of the pattern of dot, file name, `.tmp-` and six
    // characters: the first has no leading dot, `short` has only five characters, the third has no
    // file name before `.tmp-`, and the last has no such ending.
    for (const char* name :
         {"notes.tmp-Ab12Cd", ".UserKnifeConfig.tmp-short", ".tmp-Ab12Cd", "preferences.db"})
        std::ofstream(folder.GetPath() / name) << "kept";
    // The name fits the pattern, but it belongs to a folder, so the sweep leaves it and counts 2
    // instead of 3.
    fs::create_directory(folder.GetPath() / ".Folder.tmp-Ab12Cd");
    EXPECT_TRUE(AtomicFile::IsTemporaryName(".UserKnifeConfig.tmp-Ab12Cd"));
    EXPECT_EQ(AtomicFile::RemoveLeftoverTemporaries(folder.GetPath()), 2);
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{".Folder.tmp-Ab12Cd", ".UserKnifeConfig.tmp-short", ".tmp-Ab12Cd",
                                        "UserKnifeConfig", "notes.tmp-Ab12Cd", "preferences.db"}));
    EXPECT_EQ(AtomicFile::RemoveLeftoverTemporaries(folder.GetPath() / "missing"), 0);
}

TEST_F(AtomicFileTest, ExistsAndRemove) {
    EXPECT_FALSE(AtomicFile::Exists(file));
    EXPECT_TRUE(AtomicFile::Remove(file)) << "nothing there counts as removed";
    ASSERT_TRUE(AtomicFile::WriteTextAtomic(file, "[]"));
    EXPECT_TRUE(AtomicFile::Exists(file));
    EXPECT_TRUE(AtomicFile::Remove(file));
    EXPECT_FALSE(AtomicFile::Exists(file));
}

TEST_F(AtomicFileTest, QuarantineNamesCarryTheUtcTimeAndACounterWhenTaken) {
    // 2024-03-05 06:07:08 UTC
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1709618828));
    const std::string base = file.string() + ".corrupt-20240305T060708";
    // Each ofstream below occupies the name just returned, so for the same time the answers go
    // from the plain name to `-1` and then `-2`.
    EXPECT_EQ(AtomicFile::QuarantinePath(file, when), fs::path(base));
    std::ofstream(base) << "first";
    EXPECT_EQ(AtomicFile::QuarantinePath(file, when), fs::path(base + "-1"));
    std::ofstream(base + "-1") << "second";
    EXPECT_EQ(AtomicFile::QuarantinePath(file, when), fs::path(base + "-2"));
}

TEST_F(AtomicFileTest, QuarantineMovesTheFileAsideWithItsContent) {
    ASSERT_TRUE(AtomicFile::WriteTextAtomic(file, "[{\"KnifeId\":3002"));
    const LogCapture log;
    const auto first = AtomicFile::Quarantine(file);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(AtomicFile::Exists(file));
    EXPECT_EQ(AtomicFile::ReadText(*first), "[{\"KnifeId\":3002");
    // rfind with position 0 matches only at the start, which makes this a prefix test. The rest of
    // the name depends on the clock and is left unchecked.
    EXPECT_EQ(first->filename().string().rfind("UserKnifeConfig.corrupt-", 0), 0u);
    EXPECT_EQ(log.Count(spdlog::level::warn, "Moved corrupt file"), 1);

    // A second corrupt copy within the same second does not overwrite the first one.
    ASSERT_TRUE(AtomicFile::WriteTextAtomic(file, "again"));
    // If the clock moves on to the next second between the calls, the time stamps differ instead
    // of the counter, so the test compares only the two paths and their contents.
    const auto second = AtomicFile::Quarantine(file);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*first, *second);
    EXPECT_EQ(AtomicFile::ReadText(*first), "[{\"KnifeId\":3002");
    EXPECT_EQ(AtomicFile::ReadText(*second), "again");
}

TEST_F(AtomicFileTest, QuarantiningAMissingFileGivesNothing) {
    const LogCapture log;
    EXPECT_EQ(AtomicFile::Quarantine(file), std::nullopt);
    // A missing file is an error here, whereas ReadText passes over it silently.
    EXPECT_EQ(log.Errors("Cannot move"), 1);
}

}  // namespace
}  // namespace engine
