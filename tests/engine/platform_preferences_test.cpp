/*
 * Pins down how the preference stores behave. The typed suite runs each contract test against the
 * in-memory store and the SQLite one through IPreferences. The fixture after it works on the
 * database file: a test writes through one store, ends it by leaving a scope or by killing its
 * process, alters the file or its folder, then opens another store on the same path. IsPersistent,
 * WasRestored and the captured log tell which way that opening went.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/platform/TempFolder.h"
#include "platform_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using platform_test::LogCapture;

// With a start position of 0, rfind can match only at the very beginning, which makes it a prefix
// test. Subfolders are not descended into, and a missing folder throws.
int CountEntriesStartingWith(const fs::path& folder, const std::string& prefix) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

// --- The contract both stores keep -------------------------------------------------------------------

template <typename Store>
struct StoreMaker;

template <>
struct StoreMaker<MemoryPreferences> {
    std::unique_ptr<IPreferences> Make() { return std::make_unique<MemoryPreferences>(); }
};

template <>
struct StoreMaker<SqlitePreferences> {
    TempFolder folder{"bladespin-prefs"};
    std::unique_ptr<IPreferences> Make() {
        return std::make_unique<SqlitePreferences>(folder.GetPath() / SqlitePreferences::kFileName);
    }
};

template <typename Store>
class PreferencesContract : public ::testing::Test {
protected:
    // Declaration order matters: the maker is initialised first because the store is made from it,
    // and destroyed last, so the SQLite file is closed before the maker's folder object goes.
    StoreMaker<Store> maker;
    std::unique_ptr<IPreferences> store = maker.Make();
};

using Stores = ::testing::Types<MemoryPreferences, SqlitePreferences>;
TYPED_TEST_SUITE(PreferencesContract, Stores);

TYPED_TEST(PreferencesContract, MissingKeysReadAsTheDefaultAndAreNotCreated) {
    EXPECT_EQ(this->store->GetInt("CurrentKnifeId", 3002), 3002);
    EXPECT_EQ(this->store->GetString("BundleVersion", "none"), "none");
    EXPECT_FALSE(this->store->HasKey("CurrentKnifeId"));
    EXPECT_FALSE(this->store->HasKey("BundleVersion"));
}

TYPED_TEST(PreferencesContract, ValuesRoundTrip) {
    struct IntCase {
        const char* key;
        std::int32_t value;
    };
    const IntCase ints[] = {{"Coin", 5000},
                            {"SoundState", -1},
                            {"Zero", 0},
                            {"Max", std::numeric_limits<std::int32_t>::max()},
                            {"Min", std::numeric_limits<std::int32_t>::min()}};
    for (const auto& [key, value] : ints) this->store->SetInt(key, value);
    // 7 is none of the stored values, so a key that was lost cannot pass by returning the default.
    for (const auto& [key, value] : ints) EXPECT_EQ(this->store->GetInt(key, 7), value) << key;

    // The explicit length keeps the embedded NUL and what follows it: 3 + 1 + 6 = 10 bytes. A
    // store that measured texts with strlen would give back only "nul". The empty text has to
    // return as empty and not as "default", so stored but empty differs from missing.
    const std::string texts[] = {"0.1.0", "", "ünïcødé ✓", std::string("nul\0inside", 10),
                                 std::string(10000, 'x')};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        this->store->SetString("text" + std::to_string(i), texts[i]);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(this->store->GetString("text" + std::to_string(i), "default"), texts[i]) << i;
    }
}

TYPED_TEST(PreferencesContract, OverwriteReplacesTheValue) {
    this->store->SetInt("Coin", 10);
    this->store->SetInt("Coin", 20);
    EXPECT_EQ(this->store->GetInt("Coin", 0), 20);
}

// A key is one slot, not one slot per type: setting either kind drops the other, and a read of the
// wrong kind gives the caller's default as if the key were missing.
TYPED_TEST(PreferencesContract, AKeyHoldsOneValueOfEitherKind) {
    this->store->SetInt("Shared", 42);
    this->store->SetString("Shared", "text now");
    EXPECT_EQ(this->store->GetString("Shared", "d"), "text now");
    EXPECT_EQ(this->store->GetInt("Shared", -5), -5) << "a text is not read as an integer";

    this->store->SetInt("Shared", 43);
    EXPECT_EQ(this->store->GetInt("Shared", 0), 43);
    EXPECT_EQ(this->store->GetString("Shared", "d"), "d");
    EXPECT_TRUE(this->store->HasKey("Shared"));
}

// Case, a trailing space and the empty key make four distinct keys; a store that folded, trimmed
// or rejected them would overwrite or lose one.
TYPED_TEST(PreferencesContract, KeysAreExactBytes) {
    this->store->SetInt("Coin", 1);
    this->store->SetInt("coin", 2);
    this->store->SetInt("", 3);
    this->store->SetInt("Coin ", 4);
    EXPECT_EQ(this->store->GetInt("Coin", 0), 1);
    EXPECT_EQ(this->store->GetInt("coin", 0), 2);
    EXPECT_EQ(this->store->GetInt("", 0), 3);
    EXPECT_EQ(this->store->GetInt("Coin ", 0), 4);
}

TYPED_TEST(PreferencesContract, HostileKeysAndValuesAreStoredVerbatim) {
    const std::string keys[] = {"a'b\"c;d", "x'); DROP TABLE prefs;--", "%_*?", "key\nwith\nlines"};
    const std::string value = "x'); DROP TABLE prefs;--";
    for (const auto& key : keys) this->store->SetString(key, value + key);
    this->store->SetInt("Coin", 9);
    for (const auto& key : keys) {
        EXPECT_TRUE(this->store->HasKey(key)) << key;
        EXPECT_EQ(this->store->GetString(key, ""), value + key) << key;
    }
    EXPECT_EQ(this->store->GetInt("Coin", 0), 9) << "the other rows survive";
    // In a LIKE comparison "%" would match every key; lookup has to be by equality, so it is
    // absent.
    EXPECT_FALSE(this->store->HasKey("%")) << "no pattern matching on keys";
}

TYPED_TEST(PreferencesContract, DeleteKeyRemovesOnlyThatKey) {
    this->store->SetInt("Coin", 5);
    this->store->SetString("BundleVersion", "1");
    this->store->DeleteKey("Coin");
    this->store->DeleteKey("NeverSet");
    EXPECT_FALSE(this->store->HasKey("Coin"));
    EXPECT_EQ(this->store->GetInt("Coin", -1), -1);
    EXPECT_EQ(this->store->GetString("BundleVersion", ""), "1");
}

TYPED_TEST(PreferencesContract, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    this->store->SetInt("Coin", 5);
    this->store->SetString("BundleVersion", "1");
    this->store->DeleteAll();
    EXPECT_FALSE(this->store->HasKey("Coin"));
    EXPECT_FALSE(this->store->HasKey("BundleVersion"));
    this->store->SetInt("Coin", 6);
    EXPECT_EQ(this->store->GetInt("Coin", 0), 6);
}

// --- The SQLite store on disk -------------------------------------------------------------------------

class SqlitePreferencesFile : public ::testing::Test {
protected:
    TempFolder folder{"bladespin-prefs"};
    fs::path path = folder.GetPath() / SqlitePreferences::kFileName;
};

TEST_F(SqlitePreferencesFile, ValuesSurviveReopening) {
    {
        // Leaving the inner scope destroys this store, so the file is closed before it is opened
        // again and nothing read below can come from the first object.
        SqlitePreferences store(path);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("CurrentLevel", 12);
        store.SetString("BundleVersion", "0.1.0");
        store.SetString("x'); DROP TABLE prefs;--", "a;b'c");
        store.SetInt("Deleted", 1);
        store.DeleteKey("Deleted");
    }
    SqlitePreferences reopened(path);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("CurrentLevel", 1), 12);
    EXPECT_EQ(reopened.GetString("BundleVersion", ""), "0.1.0");
    EXPECT_EQ(reopened.GetString("x'); DROP TABLE prefs;--", ""), "a;b'c");
    EXPECT_FALSE(reopened.HasKey("Deleted"));
}

TEST_F(SqlitePreferencesFile, OpenInUsesTheDataFolder) {
    const DataFolder dataFolder(folder.GetPath() / "data");
    const auto store = SqlitePreferences::OpenIn(dataFolder);
    store->SetInt("Coin", 1);
    EXPECT_EQ(store->GetPath(), folder.GetPath() / "data" / "preferences.db");
    EXPECT_TRUE(AtomicFile::Exists(store->GetPath()));
}

// Writes in a child process that is then killed: no destructor, no close, no checkpoint.
bool WriteThenGetKilled(const fs::path& path) {
    // The caller must have no store open on the path here, since an SQLite connection must not be
    // carried across a fork. The child ends inside this branch and never returns to the test
    // runner.
    const pid_t child = ::fork();
    if (child == 0) {
        SqlitePreferences store(path);
        store.SetInt("Coin", 777);
        store.SetString("BundleVersion", "killed");
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    // True only if the child ended by a signal. A failed fork gives -1 and skips the wait, and a
    // child that left through _exit does not count, so the caller's ASSERT stops the test.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

// SIGKILL leaves the system's file cache alone, so this covers the loss of the process, not a
// power failure.
TEST_F(SqlitePreferencesFile, AWriteSurvivesTheProcessBeingKilled) {
    ASSERT_TRUE(WriteThenGetKilled(path));
    SqlitePreferences reopened(path);
    EXPECT_EQ(reopened.GetInt("Coin", 0), 777);
    EXPECT_EQ(reopened.GetString("BundleVersion", ""), "killed");
}

TEST_F(SqlitePreferencesFile, UsesWriteAheadLogging) {
    SqlitePreferences store(path);
    store.SetInt("Coin", 1);
    // SQLite normally removes the "-wal" file when the last connection closes, so the check has to
    // run while the store is still alive.
    EXPECT_TRUE(AtomicFile::Exists(path.string() + "-wal"));
}

TEST_F(SqlitePreferencesFile, CorruptFilesAreMovedAsideAndAFreshStoreWorks) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The first text lacks SQLite's header string altogether. The second has all 16 bytes of it,
    // the NUL included, followed by 4096 bytes of 0xFF, so it passes a look at the header string
    // and fails on what comes after.
    const Case cases[] = {
        {"garbage", "this is not a database, just text that a crash or a careless copy left here"},
        {"damaged header", std::string("SQLite format 3\0", 16) + std::string(4096, '\xFF')},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        const TempFolder caseFolder("bladespin-prefs");
        const fs::path casePath = caseFolder.GetPath() / SqlitePreferences::kFileName;
        std::ofstream(casePath, std::ios::binary) << content;

        const LogCapture log;
        SqlitePreferences store(casePath);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(log.Errors("corrupt"), 1);
        EXPECT_EQ(CountEntriesStartingWith(caseFolder.GetPath(), "preferences.db.corrupt-"), 1);

        store.SetInt("Coin", 3);
        EXPECT_EQ(store.GetInt("Coin", 0), 3);
        const std::string aside = (caseFolder.GetPath() / "preferences.db.corrupt-").string();
        for (const auto& entry : fs::directory_iterator(caseFolder.GetPath())) {
            // Matching by prefix picks out the file set aside and passes over the new database and
            // its companions. Its content has to equal the original byte for byte.
            if (entry.path().string().rfind(aside, 0) == 0) {
                EXPECT_EQ(AtomicFile::ReadText(entry.path()), content) << "kept as it was, for a look later";
            }
        }
    }
}

// WasRestored is false for a missing file and for one read normally, and true when a file was
// there but held no usable profile. The empty file belongs to the second kind even though SQLite
// itself accepts a file of zero bytes as a new database.
TEST_F(SqlitePreferencesFile, AStoreThatIsNewIsNotRestoredButADamagedOrEmptyOneIs) {
    {
        SqlitePreferences fresh(path);
        EXPECT_FALSE(fresh.WasRestored()) << "no file: a new store";
        fresh.SetInt("Coin", 1);
    }
    EXPECT_FALSE(SqlitePreferences(path).WasRestored()) << "read as it was";
    const TempFolder emptyFolder("bladespin-prefs");
    const fs::path empty = emptyFolder.GetPath() / SqlitePreferences::kFileName;
    std::ofstream(empty, std::ios::binary).flush();
    EXPECT_TRUE(SqlitePreferences(empty).WasRestored()) << "an empty file is a profile that was lost";
    const TempFolder garbageFolder("bladespin-prefs");
    const fs::path garbage = garbageFolder.GetPath() / SqlitePreferences::kFileName;
    std::ofstream(garbage, std::ios::binary) << "not a database";
    EXPECT_TRUE(SqlitePreferences(garbage).WasRestored());
}

// A database with a damaged page still yields the rows of its other pages; they are carried over.
TEST_F(SqlitePreferencesFile, ADamagedDatabaseGivesUpWhatItStillHolds) {
    constexpr int kKeys = 3000;
    {
        SqlitePreferences store(path);
        for (int i = 0; i < kKeys; ++i) store.SetInt("key" + std::to_string(i), i);
    }
    // Were the rows still in the log, SQLite would read a good copy of the page from there and the
    // damage done below might have no effect.
    ASSERT_FALSE(fs::exists(path.string() + "-wal") && fs::file_size(path.string() + "-wal") > 0)
        << "the rows are in the main file";
    {
        constexpr std::streamoff kPage = 4096;
        // Opening with in and out together keeps the existing content; out alone would empty the
        // file.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // The divisions run before the multiplication and round the middle of the file down to the
        // start of a page: 100000 bytes give 50000, then 12 whole pages, so the write begins at
        // 49152.
        file.seekp(static_cast<std::streamoff>(fs::file_size(path)) / 2 / kPage * kPage);
        file << std::string(static_cast<std::size_t>(kPage), '\xFF');
    }
    const LogCapture log;
    SqlitePreferences store(path);
    EXPECT_TRUE(store.WasRestored());
    int kept = 0;
    // The default of -1 is stored under no key, so a row counts only if it returns its own number;
    // lost and garbled rows are left out.
    for (int i = 0; i < kKeys; ++i) kept += store.GetInt("key" + std::to_string(i), -1) == i ? 1 : 0;
    EXPECT_GT(kept, 0) << "some rows are recovered";
    EXPECT_LT(kept, kKeys);
    EXPECT_EQ(log.Count(spdlog::level::warn, "Recovered"), 1);
}

TEST_F(SqlitePreferencesFile, AfterAKillTheLogAloneStillHoldsTheValues) {
    // A fresh database lives wholly in its log until the first checkpoint.
    ASSERT_TRUE(WriteThenGetKilled(path));
    // From here on 777 exists only in the log, so finding it shows that the log is used even
    // though the main file is no longer a database.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "overwritten by something else";
    SqlitePreferences store(path);
    EXPECT_EQ(store.GetInt("Coin", 0), 777);
}

TEST_F(SqlitePreferencesFile, TheLogOfACorruptDatabaseIsNotReplayedIntoTheNewOne) {
    {
        SqlitePreferences store(path);  // closing checkpoints: the file holds this, the log goes
        store.SetInt("Coin", 1);
    }
    // This run's log holds changes on top of a file that was already checkpointed, not a whole
    // database as in the test above. Once the main file is overwritten, the log alone is no basis
    // for recovery, and its 777 must not turn up in the new store.
    ASSERT_TRUE(WriteThenGetKilled(path));
    ASSERT_TRUE(AtomicFile::Exists(path.string() + "-wal")) << "the killed process left its log behind";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "overwritten by something else";

    const LogCapture log;
    SqlitePreferences store(path);
    EXPECT_EQ(log.Errors("corrupt"), 1);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("Coin"));
    store.SetInt("CurrentLevel", 2);
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 2);
    EXPECT_FALSE(store.HasKey("Coin"));
}

TEST_F(SqlitePreferencesFile, ADatabaseOfAnotherLayoutIsMovedAside) {
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        // The file is a sound SQLite database, so a corruption check would not object. It is the
        // table that does not fit, and the outcome is the same: moved aside and replaced.
        ASSERT_EQ(
            sqlite3_exec(raw, "CREATE TABLE prefs (name TEXT, number INTEGER)", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(raw);
    }
    const LogCapture log;
    SqlitePreferences store(path);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(CountEntriesStartingWith(folder.GetPath(), "preferences.db.corrupt-"), 1);
    store.SetString("BundleVersion", "2");
    EXPECT_EQ(store.GetString("BundleVersion", ""), "2");
}

TEST_F(SqlitePreferencesFile, WithoutAWritableFolderValuesAreKeptInMemory) {
    // A file where the folder should be: nothing can be created below it, whoever runs the tests.
    std::ofstream(folder.GetPath() / "blocked") << "a file";
    const LogCapture log;
    SqlitePreferences store(folder.GetPath() / "blocked" / SqlitePreferences::kFileName);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Errors("in memory only"), 1);

    store.SetInt("Coin", 50);
    store.SetString("BundleVersion", "1");
    EXPECT_EQ(store.GetInt("Coin", 0), 50);
    EXPECT_EQ(store.GetString("BundleVersion", ""), "1");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Coin"));
}

// The header's write version above 2 makes SQLite refuse every write while reads work: found by
// fuzzing. The store finds out at opening and keeps working from the stored values in memory.
TEST_F(SqlitePreferencesFile, ADatabaseThatRefusesWritesStartsFromItsValuesInMemory) {
    {
        SqlitePreferences store(path);
        store.SetInt("CurrentLevel", 31);
    }
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(18);  // the file format write version
        // The argument is converted to char, so the byte 3 is written and not the digit '3'.
        file.put(3);
    }
    const LogCapture log;
    SqlitePreferences store(path);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Errors("in memory only"), 1);
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 31);
    store.SetInt("Coin", 7);
    EXPECT_EQ(store.GetInt("Coin", 0), 7) << "a write is not lost in this session";
}

TEST_F(SqlitePreferencesFile, AReadOnlyFolderStartsFromTheStoredValuesInMemory) {
    {
        SqlitePreferences store(path);
        store.SetInt("CurrentLevel", 31);
        store.SetString("BundleVersion", "0.1.0");
    }
    ASSERT_EQ(::chmod(folder.GetPath().c_str(), 0555), 0);
    // The child below may run as another user, who needs the file's read bit for everyone.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    const fs::path dbPath = path;
    // Root ignores permission bits, so the check runs in a child without root rights. A failed
    // EXPECT in there would be lost with the process, hence the plain bool that travels back as
    // the exit status.
    const bool held = platform_test::RunUnprivileged([&] {
        SqlitePreferences store(dbPath);
        const bool salvaged = !store.IsPersistent() && store.GetInt("CurrentLevel", 1) == 31 &&
                              store.GetString("BundleVersion", "") == "0.1.0";
        store.SetInt("CurrentLevel", 32);
        return salvaged && store.GetInt("CurrentLevel", 1) == 32;
    });
    ::chmod(folder.GetPath().c_str(), 0700);
    EXPECT_TRUE(held);
    SqlitePreferences afterwards(path);
    EXPECT_EQ(afterwards.GetInt("CurrentLevel", 1), 31) << "the stored file was left untouched";
}

}  // namespace
}  // namespace engine
