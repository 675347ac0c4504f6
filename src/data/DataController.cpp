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

std::optional<std::string> DataController::ReadStoredText(const std::string_view fileName) {
    const auto path = PathOf(fileName);
    return path ? engine::AtomicFile::ReadText(*path) : std::nullopt;
}

bool DataController::WriteToFile(const std::string_view fileName, const std::string_view data) {
    const auto path = PathOf(fileName);
    return path && engine::AtomicFile::WriteTextAtomic(*path, data);
}

bool DataController::QuarantineCorrupt(const std::string_view fileName, const std::string_view reason) {
    spdlog::error("Stored file {} is unusable ({}); it is moved aside and the built-in table is used",
                  GetFilePath(fileName), reason);
    const auto path = PathOf(fileName);
    return path && engine::AtomicFile::Quarantine(*path).has_value();
}
