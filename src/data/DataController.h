#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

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

    // The records of a stored list file. Nothing when the file is missing, and nothing when it cannot be
    // read or does not parse: such a file is moved aside (name + ".corrupt-" + time) with an error
    // naming it, so the caller falls back to the authored table.
    template <class T>
    static std::optional<std::vector<T>> ReadList(std::string_view fileName);
    template <class T>
    static bool WriteList(std::string_view fileName, const std::vector<T>& list) {
        return WriteToFile(fileName, ToJson(list));
    }

    // Moves a stored file that does not parse aside, logging why; false when it could not be moved.
    static bool QuarantineCorrupt(std::string_view fileName, std::string_view reason);

    // The whole text of an existing file; nothing (logged) when it cannot be read.
    static std::optional<std::string> ReadStoredText(std::string_view fileName);

private:
    // The checked path of a data file, or nothing (logged) without a running engine or for a name that
    // would leave the folder.
    static std::optional<std::filesystem::path> PathOf(std::string_view fileName);
};

template <class T>
std::optional<T> DataController::ParseTo(const std::string_view data, std::string* error) {
    try {
        return nlohmann::ordered_json::parse(data).template get<T>();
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
std::optional<std::vector<T>> DataController::ReadList(const std::string_view fileName) {
    if (!IsExist(fileName)) return std::nullopt;
    const std::optional<std::string> text = ReadStoredText(fileName);
    if (!text) {
        QuarantineCorrupt(fileName, "it cannot be read");
        return std::nullopt;
    }
    std::string error;
    auto list = ParseTo<std::vector<T>>(*text, &error);
    if (!list) QuarantineCorrupt(fileName, error);
    return list;
}
