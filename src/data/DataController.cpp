/*
 * Turns bare file names into paths in the running engine's data folder and reads, writes or moves
 * the files aside through AtomicFile. Calls that touch a named file resolve it through PathOf
 * first and give up with false, empty text or nothing when there is no path. The header's
 * templates build on them: ReadRecords checks existence and file kind, reads, parses, and
 * quarantines what it cannot use. No state is kept here, as the current Runtime is looked up on
 * each call.
 */
#include "data/DataController.h"

#include <spdlog/spdlog.h>

#include "engine/platform/AtomicFile.h"
#include "engine/runtime/Runtime.h"

std::optional<std::filesystem::path> DataController::PathOf(const std::string_view fileName) {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) {
        spdlog::error("Data file {}: no running engine, so no data folder", fileName);
        return std::nullopt;
    }
    return runtime->Platform().dataFolder.PathOf(fileName);
}

// Joins the text directly, without going through PathOf. Without a running engine the result is
// just "/" and the name.
std::string DataController::GetFilePath(const std::string_view fileName) {
    engine::Runtime* runtime = engine::Runtime::Current();
    std::string path = runtime ? runtime->Platform().dataFolder.GetRoot().string() : std::string();
    path += '/';
    path += fileName;
    return path;
}

bool DataController::IsExist(const std::string_view fileName) {
    const auto path = PathOf(fileName);
    return path && engine::AtomicFile::Exists(*path);
}

std::string DataController::ReadFromFile(const std::string_view fileName) {
    const auto path = PathOf(fileName);
    if (!path || !engine::AtomicFile::Exists(*path)) {
        spdlog::warn("File not found!");
        return {};
    }
    return engine::AtomicFile::ReadText(*path).value_or(std::string());
}

// Passes a failed read on as nothing, where ReadFromFile turns it into empty text. ReadRecords
// relies on this to leave an unreadable file in place.
std::optional<std::string> DataController::ReadStoredText(const std::string_view fileName) {
    const auto path = PathOf(fileName);
    return path ? engine::AtomicFile::ReadText(*path) : std::nullopt;
}

bool DataController::IsRegularFile(const std::string_view fileName) {
    const auto path = PathOf(fileName);
    return path && engine::AtomicFile::IsRegularFile(*path);
}

nlohmann::ordered_json DataController::ParseJson(const std::string_view text) {
    const nlohmann::ordered_json::parser_callback_t limitDepth = [](const int depth,
                                                                    nlohmann::ordered_json::parse_event_t,
                                                                    nlohmann::ordered_json&) {
        // Throwing ends the parse at once, while returning false would only discard the value and
        // let parsing go on. The exception shares the base class that ParseTo and ReadRecords
        // catch, so text nested too deeply is handled like malformed JSON.
        if (depth > kMaxJsonDepth)
            throw nlohmann::ordered_json::out_of_range::create(
                407, "the text nests more than " + std::to_string(kMaxJsonDepth) + " levels deep", nullptr);
        return true;
    };
    return nlohmann::ordered_json::parse(text, limitDepth);
}

int DataController::RemoveLeftoverTemporaries() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime ? engine::AtomicFile::RemoveLeftoverTemporaries(runtime->Platform().dataFolder.GetRoot())
                   : 0;
}

bool DataController::KeepCorruptCopy(const std::string_view fileName, const std::string_view text) {
    const auto path = PathOf(fileName);
    if (!path) return false;
    const std::filesystem::path copy =
        engine::AtomicFile::QuarantinePath(*path, std::chrono::system_clock::now());
    if (!engine::AtomicFile::WriteTextAtomic(copy, text)) return false;
    spdlog::warn("Stored file {} was repaired; its original is kept as {}", GetFilePath(fileName),
                 copy.string());
    return true;
}

bool DataController::WriteToFile(const std::string_view fileName, const std::string_view data) {
    const auto path = PathOf(fileName);
    return path && engine::AtomicFile::WriteTextAtomic(*path, data);
}

bool DataController::QuarantineCorrupt(const std::string_view fileName, const std::string_view reason) {
    // Logged before the move, so the reason is on record even when the move fails.
    spdlog::error("Stored file {} is unusable ({}); it is moved aside and the built-in table is used",
                  GetFilePath(fileName), reason);
    const auto path = PathOf(fileName);
    return path && engine::AtomicFile::Quarantine(*path).has_value();
}
