#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/PreferencesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class DataFolder;
class SaveHealth;

// The preferences store on SQLite: one database file, table `prefs` (key TEXT PRIMARY KEY, kind INTEGER:
// 0 integer / 1 text, value). WAL journal with synchronous NORMAL: every write is its own committed
// transaction before it returns, so it survives a crash of the game (a power cut may lose the last
// writes, never the database). Only prepared statements, made once at opening, touch the database, so
// keys and values are stored verbatim whatever they contain.
//
// Opening never fails the game: a corrupt file (or one that is not our database) is moved aside as
// name + ".corrupt-" + time and a new one is started; when no database can be written at all (read-only
// or missing folder), what can still be read is copied into memory and the store runs in memory only.
// Both are logged as errors. Failed writes later on (full disk) are logged and the store keeps going.
//
// Main thread only.
class SqlitePreferences final : public IPreferences {
public:
    static constexpr std::string_view kFileName = "preferences.db";

    // `health`, when given, hears how every write went and may simulate a full disk.
    explicit SqlitePreferences(std::filesystem::path databasePath, SaveHealth* health = nullptr);
    // The store of the data folder's "preferences.db".
    static std::unique_ptr<SqlitePreferences> OpenIn(const DataFolder& folder, SaveHealth* health = nullptr);
    ~SqlitePreferences() override;

    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // False when the values are kept in memory only and will be lost at exit.
    bool IsPersistent() const { return m_Persistent; }
    bool WasRestored() const override { return m_Restored; }
    // A write that fails (a full disk) is kept here and read back as if it had been written, so the
    // game sees one consistent profile; SaveUnsaved writes the kept values again, oldest key first.
    bool SaveUnsaved() override;
    std::size_t UnsavedCount() const { return m_Unsaved.size(); }
    const std::filesystem::path& GetPath() const { return m_Path; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // SQLITE_OK, or the code that tells why the file cannot serve (corruption or no write access).
    int OpenFile();
    void OpenInMemory();
    bool PrepareStatements();
    void CloseDatabase();
    // Copies what can still be read of the database at `path` into this store. With `withLog` its
    // write-ahead log is read too (which may create the log's index file beside it); without, the file
    // is read as it is and nothing is written beside it.
    void SalvageFrom(const std::filesystem::path& path, bool withLog);
    // Copies (key, kind, value) rows into this store; false when reading them failed.
    bool CopyRows(sqlite3_stmt* rows, int& copied);
    // The database's new place, when it could be moved.
    std::optional<std::filesystem::path> MoveCorruptFilesAside() const;
    struct UnsavedValue {
        bool isText = false;
        std::int32_t number = 0;
        std::string text;
    };
    bool RunWrite(sqlite3_stmt* statement, std::string_view key);
    bool WriteValue(std::string_view key, const UnsavedValue& value);
    void Store(std::string_view key, UnsavedValue value);
    const UnsavedValue* FindUnsaved(std::string_view key) const;
    // Binds the key to the select statement and steps it once; the caller resets it.
    int StepSelect(std::string_view key) const;

    std::filesystem::path m_Path;
    Database m_Database;
    Statement m_Select;
    Statement m_Upsert;
    Statement m_Delete;
    Statement m_DeleteAll;
    bool m_Persistent = false;
    bool m_Restored = false;
    SaveHealth* m_Health = nullptr;
    std::map<std::string, UnsavedValue, std::less<>> m_Unsaved;
};

}  // namespace engine
