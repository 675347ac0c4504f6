/*
 * Keeps integer and text preferences in one SQLite table, through four prepared statements. The
 * constructor picks the backing: the file, a fresh file filled from a damaged one, or an in-memory
 * database. A set goes through Store and WriteValue to RunWrite, which steps the statement and
 * reports the outcome; a value that could not be written lands in m_Unsaved. Reads look there
 * first and then in the table, so a stale entry there would hide the stored value. Operations
 * share the statements, so each one binds, steps and resets before the next begins.
 */
#include "engine/platform/SqlitePreferences.h"

#include <sqlite3.h>

#include <cctype>
#include <limits>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/StorageSync.h"

namespace engine {
namespace {

constexpr int kKindInt = 0;
constexpr int kKindText = 1;
// Another instance of the game on the same folder may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 250;

// The value column has no declared type, so SQLite stores an integer or a text just as it was
// bound, and kind records which one it was.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kSalvageSql = "SELECT key, kind, value FROM prefs";

// Extended result codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, SQLITE_CORRUPT.
bool IsCorruption(const int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Returns a statement to its initial state when the operation using it ends, so that no read
// transaction stays open between calls.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~ResetOnExit() { sqlite3_reset(m_Statement); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

// An empty view may carry no pointer, which SQLite would store as NULL rather than as empty text.
int BindText(sqlite3_stmt* statement, const int index, const std::string_view text) {
    // With SQLITE_STATIC SQLite keeps the pointer and makes no copy, so the text has to stay alive
    // until the statement has been stepped.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

sqlite3_stmt* Prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

// Runs a statement that returns at most one row and hands back its first column as text.
int StepSingleText(sqlite3* database, const char* sql, std::string& result) {
    sqlite3_stmt* statement = Prepare(database, sql);
    if (statement == nullptr) return sqlite3_extended_errcode(database);
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        result = text == nullptr ? "" : text;
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

// Journal, durability and schema; any failure code is returned as it is.
int Configure(sqlite3* database, const std::string& path) {
    sqlite3_busy_timeout(database, kBusyTimeoutMs);
    std::string journalMode;
    int code = StepSingleText(database, "PRAGMA journal_mode = WAL", journalMode);
    if (code != SQLITE_OK) return code;
    if (journalMode != "wal") {
        spdlog::warn("Preferences database {} runs with journal mode {} (WAL unavailable)", path,
                     journalMode);
    }
    code = sqlite3_exec(database, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_exec(database, kCreateTable, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    std::string check;
    // A sound file yields one row reading "ok", a damaged one yields rows naming the problems.
    // Turning those into SQLITE_CORRUPT sends the constructor down the same path as a file SQLite
    // refuses outright.
    code = StepSingleText(database, "PRAGMA quick_check", check);
    if (code == SQLITE_OK && check != "ok") return SQLITE_CORRUPT;
    return code;
}

// "file:" URI of the path, read as an immutable database.
std::string ImmutableUri(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path.string()) {
        // The unsigned byte keeps both digits within 0 to 15 for non-ASCII names too. A ? in the
        // name becomes %3F and so cannot start the query part early; "a b" gives
        // "file:a%20b?immutable=1".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0F];
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

void SqlitePreferences::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void SqlitePreferences::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferences::SqlitePreferences(std::filesystem::path databasePath, SaveHealth* health)
    : m_Path(std::move(databasePath)), m_Health(health) {
    const bool existed = AtomicFile::Exists(m_Path);
    // SQLite takes an empty file for an empty database; a profile that was written is never empty.
    std::error_code error;
    if (existed && std::filesystem::file_size(m_Path, error) == 0 && !error) {
        spdlog::error("Preferences database {} is empty; starting a new one", m_Path.string());
        m_Restored = true;
    }
    int code = OpenFile();
    std::optional<std::filesystem::path> damaged;
    // Only corruption leads to a second attempt, and to just one: if the fresh file cannot be
    // opened either, its code falls through to the in-memory branch.
    if (IsCorruption(code)) {
        spdlog::error("Preferences database {} is corrupt ({}); starting a new one with what can be read",
                      m_Path.string(), sqlite3_errstr(code));
        damaged = MoveCorruptFilesAside();
        m_Restored = true;
        code = OpenFile();
    }
    if (code == SQLITE_OK) {
        m_Persistent = true;
        if (damaged) SalvageFrom(*damaged, false);
        return;
    }
    m_Restored = existed;
    spdlog::error(
        "Cannot open preferences database {} ({}); keeping preferences in memory only, changes "
        "will be lost at exit",
        m_Path.string(), sqlite3_errstr(code));
    // The order matters: SalvageFrom writes through m_Upsert, which exists only once the in-memory
    // table is set up. m_Persistent stays false, so later writes are reported as not saved.
    OpenInMemory();
    if (AtomicFile::Exists(m_Path)) SalvageFrom(m_Path, true);
    if (m_Health) m_Health->ReportWrite(false, kFileName, sqlite3_errstr(code));
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::OpenIn(const DataFolder& folder, SaveHealth* health) {
    return std::make_unique<SqlitePreferences>(folder.GetRoot() / kFileName, health);
}

SqlitePreferences::~SqlitePreferences() {
    CloseDatabase();
}

int SqlitePreferences::OpenFile() {
    sqlite3* raw = nullptr;
    constexpr int kFlags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int opened = sqlite3_open_v2(m_Path.c_str(), &raw, kFlags, nullptr);
    // SQLite can hand back a handle even when opening fails, so it gets an owner before the code
    // is looked at. This local owner closes it on each early return until m_Database takes over.
    Database database(raw);
    if (opened != SQLITE_OK) return opened;
    // For a write-protected file SQLite can fall back to read-only access though read-write was
    // asked for, so a successful open does not prove that writing works.
    if (sqlite3_db_readonly(raw, "main") == 1) return SQLITE_READONLY;
    const int configured = Configure(raw, m_Path.string());
    if (configured != SQLITE_OK) return configured;
    // A database can open read-write and still refuse every write (a header that asks for a newer
    // writer): find that out now, not at the first lost save. Only a statement that writes the table
    // shows it; an empty transaction passes.
    const int probe = sqlite3_exec(raw, "BEGIN IMMEDIATE; UPDATE prefs SET kind = kind WHERE 0; ROLLBACK;",
                                   nullptr, nullptr, nullptr);
    // The batch stops at its first failing statement, which can leave the transaction open; the
    // extra ROLLBACK ends it so that later writes do not join it. Failures other than read-only,
    // such as another instance holding the lock, do not reject the file.
    if (probe != SQLITE_OK) {
        sqlite3_exec(raw, "ROLLBACK;", nullptr, nullptr, nullptr);
        if ((probe & 0xFF) == SQLITE_READONLY) return SQLITE_READONLY;
    }
    m_Database = std::move(database);
    // CREATE TABLE IF NOT EXISTS leaves a foreign prefs table as it is, so missing columns show up
    // here at the latest.
    if (PrepareStatements()) return SQLITE_OK;
    // The file is a database, but its table is not ours: treat it as any other unreadable file.
    spdlog::warn("Preferences database {} has an unexpected layout: {}", m_Path.string(),
                 sqlite3_errmsg(m_Database.get()));
    CloseDatabase();
    return SQLITE_CORRUPT;
}

void SqlitePreferences::OpenInMemory() {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    Database database(raw);
    if (raw == nullptr || sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        spdlog::error("Cannot create an in-memory preferences store; preferences will not be kept");
        return;
    }
    m_Database = std::move(database);
    if (!PrepareStatements()) CloseDatabase();
}

// Stops at the first statement that does not compile and may leave earlier ones set; both callers
// then use CloseDatabase to clear them.
bool SqlitePreferences::PrepareStatements() {
    sqlite3* database = m_Database.get();
    const std::pair<Statement*, const char*> statements[] = {{&m_Select, kSelectSql},
                                                             {&m_Upsert, kUpsertSql},
                                                             {&m_Delete, kDeleteSql},
                                                             {&m_DeleteAll, kDeleteAllSql}};
    for (const auto& [statement, sql] : statements) {
        statement->reset(Prepare(database, sql));
        if (!*statement) return false;
    }
    return true;
}

// Statements go before the connection: sqlite3_close_v2 would otherwise put off the real close
// until the last of them is finalized, and the file could still be open while it is moved aside.
void SqlitePreferences::CloseDatabase() {
    m_Select.reset();
    m_Upsert.reset();
    m_Delete.reset();
    m_DeleteAll.reset();
    m_Database.reset();
}

// A database that can be read but not written (read-only folder or file) still holds the player's
// progress: carry it into the in-memory store so this session starts where the last one ended. A WAL
// database in a read-only folder can only be read as immutable, which ignores an uncheckpointed log, so
// that is the second choice.
//
// A damaged database moved aside often still yields most of its rows; those are carried over too.
void SqlitePreferences::SalvageFrom(const std::filesystem::path& path, const bool withLog) {
    if (!m_Upsert) return;
    // With withLog the first pass opens the path normally and the second as immutable; without it
    // only the immutable pass runs.
    for (const bool immutable : {false, true}) {
        if (!immutable && !withLog) continue;
        const std::string name = immutable ? ImmutableUri(path) : path.string();
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
        sqlite3* raw = nullptr;
        sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        const Database source(raw);
        const Statement rows(raw == nullptr ? nullptr : Prepare(raw, kSalvageSql));
        int copied = 0;
        const bool complete = rows && CopyRows(rows.get(), copied);
        // Even a partial copy ends the search: a further immutable pass would ignore the log and
        // could overwrite newer values from it with older ones.
        if (complete || copied > 0) {
            spdlog::warn("Recovered {} preferences from {}", copied, path.string());
            return;
        }
    }
}

// Feeds each source row straight into m_Upsert, past RunWrite, so copied rows are not reported to
// m_Health. A row the upsert refuses is left out and the loop goes on; a read error ends it, with
// copied holding the count so far.
bool SqlitePreferences::CopyRows(sqlite3_stmt* rows, int& copied) {
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
        const ResetOnExit reset(m_Upsert.get());
        // Columns count from 0 and parameters from 1, so column 0, the key, goes to ?1. Each value
        // is bound with its own type, so integers stay integers.
        for (int column = 0; column < 3; ++column) {
            sqlite3_bind_value(m_Upsert.get(), column + 1, sqlite3_column_value(rows, column));
        }
        if (sqlite3_step(m_Upsert.get()) == SQLITE_DONE) ++copied;
    }
    return code == SQLITE_DONE;
}

// The write-ahead log of a corrupt database belongs to it; left behind, it would be replayed into the
// new database.
std::optional<std::filesystem::path> SqlitePreferences::MoveCorruptFilesAside() const {
    const auto moved = AtomicFile::Quarantine(m_Path);
    const std::filesystem::path wal = m_Path.string() + "-wal";
    if (AtomicFile::Exists(wal) && !AtomicFile::Quarantine(wal)) AtomicFile::Remove(wal);
    // The -shm file is only an index of the log, which SQLite can rebuild, so it is deleted and
    // not kept.
    AtomicFile::Remove(m_Path.string() + "-shm");
    return moved;
}

// Steps a statement the caller has already bound and will reset afterwards; key serves only the
// messages and the health report. SQLITE_DONE means success, also for a delete that matched no
// row.
bool SqlitePreferences::RunWrite(sqlite3_stmt* statement, const std::string_view key) {
    if (m_Health && m_Health->IsSimulatingFull()) {
        spdlog::error("Cannot store preference \"{}\" in {}: {}", key, m_Path.string(),
                      SaveHealth::kFullReason);
        m_Health->ReportWrite(false, key, SaveHealth::kFullReason);
        return false;
    }
    const int code = sqlite3_step(statement);
    const bool ok = code == SQLITE_DONE;
    if (ok) StorageSync::SaveCompleted();
    if (!ok)
        spdlog::error("Cannot store preference \"{}\" in {}: {}", key, m_Path.string(),
                      sqlite3_errmsg(m_Database.get()));
    // In memory only, a write that went through is still not saved.
    if (m_Health)
        m_Health->ReportWrite(ok && m_Persistent, key,
                              ok ? "the profile is kept in memory only" : sqlite3_errmsg(m_Database.get()));
    return ok;
}

bool SqlitePreferences::WriteValue(const std::string_view key, const UnsavedValue& value) {
    if (!m_Upsert) return false;
    const ResetOnExit reset(m_Upsert.get());
    BindText(m_Upsert.get(), 1, key);
    sqlite3_bind_int(m_Upsert.get(), 2, value.isText ? kKindText : kKindInt);
    if (value.isText)
        BindText(m_Upsert.get(), 3, value.text);
    else
        sqlite3_bind_int(m_Upsert.get(), 3, value.number);
    return RunWrite(m_Upsert.get(), key);
}

void SqlitePreferences::Store(const std::string_view key, UnsavedValue value) {
    // Once the write succeeds, an older pending value has to go, or reads would return it in place
    // of the new one. After a failure the newest value replaces the pending one, so a key has at
    // most one entry.
    if (WriteValue(key, value)) {
        if (const auto it = m_Unsaved.find(key); it != m_Unsaved.end()) m_Unsaved.erase(it);
        return;
    }
    const auto it = m_Unsaved.find(key);
    if (it != m_Unsaved.end())
        it->second = std::move(value);
    else
        m_Unsaved.emplace(std::string(key), std::move(value));
}

// The map compares through std::less<>, so a view is looked up without building a string. The
// pointer holds until that key's entry is erased.
const SqlitePreferences::UnsavedValue* SqlitePreferences::FindUnsaved(const std::string_view key) const {
    const auto it = m_Unsaved.find(key);
    return it == m_Unsaved.end() ? nullptr : &it->second;
}

bool SqlitePreferences::SaveUnsaved() {
    // Goes in key order and stops at the first failure, leaving that entry and those after it for
    // another try. An entry is erased only after its write, because the bound key and text point
    // into it.
    for (auto it = m_Unsaved.begin(); it != m_Unsaved.end();) {
        if (!WriteValue(it->first, it->second)) return false;
        it = m_Unsaved.erase(it);
    }
    return true;
}

int SqlitePreferences::StepSelect(const std::string_view key) const {
    BindText(m_Select.get(), 1, key);
    const int code = sqlite3_step(m_Select.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        spdlog::error("Cannot read preference \"{}\" from {}: {}", key, m_Path.string(),
                      sqlite3_errmsg(m_Database.get()));
    }
    return code;
}

std::int32_t SqlitePreferences::GetInt(const std::string_view key, const std::int32_t defaultValue) const {
    // An unsaved value of the other kind gives the default, as a stored one does, and does not
    // fall through to the older value in the table.
    if (const UnsavedValue* unsaved = FindUnsaved(key))
        return unsaved->isText ? defaultValue : unsaved->number;
    if (!m_Select) return defaultValue;
    const ResetOnExit reset(m_Select.get());
    if (StepSelect(key) != SQLITE_ROW || sqlite3_column_int(m_Select.get(), 0) != kKindInt)
        return defaultValue;
    // Read as 64 bits because sqlite3_column_int would keep only the low 32: a stored 2147483648
    // would come back as -2147483648, where the range check returns the default.
    const sqlite3_int64 value = sqlite3_column_int64(m_Select.get(), 1);
    const bool fits = value >= std::numeric_limits<std::int32_t>::min() &&
                      value <= std::numeric_limits<std::int32_t>::max();
    return fits ? static_cast<std::int32_t>(value) : defaultValue;
}

void SqlitePreferences::SetInt(const std::string_view key, const std::int32_t value) {
    if (!m_Upsert) return;
    Store(key, UnsavedValue{false, value, {}});
}

std::string SqlitePreferences::GetString(const std::string_view key,
                                         const std::string_view defaultValue) const {
    if (const UnsavedValue* unsaved = FindUnsaved(key))
        return unsaved->isText ? unsaved->text : std::string(defaultValue);
    if (!m_Select) return std::string(defaultValue);
    const ResetOnExit reset(m_Select.get());
    if (StepSelect(key) != SQLITE_ROW || sqlite3_column_int(m_Select.get(), 0) != kKindText) {
        return std::string(defaultValue);
    }
    // The text is asked for before its length, since fetching it may convert the value and change
    // the byte count. The copy uses that length, so embedded NULs survive, and is made before the
    // reset invalidates the pointer.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Select.get(), 1));
    const int length = sqlite3_column_bytes(m_Select.get(), 1);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(length));
}

void SqlitePreferences::SetString(const std::string_view key, const std::string_view value) {
    if (!m_Upsert) return;
    Store(key, UnsavedValue{true, 0, std::string(value)});
}

bool SqlitePreferences::HasKey(const std::string_view key) const {
    if (FindUnsaved(key)) return true;
    if (!m_Select) return false;
    const ResetOnExit reset(m_Select.get());
    return StepSelect(key) == SQLITE_ROW;
}

void SqlitePreferences::DeleteKey(const std::string_view key) {
    // Left in place, the pending value would still be found by reads and written back by
    // SaveUnsaved.
    if (const auto it = m_Unsaved.find(key); it != m_Unsaved.end()) m_Unsaved.erase(it);
    if (!m_Delete) return;
    const ResetOnExit reset(m_Delete.get());
    BindText(m_Delete.get(), 1, key);
    RunWrite(m_Delete.get(), key);
}

void SqlitePreferences::DeleteAll() {
    m_Unsaved.clear();
    if (!m_DeleteAll) return;
    const ResetOnExit reset(m_DeleteAll.get());
    // The star takes the place of a key in the log and the health report.
    RunWrite(m_DeleteAll.get(), "*");
}

}  // namespace engine
