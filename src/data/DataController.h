#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "data/StoredFaults.h"

// What reading a stored list file found.
enum class StoredFileState {
    Missing,     // no file, or one that was not a list at all (moved aside): use the authored table
    Unreadable,  // a regular file that could not be read (logged): use the authored table, but leave
                 // the file alone, since it may be whole
    Loaded,      // the good records of the file; `faults` counts those left out or repaired
};

template <class T>
struct StoredList {
    StoredFileState state = StoredFileState::Missing;
    std::vector<T> records;
    std::string text;  // the file's text as read, kept for the copy of a repaired file
    StoredFaults faults;
};

// The range checks a record type makes on its own (without the catalogue): false drops the record. The
// record types that need any declare an overload beside themselves.
template <class T>
bool CheckStored(T&, std::size_t, StoredFaults&) {
    return true;
}

// The gateway to the files of the persistent data folder: paths, existence, whole-file reads and
// crash-safe whole-file writes, and the JSON form every table file shares (one compact array of
// records, keys in declared order, enumerations as integers).
//
// Writes never leave a half-written file: the text goes to a temporary file in the same folder, is
// synced and renamed over the old one. A failed write is logged and leaves the old file as it was.
class DataController {
public:
    static constexpr std::string_view UserKnifeConfigPath = "UserKnifeConfig";
    static constexpr std::string_view LevelPrizeConfigPath = "LevelPrizeConfig";
    static constexpr std::string_view RewardChallengeModePath = "RewardChallengeModePath";
    static constexpr std::string_view MonsterConfigPath = "MonsterConfig";
    static constexpr std::string_view LevelConfigPath = "LevelConfig";
    static constexpr std::string_view KnifeConfigPath = "KnifeConfig";
    static constexpr std::string_view BonusModeConfigPath = "BonusModeConfig";
    static constexpr std::string_view GhostModeConfigPath = "GhostModeConfig";
    static constexpr std::string_view OrcModeConfigModeConfigPath = "OrcModeConfigModeConfig";
    static constexpr std::string_view SlimeModeConfigModeConfigPath = "SlimeModeConfigModeConfig";
    static constexpr std::string_view SolarSystemModeConfigModeConfigPath = "SolarSystemModeConfigModeConfig";
    static constexpr std::string_view TutorialModeConfigPath = "TutorialModeConfig";

    // The data folder + "/" + fileName (file names have no extension).
    static std::string GetFilePath(std::string_view fileName);
    static bool IsExist(std::string_view fileName);
    // The whole text; the empty text with the warning "File not found!" when the file is missing, and
    // the empty text (the error logged) when it cannot be read.
    static std::string ReadFromFile(std::string_view fileName);
    // Replaces the file with `data`; false (logged) when it could not, the old file then stays whole.
    static bool WriteToFile(std::string_view fileName, std::string_view data);

    // The value parsed from JSON text, or nothing when the text is not JSON of that shape; `error`
    // then receives the parser's message.
    template <class T>
    static std::optional<T> ParseTo(std::string_view data, std::string* error = nullptr);
    // The compact JSON text of a value.
    template <class T>
    static std::string ToJson(const T& value);

    // A stored list file read record by record. A record that does not parse, or fails its range check
    // (CheckStored), is left out with a warning and the others are kept. A file that is not a regular
    // file, not JSON, not a list or a list without one usable record is moved aside (name + ".corrupt-" +
    // time) with an error naming it and reads as missing, so the caller falls back to the authored table.
    template <class T>
    static StoredList<T> ReadRecords(std::string_view fileName);

    // After the reader repaired a stored list: keeps the original text beside it (as a ".corrupt-" copy)
    // and writes `records` over the file. False (logged) when a write failed.
    template <class T>
    static bool ReplaceRepaired(std::string_view fileName, const StoredList<T>& list);

    // The good records of a stored list file (a repaired file rewritten at once, its original kept
    // beside it); nothing when the file is missing, unusable or unreadable.
    template <class T>
    static std::optional<std::vector<T>> ReadList(std::string_view fileName);
    template <class T>
    static bool WriteList(std::string_view fileName, const std::vector<T>& list) {
        return WriteToFile(fileName, ToJson(list));
    }

    // Removes the temporary files that interrupted saves left in the data folder (see
    // engine::AtomicFile::RemoveLeftoverTemporaries); how many went.
    static int RemoveLeftoverTemporaries();

    // Writes `text` to the quarantine name of the file, leaving the file itself in place.
    static bool KeepCorruptCopy(std::string_view fileName, std::string_view text);

    // Moves a stored file that does not parse aside, logging why; false when it could not be moved.
    static bool QuarantineCorrupt(std::string_view fileName, std::string_view reason);

    // The whole text of an existing file; nothing (logged) when it cannot be read.
    static std::optional<std::string> ReadStoredText(std::string_view fileName);
    // True when the file is a regular file (not a FIFO, device or folder).
    static bool IsRegularFile(std::string_view fileName);

    // How deep the arrays and objects of a stored or authored JSON text may nest: the tables need three
    // levels, and the parser recurses once per level.
    static constexpr int kMaxJsonDepth = 64;
    // The JSON value of a text; throws the parser's exception when it is not JSON or nests deeper than
    // kMaxJsonDepth.
    static nlohmann::ordered_json ParseJson(std::string_view text);

private:
    // The checked path of a data file, or nothing (logged) without a running engine or for a name that
    // would leave the folder.
    static std::optional<std::filesystem::path> PathOf(std::string_view fileName);
};

template <class T>
std::optional<T> DataController::ParseTo(const std::string_view data, std::string* error) {
    try {
        return ParseJson(data).template get<T>();
    } catch (const nlohmann::ordered_json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

template <class T>
std::string DataController::ToJson(const T& value) {
    const nlohmann::ordered_json json = value;
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

template <class T>
StoredList<T> DataController::ReadRecords(const std::string_view fileName) {
    StoredList<T> list{StoredFileState::Missing, {}, {}, StoredFaults(fileName)};
    if (!IsExist(fileName)) return list;
    if (!IsRegularFile(fileName)) {
        QuarantineCorrupt(fileName, "it is not a regular file");
        return list;
    }
    std::optional<std::string> text = ReadStoredText(fileName);
    if (!text) {
        spdlog::error("Stored file {} cannot be read; it is left as it is and the built-in table is used",
                      GetFilePath(fileName));
        list.state = StoredFileState::Unreadable;
        return list;
    }
    nlohmann::ordered_json json;
    try {
        json = ParseJson(*text);
    } catch (const nlohmann::ordered_json::exception& e) {
        QuarantineCorrupt(fileName, e.what());
        return list;
    }
    if (!json.is_array()) {
        QuarantineCorrupt(fileName, "it is not a list");
        return list;
    }
    list.state = StoredFileState::Loaded;
    list.text = std::move(*text);
    list.records.reserve(json.size());
    for (std::size_t index = 0; index < json.size(); ++index) {
        T record{};
        try {
            record = json[index].template get<T>();
        } catch (const nlohmann::ordered_json::exception& e) {
            list.faults.Dropped(index, e.what());
            continue;
        }
        if (CheckStored(record, index, list.faults)) list.records.push_back(std::move(record));
    }
    if (list.records.empty() && !json.empty()) {
        // Nothing of it is usable: a broken file, not a list with some bad records.
        QuarantineCorrupt(fileName, "none of its records is usable");
        return StoredList<T>{StoredFileState::Missing, {}, {}, StoredFaults(fileName)};
    }
    return list;
}

template <class T>
bool DataController::ReplaceRepaired(const std::string_view fileName, const StoredList<T>& list) {
    const bool kept = KeepCorruptCopy(fileName, list.text);
    return WriteList(fileName, list.records) && kept;
}

template <class T>
std::optional<std::vector<T>> DataController::ReadList(const std::string_view fileName) {
    StoredList<T> list = ReadRecords<T>(fileName);
    if (list.state != StoredFileState::Loaded) return std::nullopt;
    if (list.faults.Count() > 0) ReplaceRepaired(fileName, list);
    return std::move(list.records);
}
