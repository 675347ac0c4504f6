#include "app/Report.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <iostream>

#include "engine/platform/AtomicFile.h"

namespace app {

std::string ReportToJson(const RunReport& report) {
    nlohmann::ordered_json j;
    const FrameStats& s = report.stats;
    j["frames"] = s.Frames();
    j["simulated_seconds"] = s.SimulatedSeconds();
    j["wall_seconds"] = s.WallSeconds();
    j["frames_per_wall_second"] =
        s.WallSeconds() > 0.0 ? static_cast<double>(s.Frames()) / s.WallSeconds() : 0.0;
    j["levels_won"] = report.levelsWon;
    j["levels_lost"] = report.levelsLost;
    j["tutorial_levels"] = report.tutorialLevels;
    j["challenges_played"] = report.challengesPlayed;
    j["challenges_won"] = report.challengesWon;
    j["challenges_lost"] = report.challengesLost;
    j["challenges_given_up"] = report.challengesGivenUp;
    j["final_level"] = report.finalLevel ? nlohmann::ordered_json(*report.finalLevel) : nullptr;
    j["coins"] = report.coins ? nlohmann::ordered_json(*report.coins) : nullptr;
    j["saves"] = {
        {"failed_writes", report.failedSaves},
        {"failing_at_exit", report.savesFailingAtExit},
        {"last_failure", report.lastSaveFailure},
    };
    if (report.spending) {
        const SpendingReport& spent = *report.spending;
        j["collection"] = {{"chests", spent.chests},         {"unlocks", spent.unlocks},
                           {"level_ups", spent.levelUps},    {"prizes", spent.prizes},
                           {"coin_gifts", spent.coinGifts},  {"final_knife", spent.finalKnife},
                           {"final_knife_name", spent.finalKnifeName}};
    }
    j["heap_allocations_per_frame"] = {
        {"warmup_frames", FrameStats::kWarmupFrames},
        {"measured_frames", s.MeasuredFrames()},
        {"median", s.MedianAllocations()},
        {"mean", s.MeanAllocations()},
        {"max", s.MaxAllocations()},
        {"frames_with_allocations", s.FramesWithAllocations()},
    };
    j["exit_code"] = report.exitCode;
    return j.dump(2);
}

bool WriteReport(const RunReport& report, const std::string& destination) {
    const std::string json = ReportToJson(report) + "\n";
    if (destination == "-") {
        std::cout << json << std::flush;
        return true;
    }
    if (!engine::AtomicFile::WriteTextAtomic(destination, json)) {
        spdlog::error("Could not write the report to {}", destination);
        return false;
    }
    return true;
}

}  // namespace app
