#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace engine {

// Tells which files under a set of folders changed on disk: written (a new time or size), created or
// removed. It polls, so it works the same on every platform and on any file system; Poll looks at the
// disk at most once per interval and is cheap otherwise. The first scan only takes stock.
class FileWatcher {
public:
    explicit FileWatcher(std::vector<std::filesystem::path> folders, double intervalSeconds = 0.25);

    // `now`: any clock in seconds. The files that changed since the last scan, sorted; empty between scans.
    std::vector<std::filesystem::path> Poll(double now);

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::filesystem::path, Stamp> Scan() const;

    std::vector<std::filesystem::path> m_Folders;
    double m_Interval;
    double m_NextScan = 0.0;
    std::map<std::filesystem::path, Stamp> m_Known;
};

}  // namespace engine
