/*
 * Finds changed files by comparing two snapshots of time and size per path. The constructor takes
 * the first snapshot, so files already present are not reported; each due Poll takes another,
 * compares both ways and keeps the newer one.
 */
#include "engine/platform/FileWatcher.h"

#include <algorithm>

namespace engine {

FileWatcher::FileWatcher(std::vector<std::filesystem::path> folders, const double intervalSeconds)
    : m_Folders(std::move(folders)), m_Interval(intervalSeconds) {
    m_Known = Scan();
}

std::map<std::filesystem::path, FileWatcher::Stamp> FileWatcher::Scan() const {
    std::map<std::filesystem::path, Stamp> found;
    for (const auto& folder : m_Folders) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code fileError;
            // Folders and other non-regular entries are not recorded themselves, though the
            // iterator still descends into subfolders.
            if (!it->is_regular_file(fileError)) continue;
            Stamp stamp{it->last_write_time(fileError), it->file_size(fileError)};
            if (!fileError) found.emplace(it->path(), stamp);
        }
    }
    return found;
}

std::vector<std::filesystem::path> FileWatcher::Poll(const double now) {
    // With the default interval, a scan at 10.0 makes polls before 10.25 return empty without
    // touching the disk.
    if (now < m_NextScan) return {};
    m_NextScan = now + m_Interval;
    std::map<std::filesystem::path, Stamp> current = Scan();
    std::vector<std::filesystem::path> changed;
    for (const auto& [path, stamp] : current) {
        const auto known = m_Known.find(path);
        if (known == m_Known.end() || !(known->second == stamp)) changed.push_back(path);
    }
    for (const auto& [path, stamp] : m_Known)
        if (!current.contains(path)) changed.push_back(path);
    // Removed paths were appended after the new and changed ones, so the list needs sorting as a
    // whole.
    std::sort(changed.begin(), changed.end());
    m_Known = std::move(current);
    return changed;
}

}  // namespace engine
