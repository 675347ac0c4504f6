/*
 * Gives a scenario runner its commands and probes for ads, remote settings and the splash. Choices
 * made before boot are stored in the runner for the next session, while commands for a running
 * game act on that session's scripted ad network. Probes read live objects through the locator or
 * the session, and one whose source is absent gives no value instead of a made-up one. The ads and
 * splash validators check their words before anything runs, so those command bodies use their
 * arguments without checking them again.
 */
#include "app/ServiceScenarioCommands.h"

#include <charconv>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/ScenarioRunner.h"
#include "core/Constant.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/ads/ScriptedAdNetwork.h"
#include "services/AdMediationManager.h"
#include "services/RemoteSettingsManager.h"

namespace app {

namespace {

using Args = std::span<const std::string>;
using Outcome = ScenarioRunner::Outcome;
using engine::AdFormat;

// An address nothing listens on: every fetch fails at once.
constexpr const char* kUnreachableSettings = "http://127.0.0.1:9/settings.json";
constexpr const char* kRemoteFileName = "scenario-remote-settings.json";

// Null both before boot and when the session's services have no scripted network, so callers test
// one pointer for both cases.
engine::ScriptedAdNetwork* Scripted(ScenarioRunner& r) {
    return r.Session() ? r.Session()->Services().Scripted() : nullptr;
}

// The parse must use up the whole text: "3" gives 3, while "3x", "-1", "+3", an empty word and a
// number too large for int all give nothing.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<AdFormat> FormatArg(const std::string& word) {
    if (word == "inter") return AdFormat::Interstitial;
    if (word == "reward") return AdFormat::Rewarded;
    return std::nullopt;
}

// Relies on the command's minimum of one argument for args[0]. A second word is optional at
// registration, so each branch tests the count before it reads args[1].
std::optional<std::string> ValidateAds(Args args) {
    const std::string& what = args[0];
    const auto onOff = [&]() -> std::optional<std::string> {
        if (args.size() != 2 || (args[1] != "on" && args[1] != "off"))
            return "\"ads " + what + "\" takes on or off";
        return std::nullopt;
    };
    if (what == "ready" || what == "reward-after-close") return onOff();
    if (what == "network") {
        if (args.size() != 2 || (args[1] != "house" && args[1] != "scripted"))
            return "\"ads network\" takes house or scripted";
        return std::nullopt;
    }
    if (what == "fail-loads") {
        if (args.size() != 2 || !WholeNumber(args[1])) return "\"ads fail-loads\" takes a whole number";
        return std::nullopt;
    }
    if (what == "finish" || what == "close") {
        if (args.size() != 1) return "\"ads " + what + "\" takes no value";
        return std::nullopt;
    }
    return "unknown ads command \"" + what + "\" (ready, fail-loads, finish, close, reward-after-close)";
}

// The order of the checks matters: "network", and "ready" before boot, only store a choice in the
// runner and must be handled before the scripted network is required, because without a session
// there is none.
Outcome RunAds(ScenarioRunner& r, Args args) {
    const std::string& what = args[0];
    if (what == "network") {
        if (r.Session()) return Outcome::Error("\"ads network\" must come before boot");
        r.SetHouseAds(args[1] == "house");
        return Outcome::Ok();
    }
    // Before boot there is no network to change, so the fill waits in the runner until the session
    // starts. After boot the same word falls through to the branch below.
    if (what == "ready" && !r.Session()) {
        r.SetAdsFill(args[1] == "on");
        return Outcome::Ok();
    }
    engine::ScriptedAdNetwork* ads = Scripted(r);
    if (!ads) return Outcome::Error("\"ads " + what + "\" needs a booted game with the scripted network");
    if (what == "ready") {
        // Stored in the runner as well as set on the live network, so a later session starts with
        // the same fill.
        r.SetAdsFill(args[1] == "on");
        ads->SetFill(args[1] == "on");
    } else if (what == "fail-loads") {
        // The dereference holds because ValidateAds accepted this same word with the same parser.
        ads->FailNextLoads(*WholeNumber(args[1]));
    } else if (what == "reward-after-close") {
        ads->SetRewardAfterClose(args[1] == "on");
    } else {
        // Just "finish" and "close" are left here, and the conditional makes one of the two calls.
        // With no ad to end, the line counts as a failed expectation (exit code 1), not as a
        // command that could not run.
        if (what == "finish" ? !ads->FinishShownAd() : !ads->CloseShownAdEarly())
            return Outcome::Fail("expected an ad on screen to " + what + ", got none");
        // The network's reports reach the game at the next frame.
        r.AdvanceFrames(1);
    }
    return Outcome::Ok();
}

// Writes the document KEY = VALUE (merged with earlier lines) into the data folder and points the
// next session at it.
Outcome RunRemote(ScenarioRunner& r, Args args) {
    if (r.Session()) return Outcome::Error("\"remote\" must come before boot");
    // The word count matters: "remote fail" alone selects the unreachable address, while "remote
    // fail 3" has two words and writes a key named fail.
    if (args[0] == "fail" && args.size() == 1) {
        r.SetRemoteSettingsUrl(kUnreachableSettings);
        return Outcome::Ok();
    }
    if (args.size() != 2) return Outcome::Error("expected remote KEY VALUE or remote fail");
    const std::filesystem::path file = r.DataDir() / kRemoteFileName;
    nlohmann::json document = nlohmann::json::object();
    // Parsing with exceptions off yields a discarded value for broken text. That is not an object,
    // so the next line starts from an empty document, as it does when no file exists yet.
    if (std::ifstream in(file); in) document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object()) document = nlohmann::json::object();
    // The word is read as JSON first and kept as plain text when that fails: 30 becomes a number,
    // true a boolean, hello the string "hello". To store the text 30, the scenario writes
    // "\"30\"", which the splitter turns into a quoted JSON string. A repeated key takes the
    // newest value.
    nlohmann::json value = nlohmann::json::parse(args[1], nullptr, false);
    document[args[0]] = value.is_discarded() ? nlohmann::json(args[1]) : value;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the address is handed on.
    std::ofstream(file) << document.dump();
    // The last "remote" line decides the address. After "remote fail", another key and value point
    // back at the file, which still holds the keys written earlier.
    r.SetRemoteSettingsUrl("file://" + file.string());
    return Outcome::Ok();
}

// Looked up anew for each read, so no probe keeps a pointer from one session to the next.
AdMediationManager* Ads() {
    return Locator::Get<AdMediationManager>();
}

// Probe values are text, so a scenario compares flags with the words true and false, not with 1
// and 0.
std::optional<std::string> Flag(bool value) {
    return std::string(value ? "true" : "false");
}

using Probe = std::optional<std::string> (*)(ScenarioRunner&, Args, std::string&);

// Shared by the probes that take an ad format. A wrong word sets the error, whereas a reader
// returning nothing leaves it untouched, which keeps a misspelt format apart from a missing value.
// The reader is a plain function pointer, so the lambdas passed in cannot capture and receive the
// runner as a parameter.
std::optional<std::string> FormatProbe(ScenarioRunner& r, Args args, std::string& error,
                                       std::optional<std::string> (*read)(ScenarioRunner&, AdFormat)) {
    const auto format = FormatArg(args[0]);
    if (!format) {
        error = "expected inter or reward, got \"" + args[0] + "\"";
        return std::nullopt;
    }
    return read(r, *format);
}

// Reads the constant at the time of the call, so changes made while the game runs are seen. An
// unknown name gives nothing, which the "constant" probe turns into an error.
std::optional<std::string> ConstantValue(const std::string& name) {
    if (name == "gapTimeInter") return std::to_string(Constant::gapTimeInter);
    if (name == "InterShowAfterLevel") return std::to_string(Constant::RemoteConfig_InterShowAfterLevel);
    if (name == "enableAskGDPRPopup") return Flag(Constant::enableAskGDPRPopup);
    return std::nullopt;
}

}  // namespace

// Registration needs no session: the lambdas capture nothing and find their objects when called.
void RegisterServiceScenarioCommands(ScenarioRunner& runner) {
    using When = ScenarioRunner::When;
    // Allowed at any time because the first word decides: "network" must precede boot, "finish"
    // needs a running game. RunAds checks this itself.
    runner.AddCommand("ads", {1, 2, When::Any, RunAds, ValidateAds});
    runner.AddCommand("remote", {1, 2, When::BeforeBoot, RunRemote, {}});
    runner.AddCommand("splash", {1, 1, When::BeforeBoot,
                                 [](ScenarioRunner& r, Args args) {
                                     // The validator below admits just on and off, so anything but
                                     // on means off.
                                     r.SetShowSplash(args[0] == "on");
                                     return Outcome::Ok();
                                 },
                                 [](Args args) -> std::optional<std::string> {
                                     if (args[0] != "on" && args[0] != "off")
                                         return "\"splash\" takes on or off";
                                     return std::nullopt;
                                 }});

    runner.AddProbe("ads.block", {0, [](ScenarioRunner&, Args, std::string&) -> std::optional<std::string> {
                                      // No manager means no value, which a scenario can tell from
                                      // a flag that reads false.
                                      if (!Ads()) return std::nullopt;
                                      return Flag(Ads()->isBlockInter);
                                  }});
    runner.AddProbe("ads.countShowInter",
                    {0, [](ScenarioRunner&, Args, std::string&) -> std::optional<std::string> {
                         if (!Ads()) return std::nullopt;
                         return std::to_string(Ads()->countShowInter);
                     }});
    runner.AddProbe("ads.NumberWatchAds",
                    {0, [](ScenarioRunner&, Args, std::string&) -> std::optional<std::string> {
                         const PlayerData* profile = Locator::Get<PlayerData>();
                         if (!profile) return std::nullopt;
                         return std::to_string(profile->NumberWatchAds());
                     }});
    runner.AddProbe("ads.retry",
                    {1, [](ScenarioRunner& r, Args args, std::string& error) {
                         return FormatProbe(
                             r, args, error, [](ScenarioRunner&, AdFormat f) -> std::optional<std::string> {
                                 if (!Ads()) return std::nullopt;
                                 // FormatArg yields two formats, so whatever is not rewarded is
                                 // the interstitial.
                                 return std::to_string(f == AdFormat::Rewarded ? Ads()->retryAttemptReward
                                                                               : Ads()->retryAttemptInter);
                             });
                     }});
    runner.AddProbe("ads.retry-pending",
                    {1, [](ScenarioRunner& r, Args args, std::string& error) {
                         return FormatProbe(r, args, error,
                                            [](ScenarioRunner&, AdFormat f) -> std::optional<std::string> {
                                                if (!Ads()) return std::nullopt;
                                                return Flag(Ads()->IsRetryPending(f));
                                            });
                     }});
    // Counted by the scripted network, not by the ad manager, so there is no value when the
    // session runs without that network.
    runner.AddProbe("ads.loads", {1, [](ScenarioRunner& r, Args args, std::string& error) {
                                      return FormatProbe(
                                          r, args, error,
                                          [](ScenarioRunner& rr, AdFormat f) -> std::optional<std::string> {
                                              if (!Scripted(rr)) return std::nullopt;
                                              return std::to_string(Scripted(rr)->LoadRequests(f));
                                          });
                                  }});
    runner.AddProbe("ads.shows", {1, [](ScenarioRunner& r, Args args, std::string& error) {
                                      return FormatProbe(
                                          r, args, error,
                                          [](ScenarioRunner& rr, AdFormat f) -> std::optional<std::string> {
                                              if (!Scripted(rr)) return std::nullopt;
                                              return std::to_string(Scripted(rr)->Shows(f));
                                          });
                                  }});
    runner.AddProbe("ads.showing",
                    {0, [](ScenarioRunner& r, Args, std::string&) -> std::optional<std::string> {
                         engine::ScriptedAdNetwork* ads = Scripted(r);
                         if (!ads) return std::nullopt;
                         const auto format = ads->ShownFormat();
                         // An empty screen reads as "none", while a session without the scripted
                         // network gives no value at all.
                         return format ? std::string(engine::AdFormatLabel(*format)) : "none";
                     }});
    // A settings fetch runs outside the game's clock. Reporting it here makes the runner pace
    // frames at real time until it ends; with no manager registered there is nothing to wait for.
    runner.AddOutsideWork([] {
        const auto* remote = Locator::Get<RemoteSettingsManager>();
        return remote && remote->IsFetching();
    });
    runner.AddProbe("remote.applied",
                    {0, [](ScenarioRunner&, Args, std::string&) -> std::optional<std::string> {
                         const auto* remote = Locator::Get<RemoteSettingsManager>();
                         if (!remote) return std::nullopt;
                         return Flag(remote->IsApplied());
                     }});
    runner.AddProbe("remote.attempts",
                    {0, [](ScenarioRunner&, Args, std::string&) -> std::optional<std::string> {
                         const auto* remote = Locator::Get<RemoteSettingsManager>();
                         if (!remote) return std::nullopt;
                         return std::to_string(remote->Attempts());
                     }});
    runner.AddProbe("opened-urls",
                    {0, [](ScenarioRunner& r, Args, std::string&) -> std::optional<std::string> {
                         // The session is used without a null check, so this probe must keep the
                         // default of needing a booted game. The cast gives null for any other
                         // kind of opener, and the probe then has no value.
                         const auto* opener = dynamic_cast<const engine::RecordingUrlOpener*>(
                             r.Session()->GetRuntime().Platform().urlOpener.get());
                         if (!opener) return std::nullopt;
                         std::string urls;
                         // Each address is followed by a space, the last one too: a and b read as
                         // "a b ". An empty list reads as "none".
                         for (const std::string& url : opener->GetOpened()) urls += url + " ";
                         return urls.empty() ? "none" : urls;
                     }});
    // The closing false lets this probe run before boot, since it reads static values and no
    // session.
    runner.AddProbe("constant",
                    {1,
                     [](ScenarioRunner&, Args args, std::string& error) -> std::optional<std::string> {
                         auto value = ConstantValue(args[0]);
                         if (!value) error = "unknown constant \"" + args[0] + "\"";
                         return value;
                     },
                     false});
}

}  // namespace app
