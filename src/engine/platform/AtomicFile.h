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

// The whole content of the file, or nothing when it is missing (silently), cannot be read or is not a
// regular file (a FIFO, device or folder in its place; logged, and never opened in a way that blocks).
std::optional<std::string> ReadText(const std::filesystem::path& path);

// True when `path` is (or links to) a regular file.
bool IsRegularFile(const std::filesystem::path& path);

// True for the name of a temporary file that WriteTextAtomic makes beside its target
// (".NAME.tmp-XXXXXX").
bool IsTemporaryName(std::string_view name);

// Removes the temporary files that writes interrupted by a crash or a kill left in `folder` (only
// regular files named as IsTemporaryName says); returns how many went. Meant for start-up, before
// anything writes into the folder.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder);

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
