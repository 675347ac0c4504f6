#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScenarioScript.h"

namespace app {

class LogCapture;

// Runs a scenario file against the real game, headless, line by line. Exit codes: 0 every line held,
// 1 an expectation failed ("line N: expected ..., got ..."), 2 the file is malformed or a command could
// not run. Layers of the game add their own commands and probes through AddCommand and AddProbe.
class ScenarioRunner {
public:
    struct Config {
        std::filesystem::path assetsDir;
        std::optional<std::filesystem::path> dataDir;  // a fresh temporary folder when not given
        std::uint64_t seed = 1;
        std::shared_ptr<LogCapture> log;
        // Boot the engine demo instead of the game (also the command "demo" before boot).
        bool demoScene = false;
        // The headless output in pixels (the command "screen W H" before boot).
        engine::Vec2 headlessOutput{540.0f, 960.0f};
        // The screen's unsafe edges in pixels (the command "safe-area TOP BOTTOM"); none: the default.
        std::optional<engine::SafeInsets> safeInsets;
        // The remote settings address of every session (the command line's --remote-settings).
        std::string remoteSettingsUrl;
    };

    enum class Status { Ok, Failed, Error };
    struct Outcome {
        Status status = Status::Ok;
        std::string message;
        static Outcome Ok() { return {}; }
        static Outcome Fail(std::string m) { return {Status::Failed, std::move(m)}; }
        static Outcome Error(std::string m) { return {Status::Error, std::move(m)}; }
    };

    enum class When { BeforeBoot, AfterBoot, Any };
    using CommandFn = std::function<Outcome(ScenarioRunner&, std::span<const std::string> args)>;
    using ValidateFn = std::function<std::optional<std::string>(std::span<const std::string> args)>;
    struct CommandSpec {
        CommandSpec(std::size_t minArgs_, std::size_t maxArgs_, When when_, CommandFn run_,
                    ValidateFn validate_ = {})
            : minArgs(minArgs_),
              maxArgs(maxArgs_),
              when(when_),
              run(std::move(run_)),
              validate(std::move(validate_)) {}
        std::size_t minArgs = 0;
        std::size_t maxArgs = 0;
        When when = When::Any;
        CommandFn run;
        // Checked while the file is validated, before anything runs; empty when the words are enough.
        ValidateFn validate;
    };

    // A probe reads one value of the running game: a number or text, or nothing ("missing").
    using ProbeFn = std::function<std::optional<std::string>(
        ScenarioRunner&, std::span<const std::string> args, std::string& error)>;
    struct ProbeSpec {
        ProbeSpec(std::size_t args_, ProbeFn read_, bool needsBoot_ = true)
            : args(args_), read(std::move(read_)), needsBoot(needsBoot_) {}
        std::size_t args = 0;
        ProbeFn read;
        bool needsBoot = true;
    };

    explicit ScenarioRunner(Config config);
    ~ScenarioRunner();

    void AddCommand(std::string name, CommandSpec spec);
    void AddProbe(std::string name, ProbeSpec spec);
    // Work outside the game's clock (a transfer on a worker thread) that is under way now. While any is,
    // frames are paced at real time: a headless frame takes microseconds, and "within 30 s" must give such
    // work the 30 s a device would.
    using OutsideWorkFn = std::function<bool()>;
    void AddOutsideWork(OutsideWorkFn busy);

    int Run(const std::vector<ScenarioLine>& lines);

    // What commands and probes work with.
    GameSession* Session() { return m_Session.get(); }
    const std::filesystem::path& DataDir() const { return m_DataDir; }
    LogCapture* Log() { return m_Config.log.get(); }
    // Advances the game by frames of 1/60 s.
    void AdvanceFrames(std::uint64_t frames);
    void StartSession();
    // Before boot: what the next session starts with.
    void SetDemoScene(bool demo) { m_Config.demoScene = demo; }
    void SetSeed(std::uint64_t seed) { m_Seed = seed; }
    void SetHeadlessOutput(engine::Vec2 pixels) { m_Config.headlessOutput = pixels; }
    // The screen's unsafe edges, now and for every later session.
    void SetSafeInsets(engine::SafeInsets insets);
    // The network the device reports, now and for every later session.
    void SetNetworkOverride(bool reachable);
    // The remote settings address of the next session.
    void SetRemoteSettingsUrl(std::string url) { m_Config.remoteSettingsUrl = std::move(url); }
    // Before boot: the scripted ad network's fill when the next session starts.
    void SetAdsFill(bool fill) { m_AdsFill = fill; }
    // Before boot: whether the loading screen covers the next start-up.
    void SetShowSplash(bool show) { m_ShowSplash = show; }
    // Before boot: the house network of the desktop in place of the scripted one.
    void SetHouseAds(bool house) { m_HouseAds = house; }

private:
    struct Condition {
        std::string probe;
        std::vector<std::string> args;
        std::string op;
        std::string expected;
        std::string text;
    };

    void RegisterBuiltins();
    std::optional<std::string> Validate(const ScenarioLine& line) const;
    std::optional<Condition> ParseCondition(std::span<const std::string> words, std::string& error) const;
    Outcome Execute(const ScenarioLine& line);
    // Whether the condition holds now, with the value actually read.
    bool Evaluate(const Condition& condition, std::string& actual, std::string& error);

    // One frame of 1/60 s, paced at real time while outside work is under way.
    void StepFrame();
    bool OutsideWorkUnderWay() const;

    Outcome Expect(std::span<const std::string> words);
    Outcome WaitUntil(std::span<const std::string> words);
    Outcome Print(std::span<const std::string> words);

    Config m_Config;
    std::filesystem::path m_DataDir;
    bool m_OwnsDataDir = false;
    std::uint64_t m_Seed;
    std::unique_ptr<GameSession> m_Session;
    std::map<std::string, CommandSpec, std::less<>> m_Commands;
    std::map<std::string, ProbeSpec, std::less<>> m_Probes;
    std::vector<OutsideWorkFn> m_OutsideWork;
    int m_CurrentLine = 0;
    std::optional<bool> m_NetworkOverride;
    bool m_AdsFill = false;
    bool m_ShowSplash = false;
    bool m_HouseAds = false;
};

// Compares a probe's value with an expected one: numerically when both are numbers, else as texts.
bool CompareScenarioValues(const std::string& actual, const std::string& op, const std::string& expected);

}  // namespace app
