#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe whole-file writes for the files of the data folder. Every failure is
// logged and reported through the return value; nothing here throws.
namespace engine::AtomicFile {

// Replaces the file at `path` with `text` so that a crash at any moment leaves either the old or the new
// content: the text goes to a temporary file in the same folder, is flushed and fsynced, renamed over the
// target, and the folder is fsynced. On failure (missing or read-only folder, full disk) the temporary is
// removed, the old file is left as it was, and false is returned.
bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text);

// The whole content of the file, or nothing when it is missing (silently) or cannot be read (logged).
std::optional<std::string> ReadText(const std::filesystem::path& path);

// The name a corrupt file is moved to: path + ".corrupt-" + UTC time as YYYYMMDDTHHMMSS, followed by
// "-1", "-2", ... when that name is already taken.
std::filesystem::path QuarantinePath(const std::filesystem::path& path,
                                     std::chrono::system_clock::time_point when);

// Moves a corrupt file aside under QuarantinePath(path, now) and returns its new path; nothing (logged)
// when it cannot be moved.
std::optional<std::filesystem::path> Quarantine(const std::filesystem::path& path);

// True when anything exists at `path`.
bool Exists(const std::filesystem::path& path);

// Removes the file; true when nothing is left at `path` (also when there was nothing), false (logged)
// when it could not be removed.
bool Remove(const std::filesystem::path& path);

}  // namespace engine::AtomicFile
