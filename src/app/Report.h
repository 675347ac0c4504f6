#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/AutoplaySpending.h"
#include "app/FrameStats.h"

namespace app {

// What a run did, written as JSON at exit by --report.
struct RunReport {
    FrameStats stats;
    int levelsWon = 0;
    int levelsLost = 0;
    int tutorialLevels = 0;
    int challengesPlayed = 0;
    int challengesWon = 0;
    int challengesLost = 0;
    int challengesGivenUp = 0;
    std::optional<int> finalLevel;
    std::optional<int> coins;
    // Writes that failed this session, and whether the last one still failed at exit (the level and
    // coins above are then not all on disk).
    int failedSaves = 0;
    bool savesFailingAtExit = false;
    std::string lastSaveFailure;
    // What the autoplay bot took from the collection.
    std::optional<SpendingReport> spending;
    // When the first picture was on screen (windowed), on the system clock: bench/measure_startup.sh
    // compares it with the time it started the process.
    std::optional<std::int64_t> firstPresentUnixMicros;
    int exitCode = 0;
};

std::string ReportToJson(const RunReport& report);
// Writes to the file, or to standard output for "-". False (logged) when the file cannot be written.
bool WriteReport(const RunReport& report, const std::string& destination);

}  // namespace app
