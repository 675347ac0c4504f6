/*
 * Reads a table's JSON text from the running engine's assets folder; "KnifeConfig" gives
 * tables/KnifeConfig.json. Failure comes back as empty text, which callers cannot tell from a file
 * that is empty.
 */
#include "data/AuthoredTable.h"

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

namespace authored_table {

std::string ReadDataJsonFile(const std::string_view tableName) {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) {
        spdlog::error("Authored table {}: no running engine, so no assets folder", tableName);
        return {};
    }
    std::filesystem::path path = runtime->GetResources().AssetsDir() / "tables";
    path /= std::string(tableName) + ".json";
    auto text = engine::AtomicFile::ReadText(path);
    if (!text) {
        spdlog::error("Authored table {} is missing: {}", tableName, path.string());
        return {};
    }
    // Moved out because `*text` is part of the optional and would otherwise be copied.
    return std::move(*text);
}

}  // namespace authored_table
