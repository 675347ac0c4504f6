#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

#include "data/DataController.h"

// The authored tables that ship with the game: assets/tables/<table name>.json under the running
// engine's assets folder, in the same JSON form as the data files.
namespace authored_table {

// The text of the table's authored file; empty (logged as an error) when it cannot be read.
std::string ReadDataJsonFile(std::string_view tableName);

// Empties `list` and fills it with the records of `text`. Empty text changes nothing (a table without
// its authored text keeps its list). Text that does not parse is logged, naming the table, and leaves
// the list as it was. True when the list was replaced.
template <class T>
bool ParseInto(const std::string_view tableName, const std::string_view text, std::vector<T>& list) {
    if (text.empty()) return false;
    std::string error;
    auto parsed = DataController::ParseTo<std::vector<T>>(text, &error);
    if (!parsed) {
        spdlog::error("Authored table {} does not parse: {}", tableName, error);
        return false;
    }
    list = std::move(*parsed);
    return true;
}

// Reads the table's authored file again and, when it parses, replaces `list` (and `text`) with it. A file
// that is missing or does not parse leaves both as they were and says why in `error`.
template <class T>
bool Reload(const std::string_view tableName, std::string& text, std::vector<T>& list, std::string& error) {
    std::string fresh = ReadDataJsonFile(tableName);
    if (fresh.empty()) {
        error = "the file is missing or empty";
        return false;
    }
    auto parsed = DataController::ParseTo<std::vector<T>>(fresh, &error);
    if (!parsed) return false;
    list = std::move(*parsed);
    text = std::move(fresh);
    return true;
}

}  // namespace authored_table
