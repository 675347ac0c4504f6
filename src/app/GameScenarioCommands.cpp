/*
 * Gives scenario scripts their commands and probes for the game as a whole: preferences, hack
 * mode, a simulated full disk, and the current state, mode, event counts and tutorial target.
 * Commands change something and return an Outcome; probes return text, or nothing when there is no
 * value yet. Most find the running game through the runner's Session or the Locator, and either
 * can be empty, depending on how far the boot has come. The pref command works before and after
 * boot, by different routes.
 */
#include "app/GameScenarioCommands.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "app/GameSession.h"
#include "app/GameplayScenarioCommands.h"
#include "app/ScenarioRunner.h"
#include "core/IFacade.h"
#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/GameObject.h"
#include "services/AnalyticsManager.h"
#include "ui/UIManager.h"
#include "ui/tutorial/pfb_TutorialPanel.h"

namespace app {

namespace {

using Outcome = ScenarioRunner::Outcome;
using When = ScenarioRunner::When;

// These spellings are what the state probe returns, so renaming one changes what scripts have to
// expect.
std::string_view GameStateName(const GAME_STATE state) {
    switch (state) {
        case GAME_STATE::DEFAULT:
            return "DEFAULT";
        case GAME_STATE::START:
            return "START";
        case GAME_STATE::RUNNING:
            return "RUNNING";
        case GAME_STATE::END:
            return "END";
        case GAME_STATE::REVIVE:
            return "REVIVE";
        case GAME_STATE::PAUSE:
            return "PAUSE";
        case GAME_STATE::INREVIEW:
            return "INREVIEW";
    }
    // Reached by a value without a case above. Leaving out a default lets compilers that check
    // switches point out a new enumerator.
    return "UNKNOWN";
}

// Same pattern as GameStateName, for the mode probe.
std::string_view GameModeName(const GAME_MODE mode) {
    switch (mode) {
        case GAME_MODE::NORMAL_MODE:
            return "NORMAL_MODE";
        case GAME_MODE::BONUS_MODE:
            return "BONUS_MODE";
        case GAME_MODE::TUTORIAL_MODE:
            return "TUTORIAL_MODE";
        case GAME_MODE::GHOST_MODE:
            return "GHOST_MODE";
        case GAME_MODE::ORC_MODE:
            return "ORC_MODE";
        case GAME_MODE::SOLAR_SYSTEM_MODE:
            return "SOLAR_SYSTEM_MODE";
        case GAME_MODE::SLIME_MODE:
            return "SLIME_MODE";
    }
    return "UNKNOWN";
}

// Accepts text that is a 32-bit integer from its first character to its last. "-5" gives -5;
// "12x", "+5", " 5", an empty string and 3000000000, which is out of range, give nothing.
std::optional<std::int32_t> WholeNumber(const std::string& text) {
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end pointer has to be
    // checked as well as the error.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Whole numbers are stored as integers, anything else as text.
void WriteToStore(engine::IPreferences& store, const std::string& key, const std::string& value) {
    // The type follows from the text alone: 12 is stored as an integer, while 1.5 or a number too
    // big for 32 bits is stored as text.
    if (const auto number = WholeNumber(value))
        store.SetInt(key, *number);
    else
        store.SetString(key, value);
}

using ProfileSetter = void (PlayerData::*)(std::int32_t);

// The profile's keys with the setter that writes each (and raises its event).
std::optional<ProfileSetter> SetterOf(const std::string_view key) {
    struct Entry {
        std::string_view key;
        ProfileSetter set;
    };
    // The key is the script's spelling and need not match the setter's name: LevelBonusMode goes
    // to SetLevelChallengeMode, for one. Matching is exact, including case. A key left out of this
    // table is still accepted by pref, but goes straight to the store.
    static constexpr Entry kEntries[] = {
        {"Coin", &PlayerData::SetCoin},
        {"CurrentLevel", &PlayerData::SetCurrentLevel},
        {"Highest_Level", &PlayerData::SetHighest_Level},
        {"CurrentKnifeId", &PlayerData::SetCurrentKnifeId},
        {"SoundState", &PlayerData::SetSoundState},
        {"MusicState", &PlayerData::SetMusicState},
        {"VibrateState", &PlayerData::SetVibrateState},
        {"GameMode", &PlayerData::SetGameMode},
        {"LevelBonusMode", &PlayerData::SetLevelChallengeMode},
        {"LevelBonusModeUnlock", &PlayerData::SetLevelBonusModeUnlock},
        {"LevelTutorialMode", &PlayerData::SetLevelTutorialMode},
        {"IFTOC", &PlayerData::SetIs_First_Time_Open_Chest},
        {"NumberWatchAds", &PlayerData::SetNumberWatchAds},
        {"IsPlayedGDPRLevel", &PlayerData::SetIsPlayedGDPRLevel},
        {"LosingVirginity", &PlayerData::SetLosingVirginity},
        {"Is_Reset_Level", &PlayerData::SetIs_Reset_Level},
    };
    for (const Entry& entry : kEntries)
        if (entry.key == key) return entry.set;
    return std::nullopt;
}

// Writes one preference by one of three routes: into the data folder before boot, through the
// profile's setter for a known key in a running game, or into the running game's store for other
// keys.
Outcome WritePref(ScenarioRunner& runner, const std::string& key, const std::string& value) {
    // With no session there is no running store to use, so a temporary set of platform services is
    // opened on the same data folder and released on return.
    if (!runner.Session()) {
        auto services = engine::PlatformServices::CreateDefault(engine::DataFolder(runner.DataDir()));
        WriteToStore(*services.preferences, key, value);
        return Outcome::Ok();
    }
    const auto setter = SetterOf(key);
    PlayerData* profile = Locator::Get<PlayerData>();
    // A known key also falls back to the store while no PlayerData is registered.
    if (!setter || !profile) {
        WriteToStore(*runner.Session()->GetRuntime().Platform().preferences, key, value);
        return Outcome::Ok();
    }
    // The setters take integers, so "pref Coin abc" is an error here, although before boot the
    // same line would be stored as text.
    const auto number = WholeNumber(value);
    if (!number) return Outcome::Error("pref " + key + " takes a whole number, got \"" + value + "\"");
    (profile->**setter)(*number);
    return Outcome::Ok();
}

}  // namespace

void RegisterGameScenarioCommands(ScenarioRunner& runner) {
    // Limited to the time before boot, since it chooses which scene the boot will build.
    runner.AddCommand("demo", {0, 0, When::BeforeBoot, [](ScenarioRunner& r, auto) {
                                   r.SetDemoScene(true);
                                   return Outcome::Ok();
                               }});
    // The handler reads both arguments without checking, so it relies on the count of two declared
    // here.
    runner.AddCommand("pref", {2, 2, When::Any,
                               [](ScenarioRunner& r, auto args) { return WritePref(r, args[0], args[1]); }});
    runner.AddCommand("hack", {1, 1, When::AfterBoot,
                               [](ScenarioRunner&, auto args) {
                                   IFacade* facade = Locator::Get<IFacade>();
                                   if (!facade) return Outcome::Error("the game has no Facade");
                                   // Anything but "on" would switch the mode off; the check in the
                                   // second function is what refuses other words.
                                   facade->SetIsHackMode(args[0] == "on");
                                   return Outcome::Ok();
                               },
                               [](auto args) -> std::optional<std::string> {
                                   // A check returns the message to report, or nothing when the
                                   // argument is acceptable.
                                   if (args[0] != "on" && args[0] != "off")
                                       return "expected on or off, got \"" + args[0] + "\"";
                                   return std::nullopt;
                               }});
    // "disk full": every save fails as on a full disk until "disk ok".
    runner.AddCommand("disk",
                      {1, 1, When::AfterBoot,
                       [](ScenarioRunner& r, auto args) {
                           // "ok" arrives here as false and ends the simulation.
                           r.Session()->GetRuntime().Platform().saveHealth->SimulateFull(args[0] == "full");
                           return Outcome::Ok();
                       },
                       [](auto args) -> std::optional<std::string> {
                           if (args[0] != "full" && args[0] != "ok")
                               return "expected full or ok, got \"" + args[0] + "\"";
                           return std::nullopt;
                       }});
    runner.AddProbe("saves.failing",
                    {0, [](ScenarioRunner& r, auto, std::string&) -> std::optional<std::string> {
                         // Before boot there is no save health to ask, so the probe has no value
                         // rather than "false".
                         if (!r.Session()) return std::nullopt;
                         const bool failing = r.Session()->GetRuntime().Platform().saveHealth->IsFailing();
                         return std::string(failing ? "true" : "false");
                     }});

    // Both read "missing" until the GameManager exists (it is made at the first frame).
    runner.AddProbe("state", {0, [](ScenarioRunner&, auto, std::string&) -> std::optional<std::string> {
                                  const IGameFlow* flow = Locator::Get<IGameFlow>();
                                  // Having no value is different from the UNKNOWN name, which
                                  // means a flow exists but its state has no case.
                                  if (!flow) return std::nullopt;
                                  return std::string(GameStateName(flow->GAME_STATE()));
                              }});
    runner.AddProbe("mode", {0, [](ScenarioRunner&, auto, std::string&) -> std::optional<std::string> {
                                 const IGameFlow* flow = Locator::Get<IGameFlow>();
                                 if (!flow) return std::nullopt;
                                 return std::string(GameModeName(flow->GAME_MODE()));
                             }});
    // Takes the event's name as its argument and gives a number whether or not a session is
    // running, because the count is read from a static function.
    runner.AddProbe("event", {1, [](ScenarioRunner&, auto args, std::string&) -> std::optional<std::string> {
                                  return std::to_string(AnalyticsManager::EventCount(args[0]));
                              }});
    // Adds the gameplay commands to the same runner, so their names share one space with those
    // here.
    RegisterGameplayScenarioCommands(runner);
    // The object the tutorial overlay's highlight points at, "none" while no highlight is up.
    runner.AddProbe("tutorial.target", {0, [](ScenarioRunner&, auto, std::string&) -> std::optional<std::string> {
                        // Each step passes a null along, so a missing UIManager or overlay also
                        // reads "none". Unlike state and mode, this probe has a value before the
                        // game's screens exist, so "none" alone does not show that they are up.
                        const UIManager* screens = Locator::Get<UIManager>();
                        const pfb_TutorialPanel* overlay = screens ? screens->pfb_TutorialPanel.Get() : nullptr;
                        const engine::GameObject* target = overlay ? overlay->FocusTarget() : nullptr;
                        return target ? std::string(target->Name()) : std::string("none");
                    }});
}

}  // namespace app
