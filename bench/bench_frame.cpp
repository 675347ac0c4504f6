// The frame's cost over a fixed scripted minute of play: level 29's boss (satellites, shields) with the
// autoplay bot throwing, so knives stick, and the popups the level's end opens, which the bot answers
// before it plays on. Frames are exactly 1/60 s, the seed is fixed, so every run plays the same minute.
//
// - BM_ScriptedMinuteWindowed: drawn every frame in a real window (under xvfb-run when there is no
//   display; the offscreen software renderer when no window opens at all, which the label says).
// - BM_ScriptedMinuteHeadless: the same minute without drawing, as --headless runs it.
// - BM_LosingMinuteHeadless: the boss with three knives a try, lost over and over: the second-chance
//   and lose popups and the restarts.
//
// Counters: per phase p50/p99 in microseconds, the game's phases (all but present) p99, the process's
// CPU time per frame, draw calls and texture uploads per drawn frame, heap allocations in the median and
// p99 frame, textures held (with the bytes of the captions kept rendered) and peak RSS.
// BLADESPIN_BENCH_SECONDS shortens the minute (CTest's smoke run); BLADESPIN_BENCH_REPORT=FILE also writes
// the whole --report JSON of the windowed run there; BLADESPIN_BENCH_FRAME_LOG=FILE writes one line per frame
// of each run there (its phases and what it made: allocations, rasters, texts, uploads, bands of large
// rasters, texture destroys, draw calls), for finding what the slowest frames did.

#include <SDL.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/Report.h"
#include "core/Locator.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HeapTuning.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/Window.h"
#include "engine/runtime/Runtime.h"
#include "gameplay/GameController.h"

namespace {

// Boss 2006: satellites and three shields. On the current tables the bot, holding the first knife, loses
// it once in the minute (the second-chance and lose popups, the restart) and wins it once (the win popup's
// coin flight).
constexpr int kBossLevel = 29;

std::uint64_t ScriptedFrames() {
    double seconds = 60.0;
    if (const char* asked = std::getenv("BLADESPIN_BENCH_SECONDS")) seconds = std::atof(asked);
    return static_cast<std::uint64_t>(seconds > 0.0 ? seconds * 60.0 : 3600.0);
}

double PeakRssMiB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void PresetProfile(const std::filesystem::path& folder) {
    auto services = engine::PlatformServices::CreateDefault(engine::DataFolder(folder));
    services.preferences->SetInt("LevelTutorialMode", 0);
    services.preferences->SetInt("IFTOC", 1);
    services.preferences->SetInt("CurrentLevel", kBossLevel);
}

// One line a frame, appended to BLADESPIN_BENCH_FRAME_LOG's file: which run, the frame, its phases in
// microseconds, then the main thread's allocations and the renderer's work during it (textures made,
// bands of large rasters uploaded, textures destroyed, draw calls).
class FrameLog {
public:
    explicit FrameLog(const char* run) : m_Run(run) {
        if (const char* file = std::getenv("BLADESPIN_BENCH_FRAME_LOG")) m_File = std::fopen(file, "a");
    }
    ~FrameLog() {
        if (m_File) std::fclose(m_File);
    }
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void Begin(engine::Runtime& runtime) {
        if (!m_File) return;
        m_Allocations = engine::ThreadHeapAllocationCount();
        if (engine::Renderer* renderer = runtime.GetRenderer()) m_Before = renderer->Context().Stats();
    }
    void End(engine::Runtime& runtime, std::uint64_t frame) {
        if (!m_File) return;
        const engine::FramePhaseTimes& phases = runtime.LastFramePhases();
        std::fprintf(m_File, "%s %llu", m_Run, static_cast<unsigned long long>(frame));
        for (const std::int64_t nanos : phases.nanos)
            std::fprintf(m_File, " %lld", static_cast<long long>(nanos / 1000));
        engine::RenderStats now;
        if (engine::Renderer* renderer = runtime.GetRenderer()) now = renderer->Context().Stats();
        if (now.frames < m_Before.frames) m_Before = {};
        std::fprintf(
            m_File, " allocs=%llu rasters=%lld texts=%lld uploads=%lld bands=%lld destroys=%lld draws=%lld\n",
            static_cast<unsigned long long>(engine::ThreadHeapAllocationCount() - m_Allocations),
            now.rasterisations - m_Before.rasterisations, now.textRenders - m_Before.textRenders,
            now.textureUploads - m_Before.textureUploads, now.bandUploads - m_Before.bandUploads,
            now.textureDestroys - m_Before.textureDestroys, now.drawCalls - m_Before.drawCalls);
    }

private:
    const char* m_Run;
    std::FILE* m_File = nullptr;
    std::uint64_t m_Allocations = 0;
    engine::RenderStats m_Before;
};

// Plays the minute; the report holds what FrameStats measured. `knifeCap` > 0 keeps the knives left at
// most that, so every level is lost: the second-chance popup, the lose popup and the restarts.
void PlayMinute(app::GameSession& session, app::RunReport& report, const char* run, bool pumpEvents,
                int knifeCap = 0) {
    FrameLog log(run);
    session.Boot();
    app::AutoplayBot bot(session.GetRuntime(), 1000);
    const std::uint64_t frames = ScriptedFrames();
    report.stats.Start();
    for (std::uint64_t i = 0; i < frames; ++i) {
        if (pumpEvents) SDL_PumpEvents();
        if (GameController* controller = Locator::Get<GameController>();
            knifeCap > 0 && controller && controller->TimeHits() > knifeCap)
            controller->SetTimeHits(knifeCap);
        report.stats.BeginFrame(session.GetRuntime());
        log.Begin(session.GetRuntime());
        session.Frame();
        report.stats.EndFrame(session.GetRuntime());
        log.End(session.GetRuntime(), i);
        bot.Step();
    }
    report.levelsWon = bot.LevelsWon();
    report.levelsLost = bot.LevelsLost();
}

// The process's peak RSS is published by the windowed run only, which the program runs first.
void Publish(benchmark::State& state, const app::RunReport& report, bool peakRss) {
    const app::FrameStats& s = report.stats;
    const auto us = [](double nanos) { return nanos / 1000.0; };
    for (std::size_t i = 0; i < engine::kFramePhaseCount; ++i) {
        const auto phase = static_cast<engine::FramePhase>(i);
        const std::string name(engine::FramePhaseName(phase));
        state.counters[name + "_p50_us"] = us(s.Phase(phase).Quantile(0.5));
        state.counters[name + "_p99_us"] = us(s.Phase(phase).Quantile(0.99));
    }
    state.counters["game_p50_us"] = us(s.GamePhases().Quantile(0.5));
    state.counters["game_p99_us"] = us(s.GamePhases().Quantile(0.99));
    state.counters["frame_p99_us"] = us(s.FrameTime().Quantile(0.99));
    state.counters["cpu_per_frame_us"] = us(s.CpuTime().Mean());
    state.counters["cpu_p99_us"] = us(s.CpuTime().Quantile(0.99));
    state.counters["allocs_median"] = s.Allocations().Quantile(0.5);
    state.counters["allocs_p99"] = s.Allocations().Quantile(0.99);
    state.counters["allocating_frames"] = static_cast<double>(s.FramesWithAllocations());
    state.counters["steady_allocs_p99"] = s.SteadyFrameAllocations().Quantile(0.99);
    state.counters["steady_allocs_max"] = static_cast<double>(s.SteadyFrameAllocations().Max());
    state.counters["build_frames"] = static_cast<double>(s.BuildFrameAllocations().Count());
    if (const app::FrameStats::RenderCounts* render = s.Render()) {
        state.counters["draw_calls_median"] = render->drawCalls.Quantile(0.5);
        state.counters["uploads_median"] = render->uploads.Quantile(0.5);
        state.counters["uploads_p99"] = render->uploads.Quantile(0.99);
    }
    if (const engine::RenderStats* textures = s.LastRenderStats()) {
        long long count = 0;
        for (const engine::TextureTally& tally : textures->textures) count += tally.count;
        state.counters["textures"] = static_cast<double>(count);
        state.counters["texture_MiB"] = static_cast<double>(textures->TextureBytes()) / (1024.0 * 1024.0);
        state.counters["texture_peak_MiB"] =
            static_cast<double>(textures->texturePeakBytes) / (1024.0 * 1024.0);
    }
    state.counters["levels_won"] = report.levelsWon;
    state.counters["levels_lost"] = report.levelsLost;
    if (peakRss) state.counters["peak_rss_MiB"] = PeakRssMiB();
}

void BM_ScriptedMinuteWindowed(benchmark::State& state) {
    for (auto _ : state) {
        engine::TempFolder folder{"bench-frame"};
        PresetProfile(folder.GetPath());
        app::SessionConfig config;
        config.seed = 11;
        config.assetsDir = BLADESPIN_ASSETS;
        config.dataDir = folder.GetPath();
        std::unique_ptr<engine::Window> window;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) window = engine::Window::Create();
        config.headless = window == nullptr;
        state.SetLabel(window ? "window" : "offscreen (no display)");
        app::RunReport report;
        {
            app::GameSession session(config, window.get());
            // Without a window the software renderer still draws every frame.
            session.GetRuntime().SetRenderEveryFrame(true);
            PlayMinute(session, report, "windowed", window != nullptr);
            // Captions kept rendered for the panels that show them (held while their Text lives).
            if (engine::Renderer* renderer = session.GetRuntime().GetRenderer())
                state.counters["held_text_KiB"] =
                    static_cast<double>(renderer->Context().Texts().HeldBytes()) / 1024.0;
            session.Shutdown();
        }
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        Publish(state, report, true);
        if (const char* file = std::getenv("BLADESPIN_BENCH_REPORT")) app::WriteReport(report, file);
    }
}
BENCHMARK(BM_ScriptedMinuteWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

void RunHeadless(benchmark::State& state, const char* run, int knifeCap) {
    for (auto _ : state) {
        engine::TempFolder folder{"bench-frame"};
        PresetProfile(folder.GetPath());
        app::SessionConfig config;
        config.seed = 11;
        config.assetsDir = BLADESPIN_ASSETS;
        config.dataDir = folder.GetPath();
        app::RunReport report;
        {
            app::GameSession session(config);
            PlayMinute(session, report, run, false, knifeCap);
            session.Shutdown();
        }
        Publish(state, report, false);
    }
}

void BM_ScriptedMinuteHeadless(benchmark::State& state) {
    RunHeadless(state, "headless", 0);
}
BENCHMARK(BM_ScriptedMinuteHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same boss with three knives a try: lost again and again, through the second chance and the lose
// popup, each answered by the bot, and the level's restart.
void BM_LosingMinuteHeadless(benchmark::State& state) {
    RunHeadless(state, "losing", 3);
}
BENCHMARK(BM_LosingMinuteHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The game's own start-up settles the heap first (app::RunApplication); the benchmark does the same.
int main(int argc, char** argv) {
    engine::TuneHeap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
