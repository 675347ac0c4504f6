/*
 * Runs the lines of a scenario against a headless game and turns the result into an exit code. The
 * constructor picks the data folder and fills a table of commands and one of probes, which read
 * values; Run checks all lines against these tables before it executes the first. Commands act on
 * the runner and its session, while expect, wait-until and print are handled here and read probes.
 * Settings such as the seed and the network override live in the runner, so StartSession can apply
 * them again after a restart. Game time passes through StepFrame.
 */
#include "app/ScenarioRunner.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/CollectionScenarioCommands.h"
#include "app/GameScenarioCommands.h"
#include "app/HotReloadScenarioCommands.h"
#include "app/LogCapture.h"
#include "app/ScenarioInput.h"
#include "app/ServiceScenarioCommands.h"
#include "app/UiScenarioCommands.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ads/ScriptedAdNetwork.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputSystem.h"

namespace app {

namespace {

// Compared with whole words, so "<" and "<=" cannot be confused; "contains" is the one further
// operator.
constexpr const char* kOperators[] = {"==", "!=", "<=", ">=", "<", ">"};

bool IsOperator(std::string_view word) {
    for (const char* op : kOperators)
        if (word == op) return true;
    return word == "contains";
}

// Takes what strtod takes, so 1e3 is a number, but "12px" is not, as the whole text must be used
// up. true and false count as 1 and 0, which lets a flag be compared with either spelling.
std::optional<double> ParseNumber(const std::string& text) {
    if (text == "true") return 1.0;
    if (text == "false") return 0.0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: strtod stops at its start, which is also its end, and would
    // pass as 0.
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

// ParseNumber reads true as 1, so both words are turned away here by their text. Zero is allowed.
std::optional<double> ParseSeconds(const std::string& text) {
    auto value = ParseNumber(text);
    if (!value || *value < 0.0 || text == "true" || text == "false") return std::nullopt;
    return value;
}

std::string Join(std::span<const std::string> words) {
    std::string text;
    for (const auto& w : words) {
        if (!text.empty()) text += ' ';
        // Quotes keep the word boundaries visible in messages: the words log, "two words", == and
        // 1 come out as log "two words" == 1. An empty word shows as "".
        text += w.find(' ') != std::string::npos || w.empty() ? "\"" + w + "\"" : w;
    }
    return text;
}

// Matches a file name against a pattern with * and ? wildcards.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    // A star either matches nothing and is dropped, or swallows one character and stays. For
    // save*.json and save12.json it swallows 1 and 2, then is dropped, and the rest matches
    // literally. Both ways may be tried, so the work climbs with each further star.
    if (pattern[0] == '*')
        return WildcardMatch(pattern.substr(1), name) ||
               (!name.empty() && WildcardMatch(pattern, name.substr(1)));
    if (name.empty()) return false;
    return (pattern[0] == '?' || pattern[0] == name[0]) && WildcardMatch(pattern.substr(1), name.substr(1));
}

// Active in the hierarchy and under no canvas that is switched off: a panel is hidden by its canvas,
// never as an object.
bool IsShown(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (const engine::GameObject* o = &object; o; o = o->Parent())
        if (const auto* canvas = o->GetComponent<engine::Canvas>(); canvas && !canvas->Enabled())
            return false;
    return true;
}

std::filesystem::path MakeTemporaryDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bladespin-scenario-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so after success pattern holds the real
    // name of the folder it created.
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path() / "bladespin-scenario";
    return pattern;
}

}  // namespace

// "contains" works on the text even when both sides are numbers. Otherwise two numbers compare by
// value, so 10 is greater than 9 although it sorts before it as text. If either side is not a
// number, only == and != can hold, and an ordering is false.
bool CompareScenarioValues(const std::string& actual, const std::string& op, const std::string& expected) {
    if (op == "contains") return actual.find(expected) != std::string::npos;
    const auto a = ParseNumber(actual);
    const auto e = ParseNumber(expected);
    if (a && e) {
        // Values read back through float fields (0.3f) compare equal to their written form.
        const double tolerance = 1e-6 * std::max(1.0, std::abs(*e));
        // The slack follows the size of the expected value: 0.000001 up to 1, and 0.001 at 1000.
        // The strict operators stay outside that band, so a value within it is equal and neither
        // less nor greater.
        if (op == "==") return std::abs(*a - *e) <= tolerance;
        if (op == "!=") return std::abs(*a - *e) > tolerance;
        if (op == "<=") return *a <= *e + tolerance;
        if (op == ">=") return *a >= *e - tolerance;
        if (op == "<") return *a < *e - tolerance;
        if (op == ">") return *a > *e + tolerance;
        return false;
    }
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    return false;
}

// A folder given by the caller is left in place at the end; a temporary one belongs to the runner
// and is deleted. The built-in commands go in first, so a later registration under the same name
// replaces them.
ScenarioRunner::ScenarioRunner(Config config) : m_Config(std::move(config)), m_Seed(m_Config.seed) {
    if (m_Config.dataDir) {
        m_DataDir = *m_Config.dataDir;
    } else {
        m_DataDir = MakeTemporaryDataDir();
        m_OwnsDataDir = true;
    }
    RegisterBuiltins();
    RegisterGameScenarioCommands(*this);
    RegisterUiScenarioCommands(*this);
    RegisterServiceScenarioCommands(*this);
    RegisterCollectionScenarioCommands(*this);
    RegisterHotReloadScenarioCommands(*this);
}

ScenarioRunner::~ScenarioRunner() {
    // The session works in the data folder, so it has to be gone before the folder is removed.
    m_Session.reset();
    if (m_OwnsDataDir) {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_DataDir, ec);
    }
}

// The last registration of a name wins, which is how a built-in command can be replaced.
void ScenarioRunner::AddCommand(std::string name, CommandSpec spec) {
    m_Commands.insert_or_assign(std::move(name), std::move(spec));
}

void ScenarioRunner::AddProbe(std::string name, ProbeSpec spec) {
    m_Probes.insert_or_assign(std::move(name), std::move(spec));
}

// Called for the first boot and again by restart and kill, so whatever must survive a restart has
// to come from the runner's members, not from the old session.
void ScenarioRunner::StartSession() {
    SessionConfig config;
    config.seed = m_Seed;
    config.headless = true;
    config.assetsDir = m_Config.assetsDir;
    config.dataDir = m_DataDir;
    config.demoScene = m_Config.demoScene;
    config.headlessOutput = m_Config.headlessOutput;
    config.safeInsets = m_Config.safeInsets;
    // Scenarios drive the ads themselves; none is ready until a script says so.
    config.services.ads = m_HouseAds ? ServiceHost::Ads::House : ServiceHost::Ads::Scripted;
    config.services.options.remoteSettingsUrl = m_Config.remoteSettingsUrl;
    config.services.options.showSplash = m_ShowSplash;
    // The new session is constructed before the assignment destroys the old one. On a restart both
    // exist for a moment, so the old one must already have been shut down or killed.
    m_Session = std::make_unique<GameSession>(config);
    // The ad fill and the network override are set between construction and Boot, so the game
    // starts up under them. Scripted() gives null when no scripted network is in use.
    if (engine::ScriptedAdNetwork* ads = m_Session->Services().Scripted()) ads->SetFill(m_AdsFill);
    if (m_NetworkOverride) m_Session->GetRuntime().Platform().reachability->SetOverride(m_NetworkOverride);
    m_Session->Boot();
}

// Stored for the next session and passed on to the running one, so the command works before and
// after boot.
void ScenarioRunner::SetSafeInsets(const engine::SafeInsets insets) {
    m_Config.safeInsets = insets;
    if (m_Session) m_Session->GetRuntime().Input().SetSafeInsets(insets);
}

void ScenarioRunner::AdvanceFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) StepFrame();
}

// The callback is asked again on each native frame, so whatever it captures must stay valid for as
// long as frames run.
void ScenarioRunner::AddOutsideWork(OutsideWorkFn busy) {
    m_OutsideWork.push_back(std::move(busy));
}

bool ScenarioRunner::OutsideWorkUnderWay() const {
    return std::any_of(m_OutsideWork.begin(), m_OutsideWork.end(),
                       [](const OutsideWorkFn& busy) { return busy(); });
}

void ScenarioRunner::StepFrame() {
#ifdef __EMSCRIPTEN__
    // In the browser a transfer completes on the page's own loop, which a sleep here would hold up.
    m_Session->Frame();
#else
    // Frames normally run as fast as they can. While work outside the game is under way, such as a
    // transfer, they are held to real time, or a wait of some seconds would be over in an instant.
    // A frame that took 5 ms sleeps about 11.7 ms more; one longer than 16.667 ms does not sleep.
    const bool paced = OutsideWorkUnderWay();
    const auto started = std::chrono::steady_clock::now();
    m_Session->Frame();
    if (paced) std::this_thread::sleep_until(started + std::chrono::microseconds(16'667));
#endif
}

namespace {

using Args = std::span<const std::string>;
using Outcome = ScenarioRunner::Outcome;
using When = ScenarioRunner::When;
using Validation = std::optional<std::string>;

// Scripts count 60 frames to the second and round to the nearest: 0.5 s is 30 frames, 0.01 s is 1
// and 0.005 s is none.
std::uint64_t FramesOf(double seconds) {
    return static_cast<std::uint64_t>(std::llround(seconds * 60.0));
}

// Argument checks, run while the file is validated.
Validation WholeNumberArg(Args args) {
    std::uint64_t value = 0;
    const auto& s = args[0];
    // from_chars accepts no sign and no leading space, and reports a number too large for 64 bits.
    // Comparing the end pointer turns away trailing text such as "12a".
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (result.ec != std::errc() || result.ptr != s.data() + s.size())
        return "expected a whole number, got \"" + s + "\"";
    return std::nullopt;
}

// "true" needs no special case here: it reads as 1 and falls below 16.
Validation PixelSizeArgs(Args args) {
    for (const auto& a : args)
        if (const auto v = ParseNumber(a); !v || *v < 16.0 || *v > 8192.0 || std::floor(*v) != *v)
            return "expected a size in whole pixels (16 to 8192), got \"" + a + "\"";
    return std::nullopt;
}

Validation SecondsArg(Args args) {
    if (!ParseSeconds(args[0])) return "expected seconds, got \"" + args[0] + "\"";
    return std::nullopt;
}

// The two words are refused by name because ParseNumber would take them as 1 and 0, and the
// commands later hand the text to std::stof, which throws on them.
Validation NumberArgs(Args args) {
    for (const auto& a : args)
        if (!ParseNumber(a) || a == "true" || a == "false") return "expected a number, got \"" + a + "\"";
    return std::nullopt;
}

// The first argument is a path and may be any text; the rest must be numbers. Validate has checked
// the count by now, so there is a first argument to skip.
Validation PathThenNumberArgs(Args args) {
    return NumberArgs(args.subspan(1));
}

Validation OnOffArg(Args args) {
    if (args.back() != "on" && args.back() != "off") return "expected on or off, got \"" + args.back() + "\"";
    return std::nullopt;
}

// The preferences store of the session, or of the data folder before boot.
template <class Use>
auto WithPreferences(ScenarioRunner& r, Use&& use) {
    // Before boot the store is opened for this one call and closed on return, so the callback must
    // not keep a reference to it. Both branches must return the same type.
    if (r.Session()) return use(*r.Session()->GetRuntime().Platform().preferences);
    auto services = engine::PlatformServices::CreateDefault(engine::DataFolder(r.DataDir()));
    return use(*services.preferences);
}

// Commands.
Outcome Seed(ScenarioRunner& r, Args args) {
    // Cannot fail here, since WholeNumberArg has already refused anything that is not a 64-bit
    // whole number.
    r.SetSeed(std::strtoull(args[0].c_str(), nullptr, 10));
    return Outcome::Ok();
}

Outcome Screen(ScenarioRunner& r, Args args) {
    r.SetHeadlessOutput({std::stof(args[0]), std::stof(args[1])});
    return Outcome::Ok();
}

Outcome SafeArea(ScenarioRunner& r, Args args) {
    r.SetSafeInsets({std::stof(args[0]), std::stof(args[1])});
    return Outcome::Ok();
}

Outcome Boot(ScenarioRunner& r, Args) {
    r.StartSession();
    return Outcome::Ok();
}

Outcome Wait(ScenarioRunner& r, Args args) {
    r.AdvanceFrames(FramesOf(*ParseSeconds(args[0])));
    return Outcome::Ok();
}

Outcome Restart(ScenarioRunner& r, Args) {
    // Ends the session in the orderly way, while Kill below ends it abruptly. Both then start
    // again with the same seed and data folder, so a script can compare what each leaves behind.
    r.Session()->Shutdown();
    r.StartSession();
    return Outcome::Ok();
}

Outcome Kill(ScenarioRunner& r, Args) {
    r.Session()->Kill();
    r.StartSession();
    return Outcome::Ok();
}

// Written straight into the store; the game's profile takes over this command once it exists, so a
// write after boot raises the profile's events.
Outcome Pref(ScenarioRunner& r, Args args) {
    WithPreferences(r, [&](engine::IPreferences& prefs) {
        const auto number = ParseNumber(args[1]);
        // Whole numbers are stored as integers and the rest as text: 5 and 5.0 become the integer
        // 5, while 1.5 and true stay strings. The number has to fit into 32 bits.
        if (number && std::floor(*number) == *number && args[1] != "true" && args[1] != "false")
            prefs.SetInt(args[0], static_cast<std::int32_t>(*number));
        else
            prefs.SetString(args[0], args[1]);
    });
    return Outcome::Ok();
}

Outcome File(ScenarioRunner& r, Args args) {
    const auto path = engine::DataFolder(r.DataDir()).PathOf(args[0]);
    // A bad name or a failed write is an error of the script or its surroundings, not a failed
    // expectation, so the run ends with 2 rather than 1.
    if (!path) return Outcome::Error("not a data file name: \"" + args[0] + "\"");
    if (!engine::AtomicFile::WriteTextAtomic(*path, args[1]))
        return Outcome::Error("could not write " + path->string());
    return Outcome::Ok();
}

Outcome Network(ScenarioRunner& r, Args args) {
    r.SetNetworkOverride(args[0] == "on");
    return Outcome::Ok();
}

Outcome Screenshot(ScenarioRunner& r, Args args) {
    if (!r.Session()->SaveScreenshot(args[0]))
        return Outcome::Error("could not write the screenshot " + args[0]);
    return Outcome::Ok();
}

Outcome Tap(ScenarioRunner& r, Args) {
    // The temporary may go at once, because the tap is already queued in the input system. The
    // frame that follows delivers it.
    ScenarioInput(r.Session()->GetRuntime()).Tap();
    r.AdvanceFrames(1);
    return Outcome::Ok();
}

Outcome TapAt(ScenarioRunner& r, Args args) {
    ScenarioInput(r.Session()->GetRuntime()).TapAt(std::stof(args[0]), std::stof(args[1]));
    r.AdvanceFrames(1);
    return Outcome::Ok();
}

Outcome Click(ScenarioRunner& r, Args args) {
    const auto result = ScenarioInput(r.Session()->GetRuntime()).Click(args[0]);
    // A refused click counts as a failed expectation: the script is sound, but the game is not in
    // the state it assumed.
    if (!result) return Outcome::Fail("cannot click " + args[0] + ": " + result.reason);
    // The handlers have already run inside Click; this frame lets the game act on them.
    r.AdvanceFrames(1);
    return Outcome::Ok();
}

Outcome Drag(ScenarioRunner& r, Args args) {
    engine::Runtime& runtime = r.Session()->GetRuntime();
    engine::GameObject* target = runtime.GetScene().FindByPath(args[0]);
    if (!target) return Outcome::Fail("cannot drag " + args[0] + ": no such object");
    // Must stay a named object until the loop ends, as its destructor removes the feed that moves
    // the drag along.
    ScenarioInput input(runtime);
    const auto result = input.Drag(*target, {std::stof(args[1]), std::stof(args[2])}, std::stof(args[3]));
    if (!result) return Outcome::Fail("cannot drag " + args[0] + ": " + result.reason);
    // The guard bounds the loop at 6000 frames, 100 s at 60 a second, so a drag whose clock stands
    // still cannot hang the run.
    for (int guard = 0; input.IsDragRunning() && guard < 6000; ++guard) r.AdvanceFrames(1);
    r.AdvanceFrames(1);
    return Outcome::Ok();
}

// Probes.
std::optional<std::string> ReadPref(ScenarioRunner& r, Args args, std::string&) {
    return WithPreferences(r, [&](engine::IPreferences& prefs) -> std::optional<std::string> {
        if (!prefs.HasKey(args[0])) return std::nullopt;
        constexpr std::int32_t a = INT32_MIN, b = INT32_MAX;
        // Finds out whether the key holds an integer by asking with two different defaults. Text
        // gives each default back, so both comparisons are equal and the string is read instead. A
        // stored integer can equal at most one of them: INT32_MIN matches the first but differs
        // from the second.
        if (prefs.GetInt(args[0], a) != a || prefs.GetInt(args[0], b) != b)
            return std::to_string(prefs.GetInt(args[0], 0));
        return prefs.GetString(args[0], "");
    });
}

// A bad name sets error and stops the script, whereas an empty result means "missing", which a
// condition can test for.
std::optional<std::string> ReadFile(ScenarioRunner& r, Args args, std::string& error) {
    const auto path = engine::DataFolder(r.DataDir()).PathOf(args[0]);
    if (!path) {
        error = "not a data file name: \"" + args[0] + "\"";
        return std::nullopt;
    }
    return engine::AtomicFile::ReadText(*path);
}

std::optional<std::string> CountFiles(ScenarioRunner& r, Args args, std::string&) {
    int count = 0;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty walk and a count of 0.
    // The walk does not descend, but the names of subfolders are matched too.
    for (const auto& entry : std::filesystem::directory_iterator(r.DataDir(), ec))
        if (WildcardMatch(args[0], entry.path().filename().string())) ++count;
    return std::to_string(count);
}

std::optional<std::string> ReadTimeScale(ScenarioRunner& r, Args, std::string&) {
    // Gives six decimals, such as "1.000000", which still equals 1 because CompareScenarioValues
    // compares numbers by value.
    return std::to_string(r.Session()->GetRuntime().GetTime().TimeScale());
}

std::optional<std::string> CountLog(ScenarioRunner& r, Args args, std::string& error) {
    if (!r.Log()) {
        error = "the log is not captured";
        return std::nullopt;
    }
    return std::to_string(r.Log()->Count(args[0]));
}

std::optional<std::string> ReadActive(ScenarioRunner& r, Args args, std::string&) {
    engine::GameObject* object = r.Session()->GetRuntime().GetScene().FindByPath(args[0]);
    // An absent object is neither active nor inactive: the probe has no value, so both conditions
    // fail and the message says "missing".
    if (!object) return std::nullopt;
    return IsShown(*object) ? "true" : "false";
}

std::optional<std::string> ReadFrames(ScenarioRunner& r, Args, std::string&) {
    return std::to_string(r.Session()->GetRuntime().GetTime().FrameCount());
}

// The tables below fill these fields by position, so a change in their order must be made in the
// rows as well.
struct NamedCommand {
    const char* name;
    std::size_t minArgs;
    std::size_t maxArgs;
    When when;
    ScenarioRunner::CommandFn run;
    ScenarioRunner::ValidateFn validate;
};

struct NamedProbe {
    const char* name;
    std::size_t args;
    ScenarioRunner::ProbeFn read;
    bool needsBoot;
};

// The runner's own commands: name, argument count (least, most), when it may run, handler, check.
std::vector<NamedCommand> BuiltinCommands() {
    // expect, wait-until and print are not here: Execute handles them before it looks at the
    // command table, so a command registered under one of those names would never run.
    return {
        {"seed", 1, 1, When::BeforeBoot, Seed, WholeNumberArg},
        {"screen", 2, 2, When::BeforeBoot, Screen, PixelSizeArgs},
        {"safe-area", 2, 2, When::Any, SafeArea, NumberArgs},
        {"boot", 0, 0, When::BeforeBoot, Boot, {}},
        {"wait", 1, 1, When::AfterBoot, Wait, SecondsArg},
        {"restart", 0, 0, When::AfterBoot, Restart, {}},
        {"kill", 0, 0, When::AfterBoot, Kill, {}},
        {"pref", 2, 2, When::Any, Pref, {}},
        {"file", 2, 2, When::Any, File, {}},
        {"network", 1, 1, When::Any, Network, OnOffArg},
        {"screenshot", 1, 1, When::AfterBoot, Screenshot, {}},
        {"tap", 0, 0, When::AfterBoot, Tap, {}},
        {"tap-at", 2, 2, When::AfterBoot, TapAt, NumberArgs},
        {"click", 1, 1, When::AfterBoot, Click, {}},
        {"drag", 4, 4, When::AfterBoot, Drag, PathThenNumberArgs},
    };
}

// The runner's own values: name, argument count, reader, whether the game must have booted.
std::vector<NamedProbe> BuiltinProbes() {
    // clang-format off
    return {
        {"pref", 1, ReadPref, false},
        {"file", 1, ReadFile, false},
        {"files", 1, CountFiles, false},
        {"timescale", 0, ReadTimeScale, true},
        {"log", 1, CountLog, false},
        {"active", 1, ReadActive, true},
        {"frames", 0, ReadFrames, true},
    };
    // clang-format on
}

}  // namespace

void ScenarioRunner::RegisterBuiltins() {
    // The loop keeps the returned vector alive until it ends, so the handlers can be moved out of
    // its rows.
    for (NamedCommand& c : BuiltinCommands())
        AddCommand(c.name, {c.minArgs, c.maxArgs, c.when, std::move(c.run), std::move(c.validate)});
    for (NamedProbe& p : BuiltinProbes()) AddProbe(p.name, {p.args, std::move(p.read), p.needsBoot});
}

void ScenarioRunner::SetNetworkOverride(bool reachable) {
    m_NetworkOverride = reachable;
    if (m_Session) m_Session->GetRuntime().Platform().reachability->SetOverride(m_NetworkOverride);
}

// Turns words into a probe, its arguments, an operator and a value, without reading the game.
// Validate calls it to find mistakes and the commands call it again to get the condition.
std::optional<ScenarioRunner::Condition> ScenarioRunner::ParseCondition(std::span<const std::string> words,
                                                                        std::string& error) const {
    if (words.empty()) {
        error = "expected a condition";
        return std::nullopt;
    }
    Condition c;
    c.text = Join(words);
    // "active PATH" and "inactive PATH" stand alone.
    if ((words[0] == "active" || words[0] == "inactive") && words.size() == 2) {
        // "inactive" is no probe of its own: it becomes active == false. A longer form such as
        // active PATH == true goes through the general parse below.
        c.probe = "active";
        c.args = {words[1]};
        c.op = "==";
        c.expected = words[0] == "active" ? "true" : "false";
        return c;
    }
    auto it = m_Probes.find(words[0]);
    if (it == m_Probes.end()) {
        error = "unknown condition \"" + words[0] + "\"";
        return std::nullopt;
    }
    c.probe = words[0];
    const std::size_t argCount = it->second.args;
    if (words.size() < 1 + argCount) {
        error = "\"" + words[0] + "\" needs " + std::to_string(argCount) + " argument(s)";
        return std::nullopt;
    }
    c.args.assign(words.begin() + 1, words.begin() + 1 + static_cast<std::ptrdiff_t>(argCount));
    // The probe's argument count decides where the operator starts: in pref coins >= 10, pref
    // takes one argument, so coins is the argument and >= 10 is the rest.
    const auto rest = words.subspan(1 + argCount);
    if (rest.size() == 1 && (rest[0] == "missing" || rest[0] == "exists")) {
        c.op = rest[0];
        return c;
    }
    if (rest.size() != 2 || !IsOperator(rest[0])) {
        error = "expected an operator (== != < <= > >= contains) and a value after \"" +
                Join(words.first(1 + argCount)) + "\"";
        return std::nullopt;
    }
    c.op = rest[0];
    c.expected = rest[1];
    return c;
}

// False means either that the condition does not hold or that the probe failed; a text in error
// tells the two apart. The caller must therefore pass error in empty.
bool ScenarioRunner::Evaluate(const Condition& condition, std::string& actual, std::string& error) {
    const ProbeSpec& probe = m_Probes.at(condition.probe);
    const auto value = probe.read(*this, condition.args, error);
    if (!error.empty()) return false;
    actual = value ? *value : "missing";
    if (condition.op == "missing") return !value;
    if (condition.op == "exists") return value.has_value();
    // A missing value fails each comparison, != included; only "missing" and "exists" judge
    // absence itself, and they are answered first.
    if (!value) return false;
    return CompareScenarioValues(*value, condition.op, condition.expected);
}

// Checks words and argument counts without running anything. Whether the game has booted by then
// is left to Execute. A line must have at least one word.
std::optional<std::string> ScenarioRunner::Validate(const ScenarioLine& line) const {
    const std::string& name = line.words[0];
    const auto args = std::span<const std::string>(line.words).subspan(1);
    if (name == "expect" || name == "print") {
        std::string error;
        if (name == "print") {
            if (args.empty()) return "print needs a value to print";
            auto it = m_Probes.find(args[0]);
            if (it == m_Probes.end()) return "unknown value \"" + args[0] + "\"";
            if (args.size() != 1 + it->second.args)
                return "\"" + args[0] + "\" needs " + std::to_string(it->second.args) + " argument(s)";
            return std::nullopt;
        }
        if (!ParseCondition(args, error)) return error;
        return std::nullopt;
    }
    if (name == "wait-until") {
        // Three words are the least possible: a condition, within and the seconds. frames within 5
        // gets past this test but is refused by ParseCondition for want of an operator.
        if (args.size() < 3 || args[args.size() - 2] != "within")
            return "expected wait-until CONDITION within SECONDS";
        if (!ParseSeconds(args.back())) return "expected seconds after within, got \"" + args.back() + "\"";
        std::string error;
        if (!ParseCondition(args.first(args.size() - 2), error)) return error;
        return std::nullopt;
    }
    auto it = m_Commands.find(name);
    if (it == m_Commands.end()) return "unknown command \"" + name + "\"";
    const CommandSpec& spec = it->second;
    if (args.size() < spec.minArgs || args.size() > spec.maxArgs) {
        return "\"" + name + "\" takes " +
               (spec.minArgs == spec.maxArgs
                    ? std::to_string(spec.minArgs)
                    : std::to_string(spec.minArgs) + " to " + std::to_string(spec.maxArgs)) +
               " argument(s), got " + std::to_string(args.size());
    }
    // Runs after the count check, so a check may index its arguments freely.
    if (spec.validate) return spec.validate(args);
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::Expect(std::span<const std::string> words) {
    std::string error;
    const auto condition = ParseCondition(words, error);
    std::string actual;
    // The condition is used unchecked because Validate has already parsed the same words.
    const bool holds = Evaluate(*condition, actual, error);
    // Looked at before the result, since Evaluate also returns false when the probe failed.
    if (!error.empty()) return Outcome::Error(error);
    if (!holds) return Outcome::Fail("expected " + condition->text + ", got " + actual);
    return Outcome::Ok();
}

ScenarioRunner::Outcome ScenarioRunner::WaitUntil(std::span<const std::string> words) {
    std::string error;
    const auto condition = ParseCondition(words.first(words.size() - 2), error);
    const double seconds = *ParseSeconds(words.back());
    const auto limit = static_cast<std::uint64_t>(std::llround(seconds * 60.0));
    std::string actual;
    // The condition is tested before the first frame and after each one, the last included. A
    // limit of 1 s allows 60 frames and 61 tests; 0 s tests once and runs none.
    for (std::uint64_t frame = 0;; ++frame) {
        if (Evaluate(*condition, actual, error)) return Outcome::Ok();
        if (!error.empty()) return Outcome::Error(error);
        if (frame >= limit) break;
        StepFrame();
    }
    return Outcome::Fail("expected " + condition->text + " within " + words.back() + " s, got " + actual);
}

ScenarioRunner::Outcome ScenarioRunner::Print(std::span<const std::string> words) {
    const ProbeSpec& probe = m_Probes.at(words[0]);
    if (probe.needsBoot && !m_Session) return Outcome::Error("\"" + words[0] + "\" needs a booted game");
    std::string error;
    const auto value = probe.read(*this, words.subspan(1), error);
    if (!error.empty()) return Outcome::Error(error);
    std::cout << "line " << m_CurrentLine << ": " << Join(words) << " = " << (value ? *value : "missing")
              << std::endl;
    return Outcome::Ok();
}

ScenarioRunner::Outcome ScenarioRunner::Execute(const ScenarioLine& line) {
    const std::string& name = line.words[0];
    const auto args = std::span<const std::string>(line.words).subspan(1);
    if (name == "expect" || name == "wait-until" || name == "print") {
        // "inactive" has no entry in the probe table, so it is looked up as active; at() would
        // throw on it. wait-until needs a game whatever its probe, because it runs frames.
        const std::string& probeName = (args[0] == "inactive") ? std::string("active") : args[0];
        const bool needsBoot = name == "wait-until" || m_Probes.at(probeName).needsBoot;
        if (needsBoot && !m_Session)
            return Outcome::Error("\"" + name + " " + args[0] + "\" needs a booted game");
        if (name == "expect") return Expect(args);
        if (name == "wait-until") return WaitUntil(args);
        return Print(args);
    }
    const CommandSpec& spec = m_Commands.at(name);
    // Having a session is what counts as booted. Restart and kill leave a new one in place, so
    // commands meant for before boot stay refused from the first boot on.
    if (spec.when == When::BeforeBoot && m_Session)
        return Outcome::Error("\"" + name + "\" must come before boot");
    if (spec.when == When::AfterBoot && !m_Session)
        return Outcome::Error("\"" + name + "\" needs a booted game");
    return spec.run(*this, args);
}

// Returns 0 when all lines succeed, 1 when an expectation fails and 2 when a line is malformed or
// hits an error. Validation covers the whole script first, so a typo in the last line is reported
// before a session starts. Execution stops at the first line that does not succeed, and an empty
// script returns 0.
int ScenarioRunner::Run(const std::vector<ScenarioLine>& lines) {
    for (const auto& line : lines) {
        if (auto error = Validate(line)) {
            std::cerr << "line " << line.number << ": " << *error << std::endl;
            return 2;
        }
    }
    for (const auto& line : lines) {
        // Kept for Print, which puts the line number in front of its output.
        m_CurrentLine = line.number;
        const Outcome outcome = Execute(line);
        if (outcome.status == Status::Ok) continue;
        std::cerr << "line " << line.number << ": " << outcome.message << std::endl;
        return outcome.status == Status::Failed ? 1 : 2;
    }
    return 0;
}

}  // namespace app
