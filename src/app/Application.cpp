#include "app/Application.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/CrashReplay.h"
#include "app/GameSession.h"
#include "app/GameSettings.h"
#include "app/HotReload.h"
#include "app/LogCapture.h"
#include "app/Recorder.h"
#include "app/ReplayPlayer.h"
#include "app/Report.h"
#include "app/ScenarioRunner.h"
#include "app/WindowedDriver.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/platform/AppVersion.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/GraphicsDriverPreload.h"
#include "engine/platform/HeapTuning.h"
#include "engine/ui/InputSystem.h"

namespace app {

namespace {

// The engine log goes to standard error, so --report - keeps standard output for the JSON.
std::shared_ptr<LogCapture> SetUpLog(const std::string& level, bool capture) {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::vector<spdlog::sink_ptr> sinks{console};
    std::shared_ptr<LogCapture> captured;
    if (capture) {
        captured = std::make_shared<LogCapture>();
        captured->set_level(spdlog::level::trace);
        sinks.push_back(captured);
    }
    auto logger = std::make_shared<spdlog::logger>("bladespin", sinks.begin(), sinks.end());
    console->set_level(spdlog::level::from_str(level));
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
    return captured;
}

// The bot's time budget: ten simulated minutes a level, far more than a level takes even with losses.
constexpr std::uint64_t kBotFramesPerLevel = 60 * 600;

std::uint64_t FrameLimit(const AppOptions& options) {
    if (options.frames) return *options.frames;
    if (options.seconds) return static_cast<std::uint64_t>(std::llround(*options.seconds * 60.0));
    return 0;  // no limit
}

// The services' options the command line may change.
ServiceHost::Config ServicesFor(const AppOptions& options) {
    ServiceHost::Config services;
    if (options.remoteSettings) services.options.remoteSettingsUrl = *options.remoteSettings;
    services.options.interstitialsOff = options.noInterstitials;
    if (options.storePage) services.options.storePageUrl = *options.storePage;
    return services;
}

// What a recording starts from, read before the session opens the data folder.
ReplayHeader RecordingHeader(const AppOptions& options) {
    ReplayHeader header;
    header.version = std::string(engine::AppVersion::BuildText());
    header.seed = options.seed;
    header.remoteSettings = options.remoteSettings.value_or("");
    header.noInterstitials = options.noInterstitials;
    header.files = ReplayHeader::SnapshotFolder(engine::DataFolder::ResolveRoot(
        options.dataDir, engine::DataFolder::Environment::FromProcess(), GameSettings().folderName));
    return header;
}

// Every session is recorded: to --record's file, else to a scratch file that only a crash keeps.
std::unique_ptr<Recorder> StartRecording(const AppOptions& options, ReplayHeader header,
                                         engine::Runtime& runtime, const std::filesystem::path& dataDir) {
#ifdef __EMSCRIPTEN__
    return nullptr;
#else
    header.output = runtime.Input().ScreenSize();
    auto recorder = Recorder::Start(header, options.record.value_or(std::filesystem::path{}), dataDir);
    if (!recorder) return nullptr;
    recorder->Attach(runtime);
    if (options.record) spdlog::info("Recording the session to {}", recorder->KeptPath());
    return recorder;
#endif
}

int RunScenario(const AppOptions& options, std::shared_ptr<LogCapture> log) {
    std::vector<ScenarioLine> lines;
    ScenarioParseError parseError;
    if (!ReadScenario(*options.script, lines, parseError)) {
        std::cerr << "line " << parseError.line << ": " << parseError.message << std::endl;
        return 2;
    }
    ScenarioRunner::Config config;
    config.assetsDir = options.assetsDir.value_or(DefaultAssetsDir());
    config.dataDir = options.dataDir;
    config.seed = options.seed;
    config.demoScene = options.demo;
    config.log = std::move(log);
    config.remoteSettingsUrl = options.remoteSettings.value_or("");
    ScenarioRunner runner(config);
    return runner.Run(lines);
}

// What the player reached: read from the profile before the session shuts down, with whether it is all
// on disk. Progress that could not be saved makes the run fail.
void ReadProgress(engine::Runtime& runtime, RunReport& report) {
    if (const PlayerData* profile = Locator::Get<PlayerData>()) {
        report.finalLevel = profile->CurrentLevel();
        report.coins = profile->Coin();
    }
    // The game asked to end (it cannot be played): the run fails with its code.
    report.exitCode = std::max(report.exitCode, runtime.ExitCode());
    const engine::SaveHealth& health = *runtime.Platform().saveHealth;
    report.failedSaves = health.FailedWrites();
    report.savesFailingAtExit = health.IsFailing();
    report.lastSaveFailure = health.LastFailure();
    if (health.IsFailing()) {
        spdlog::error("Progress made this session is not all saved ({})", health.LastFailure());
        report.exitCode = 1;
    }
}

void ReadBot(const AutoplayBot& bot, RunReport& report) {
    report.levelsWon = bot.LevelsWon();
    report.levelsLost = bot.LevelsLost();
    const AutoplayChallenges& challenges = bot.Challenges();
    report.tutorialLevels = challenges.TutorialLevels();
    report.challengesPlayed = challenges.ChallengesPlayed();
    report.challengesWon = challenges.ChallengesWon();
    report.challengesLost = challenges.ChallengesLost();
    report.challengesGivenUp = challenges.ChallengesGivenUp();
    report.spending = bot.Spending();
}

// Without --levels the bot plays on until the frame limit.
int LevelsToWin(const AppOptions& options) {
    return options.levels.value_or(std::numeric_limits<int>::max());
}

void FinishBot(const AutoplayBot& bot, const AppOptions& options, RunReport& report) {
    ReadBot(bot, report);
    if (options.levelLog && !bot.Levels().Write(*options.levelLog)) report.exitCode = 1;
}

int RunHeadless(const AppOptions& options) {
    SessionConfig config;
    config.seed = options.seed;
    config.headless = true;
    config.assetsDir = options.assetsDir.value_or(DefaultAssetsDir());
    config.dataDir = options.dataDir;
    config.demoScene = options.demo;
    config.safeInsets = options.safeArea;
    config.services = ServicesFor(options);
    ReplayHeader header = RecordingHeader(options);
    GameSession session(config);
    session.Boot();
    std::unique_ptr<Recorder> recorder =
        StartRecording(options, std::move(header), session.GetRuntime(), session.DataDir());
    if (options.watch) HotReload::Start(session.GetRuntime());
    std::optional<AutoplayBot> bot;
    if (options.autoplay)
        bot.emplace(session.GetRuntime(), LevelsToWin(options), *FindPlayerModel(options.skill), options.seed);

    RunReport report;
    report.stats.Start();
    std::uint64_t frames = FrameLimit(options);
    // Headless without a limit would never end: one simulated minute, or for the bot ten per level asked.
    if (frames == 0)
        frames =
            bot && options.levels ? static_cast<std::uint64_t>(*options.levels) * kBotFramesPerLevel : 3600;
    for (std::uint64_t i = 0; i < frames && !(bot && bot->Done()) && !session.GetRuntime().ExitRequested(); ++i) {
        // The bot is the player's finger, outside the game's frame, as in a window (WindowedRun::afterFrame).
        report.stats.BeginFrame(session.GetRuntime());
        session.Frame();
        report.stats.EndFrame(session.GetRuntime());
        if (recorder) recorder->AfterFrame();
        if (bot) bot->Step();
    }
    if (recorder) recorder->Finish();
    if (options.screenshot && !session.SaveScreenshot(*options.screenshot)) report.exitCode = 1;
    ReadProgress(session.GetRuntime(), report);
    if (bot) {
        FinishBot(*bot, options, report);
        if (options.levels && !bot->Done()) {
            spdlog::error("Autoplay won {} of {} levels before the time ran out", bot->LevelsWon(),
                          *options.levels);
            report.exitCode = 1;
        }
        // The bot's input feed lives in the session's input system: it goes first.
        bot.reset();
    }
    session.Shutdown();
    if (options.report) WriteReport(report, *options.report);
    return report.exitCode;
}

int RunInWindow(const AppOptions& options) {
    WindowedRun run;
    run.session.seed = options.seed;
    run.session.assetsDir = options.assetsDir.value_or(DefaultAssetsDir());
    run.session.dataDir = options.dataDir;
    run.session.demoScene = options.demo;
    run.session.safeInsets = options.safeArea;
    run.session.services = ServicesFor(options);
    run.frameLimit = FrameLimit(options);
    RunReport report;
    std::optional<AutoplayBot> bot;
    std::unique_ptr<Recorder> recorder;
    // A recording made on purpose runs on fixed steps, to replay frame for frame anywhere; the crash
    // recording of every session keeps to the wall clock and notes each frame's length.
    if (options.record) run.frameStep = [](float) { return GameSession::kFrameSeconds; };
    run.afterBoot = [&, header = RecordingHeader(options)](engine::Runtime& runtime) {
        recorder = StartRecording(options, header, runtime, runtime.Platform().dataFolder.GetRoot());
        if (options.watch) HotReload::Start(runtime);
    };
    run.afterFrame = [&bot, &recorder, &options](engine::Runtime& runtime) {
        if (recorder) recorder->AfterFrame();
        if (!options.autoplay) return true;
        if (!bot) bot.emplace(runtime, LevelsToWin(options), *FindPlayerModel(options.skill), options.seed);
        bot->Step();
        return !bot->Done();
    };
    run.beforeShutdown = [&](engine::Runtime& runtime) {
        if (recorder) recorder->Finish();
        ReadProgress(runtime, report);
        if (bot) FinishBot(*bot, options, report);
        bot.reset();
    };
    run.afterRun = [&] {
        if (options.report) WriteReport(report, *options.report);
    };
    return RunWindowed(run, report, options.screenshot);
}

}  // namespace

int RunApplication(int argc, char** argv) {
    engine::TuneHeap();
    int exitCode = 0;
    const auto options = ParseCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;
    // A window is coming: the GL driver loads on a worker while the display connection is made.
    const engine::GraphicsDriverPreload driver = !options->headless && !options->script
                                                     ? engine::GraphicsDriverPreload::Start()
                                                     : engine::GraphicsDriverPreload{};
    auto log = SetUpLog(options->logLevel, options->script.has_value());
    InstallCrashHandlers();
    if (options->replay) {
        ReplayRunOptions replay;
        replay.file = *options->replay;
        replay.assetsDir = options->assetsDir.value_or(DefaultAssetsDir());
        replay.dataDir = options->dataDir;
        replay.headless = options->headless;
        replay.screenshot = options->screenshot;
        return RunReplay(replay);
    }
    if (options->script) return RunScenario(*options, std::move(log));
    if (options->headless) return RunHeadless(*options);
    return RunInWindow(*options);
}

}  // namespace app
