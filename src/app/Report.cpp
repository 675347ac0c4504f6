/*
 * Turns the figures of a run into one indented JSON object and hands it to a file or to standard
 * output. ReportToJson sets the order of the keys and calls the helpers, which each build one
 * subtree from FrameStats. Histograms are reduced on the way, by Timing when they hold nanoseconds
 * and by Counts when they hold plain numbers. A figure the run does not have becomes null or its
 * key is left out, depending on the field. Memory also reads the live process, so its first block
 * describes the moment of the call, not the last frame.
 */
#include "app/Report.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/ProcessMemory.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// 16,667,000 ns becomes 16,667.0 µs; the division is in floating point, so parts of a microsecond
// survive.
double Micros(double nanos) {
    return nanos / 1000.0;
}

// Median, 99th percentile, maximum and mean of a histogram of nanoseconds, in microseconds.
Json Timing(const engine::Histogram& h) {
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    return {{"p50_us", Micros(h.Quantile(0.5))},
            {"p99_us", Micros(h.Quantile(0.99))},
            {"max_us", Micros(static_cast<double>(h.Max()))},
            {"mean_us", Micros(h.Mean())}};
}

// The same summary without the change of unit, for histograms whose samples are already counts.
// "frames" is the number of samples.
Json Counts(const engine::Histogram& h) {
    return {{"frames", h.Count()}, {"median", h.Quantile(0.5)}, {"p99", h.Quantile(0.99)}, {"max", h.Max()},
            {"mean", h.Mean()}};
}

// The engine's phases come first, in the order of their enum, then the totals under fixed names.
// All of them share one object, so a phase named like a fixed key would be overwritten by it.
Json FramePhases(const FrameStats& s) {
    Json phases;
    phases["measured_frames"] = s.MeasuredFrames();
    for (std::size_t i = 0; i < engine::kFramePhaseCount; ++i) {
        const auto phase = static_cast<engine::FramePhase>(i);
        phases[std::string(engine::FramePhaseName(phase))] = Timing(s.Phase(phase));
    }
    phases["game"] = Timing(s.GamePhases());
    phases["frame"] = Timing(s.FrameTime());
    phases["cpu_per_frame"] = Timing(s.CpuTime());
    Json bins = Json::array();
    for (std::size_t i = 0; i < s.FrameBins().size(); ++i) {
        Json bin;
        // Bins are matched to their upper limits by index. A bin past the end of the limits is
        // open-ended and gets null: with limits of 10 and 20 and three bins, the rows would read
        // 10, 20 and null.
        if (i < FrameStats::kFrameBinsMs.size())
            bin["up_to_ms"] = FrameStats::kFrameBinsMs[i];
        else
            bin["up_to_ms"] = nullptr;
        bin["frames"] = s.FrameBins()[i];
        bins.push_back(bin);
    }
    phases["frame_time_histogram"] = bins;
    return phases;
}

Json RenderWork(const FrameStats& s) {
    const FrameStats::RenderCounts* counts = s.Render();
    // Returning nullptr builds a JSON null, so the key stays in the report with no value.
    if (!counts) return nullptr;
    return {{"drawn_frames", s.DrawnFrames()},
            {"texture_uploads", Counts(counts->uploads)},
            {"rasterisations", Counts(counts->rasterisations)},
            {"draw_calls", Counts(counts->drawCalls)}};
}

// Indexed by texture kind, so the order must follow the engine's enum. The array's size comes from
// the engine: a surplus name fails to compile, but a kind added without a name leaves a null
// pointer here, which Textures would then use as a key.
constexpr const char* kTextureKindNames[engine::kTextureKindCount] = {"sprite", "silhouette", "text",
                                                                      "placeholder", "reusable"};

Json Textures(const FrameStats& s) {
    const engine::RenderStats* stats = s.LastRenderStats();
    if (!stats) return nullptr;
    Json kinds;
    long long count = 0;
    for (std::size_t i = 0; i < engine::kTextureKindCount; ++i) {
        const engine::TextureTally& tally = stats->textures[i];
        kinds[kTextureKindNames[i]] = {
            {"count", tally.count}, {"bytes", tally.bytes}, {"peak_bytes", tally.peakBytes}};
        // The total count is summed here from the kinds, while the byte totals are taken from the
        // renderer's own figures.
        count += tally.count;
    }
    return {{"count", count},
            {"bytes", stats->TextureBytes()},
            {"peak_bytes", stats->texturePeakBytes},
            {"uploads", stats->textureUploads},
            {"by_kind", kinds},
            {"source_bytes", stats->sourceBytes}};
}

// A reading of the process's memory: the resident set, split into anonymous memory (heaps, thread stacks,
// the GL driver's buffers and shaders) and mapped files (the code of the program and its libraries), and
// the C heap's bytes in use against the free bytes it holds. Unknown figures are null.
Json MemoryReading(const engine::ProcessMemory& m) {
    // A negative figure means unknown; 0 is a real reading and is written as 0.
    const auto known = [](std::int64_t bytes) { return bytes >= 0 ? Json(bytes) : Json(nullptr); };
    return {{"rss_bytes", known(m.residentBytes)},
            {"anonymous_bytes", known(m.anonymousBytes)},
            {"file_bytes", known(m.fileBytes)},
            {"heap",
             {{"in_use_bytes", known(m.heapInUseBytes)},
              {"free_held_bytes", known(m.heapFreeBytes)},
              {"mapped_bytes", known(m.heapMappedBytes)}}}};
}

// Memory at the end and at the highest resident moment the frames saw, with the owners known there: the
// renderer's textures (a software GL driver keeps them in the C heap, a GPU's driver outside it), the C
// heap's bytes in use and free, the anonymous memory beyond what the heap has handed out (its free pages
// still resident, thread stacks, the GL driver's compiled shaders) and the mapped files.
Json Memory(const FrameStats& s) {
    Json memory = MemoryReading(engine::ReadProcessMemory());
    // This peak is a separate reading of the process, without a breakdown. The at_peak block
    // further down is a sample taken during the frames, so the two need not agree.
    const std::int64_t peak = engine::PeakResidentBytes();
    memory["peak_rss_bytes"] = peak >= 0 ? Json(peak) : Json(nullptr);
    const engine::ProcessMemory& atPeak = s.PeakMemory();
    // With no resident figure there is no sample to describe, so at_peak is left out altogether.
    if (atPeak.residentBytes < 0) return memory;
    Json sample = MemoryReading(atPeak);
    sample["frame"] = s.FrameAtPeakMemory();
    const std::int64_t textures = std::max<std::int64_t>(0, s.TextureBytesAtPeakMemory());
    // The subtraction needs real readings: an unknown figure of -1 would turn 500 bytes into 501.
    if (atPeak.anonymousBytes >= 0 && atPeak.heapInUseBytes >= 0 && atPeak.heapFreeBytes >= 0) {
        // With 300 MB anonymous and 220 MB in use, 80 MB lie beyond the heap's live blocks. Blocks
        // in use need not be resident, so the difference can drop below zero and is held at 0. The
        // owners overlap (free heap pages still resident count in two of them), so they do not add
        // up to the resident set.
        const std::int64_t beyondHeap = atPeak.anonymousBytes - atPeak.heapInUseBytes;
        sample["by_owner"] = {{"textures_bytes", textures},
                              {"heap_in_use_bytes", atPeak.heapInUseBytes},
                              {"heap_free_held_bytes", atPeak.heapFreeBytes},
                              {"anonymous_beyond_heap_in_use_bytes", std::max<std::int64_t>(0, beyondHeap)},
                              {"mapped_files_bytes", atPeak.fileBytes}};
    }
    memory["at_peak"] = std::move(sample);
    return memory;
}

}  // namespace

std::string ReportToJson(const RunReport& report) {
    Json j;
    const FrameStats& s = report.stats;
    j["frames"] = s.Frames();
    j["simulated_seconds"] = s.SimulatedSeconds();
    j["wall_seconds"] = s.WallSeconds();
    // 600 frames in 2 s give 300; a run with no measured wall time gives 0 instead of a division
    // by zero.
    j["frames_per_wall_second"] =
        s.WallSeconds() > 0.0 ? static_cast<double>(s.Frames()) / s.WallSeconds() : 0.0;
    j["levels_won"] = report.levelsWon;
    j["levels_lost"] = report.levelsLost;
    j["tutorial_levels"] = report.tutorialLevels;
    j["challenges_played"] = report.challengesPlayed;
    j["challenges_won"] = report.challengesWon;
    j["challenges_lost"] = report.challengesLost;
    j["challenges_given_up"] = report.challengesGivenUp;
    // Wrapping the value in Json gives both arms of the conditional one type; an int and nullptr
    // have none in common.
    j["final_level"] = report.finalLevel ? Json(*report.finalLevel) : nullptr;
    j["coins"] = report.coins ? Json(*report.coins) : nullptr;
    j["saves"] = {
        {"failed_writes", report.failedSaves},
        {"failing_at_exit", report.savesFailingAtExit},
        {"last_failure", report.lastSaveFailure},
    };
    // Without spending the "collection" key is absent, not null, so a reader has to test for it.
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
        {"p99", s.Allocations().Quantile(0.99)},
        {"mean", s.MeanAllocations()},
        {"max", s.MaxAllocations()},
        {"frames_with_allocations", s.FramesWithAllocations()},
        {"worker_thread_allocations", s.WorkerAllocations()},
        {"steady_frames", Counts(s.SteadyFrameAllocations())},
        {"frames_building_objects",
         {{"frames", s.BuildFrameAllocations().Count()}, {"median", s.BuildFrameAllocations().Quantile(0.5)},
          {"max", s.BuildFrameAllocations().Max()}}},
    };
    j["frame_phases"] = FramePhases(s);
    j["render_per_frame"] = RenderWork(s);
    j["textures"] = Textures(s);
    j["memory"] = Memory(s);
    // Left out when no time was recorded, unlike the level and coins above, which turn into null.
    if (report.firstPresentUnixMicros) j["first_present_unix_us"] = *report.firstPresentUnixMicros;
    j["exit_code"] = report.exitCode;
    // Indents by two spaces. The library throws on strings that are not valid UTF-8, so the
    // failure text and the knife name must be UTF-8.
    return j.dump(2);
}

// The report is built in full before the destination is looked at. False can come only from the
// file branch; "-" is a reserved name and never reaches the file writer.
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
