/*
 * Lets a scenario script change and read the running level. Commands and probes find the level
 * controller, tables and profile through Locator, or search the session's scene, each time they
 * run, so they hold no pointers to game objects between calls. A command answers with an Outcome,
 * a probe with a number as text, or with no value when what it reads is absent. The one state kept
 * here is the level mark, written by level-mark and read by level.same-as-mark. Table edits do not
 * touch the level in play until it is built from a freshly looked-up record.
 */
#include "app/GameplayScenarioCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameController.h"
#include "gameplay/KnifeController.h"
#include "gameplay/MonsterController.h"
#include "gameplay/SatelliteController.h"
#include "gameplay/SwapWeaponController.h"

namespace app {

namespace {

using Outcome = ScenarioRunner::Outcome;
using When = ScenarioRunner::When;

// The entire text has to be one 32-bit number: "12" and "-3" pass, while "12x", "+5", " 7", an
// empty text and "3000000000" give no value. The end pointer is compared because from_chars stops
// quietly at the first character that does not fit.
std::optional<std::int32_t> Whole(const std::string& text) {
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Argument check handed over with the commands that take numbers; no value means all arguments are
// fine. The handlers dereference Whole(args[i]) without a test of their own, so a new command that
// does the same must be registered with this check. Signs and ranges are not judged here: "-3"
// passes.
std::optional<std::string> WholeNumbers(std::span<const std::string> args) {
    for (const std::string& arg : args)
        if (!Whole(arg)) return "expected a whole number, got \"" + arg + "\"";
    return std::nullopt;
}

// The knife's outline: its box over blade and handle, and the tip that sinks past the box's end.
float KnifeReach(const KnifeController& knife, const float centreX) {
    // In the knife's local units, added above the upper edge of the box, so the tip lies towards
    // local +y.
    constexpr float kTipBeyondBox = 0.28f;
    const auto* box = knife.GetGameObject().GetComponent<engine::BoxCollider2D>();
    // A knife without a box counts as zero, which leaves the caller's maximum as it was.
    if (!box) return 0.0f;
    // Size is the full width and height; the corners need half of each, measured from the box's
    // offset.
    const engine::Vec2 half = box->Size() * 0.5f;
    const engine::Vec2 c = box->Offset();
    // All four corners and the tip are needed, since a knife stuck at an angle may reach furthest
    // with any of them.
    const engine::Vec2 outline[] = {{c.x - half.x, c.y - half.y},
                                    {c.x + half.x, c.y - half.y},
                                    {c.x - half.x, c.y + half.y},
                                    {c.x + half.x, c.y + half.y},
                                    {c.x, c.y + half.y + kTipBeyondBox}};
    // Each point is taken to world space and only its sideways distance counts, left or right
    // alike. With the centre at x = 0, points at -1.5 and 1.2 give a reach of 1.5.
    float reach = 0.0f;
    for (const engine::Vec2 point : outline)
        reach = std::max(reach, std::abs(knife.GetTransform().TransformPoint(point).x - centreX));
    return reach;
}

// Looks the controller up anew for each call. The error is written only on failure, so a caller
// may test it afterwards to see whether a lookup failed.
GameController* Controller(std::string& error) {
    GameController* controller = Locator::Get<GameController>();
    if (!controller) error = "the game has no level controller";
    return controller;
}

// Fails in two ways with different messages: no controller, where the text comes from Controller,
// or a controller without a monster. The result is null in both cases, and callers must check it
// before use.
MonsterController* Monster(std::string& error) {
    GameController* controller = Controller(error);
    if (!controller) return nullptr;
    if (!controller->currentMonster) error = "no monster is in play";
    return controller->currentMonster;
}

// What a level was, to tell whether a replay brought back the same one.
struct LevelMark {
    std::int32_t level = 0;
    std::int32_t monsterId = 0;
    std::int32_t spinType = 0;
    // Held as a value, because level-reload empties the controller's CurrentLevelData between the
    // mark and the comparison.
    LevelData record;
};

// Sets (or adds) the normal level record LEVEL in the running game's table: its monster, spin type and
// knives, with no speed-up, bonus or reward. The next build of that level plays it (level-reload).
Outcome SetLevelRecord(std::span<const std::string> args) {
    ConfigController* tables = Locator::Get<ConfigController>();
    if (!tables) return Outcome::Error("the game has no tables");
    // Starts from LevelData's defaults, so nothing of the old record carries over except what the
    // four arguments repeat.
    LevelData record;
    record.LevelId = *Whole(args[0]);
    record.MonsterId = *Whole(args[1]);
    record.SpinType = *Whole(args[2]);
    record.KnifeNumber = *Whole(args[3]);
    std::vector<LevelData>& levels = tables->LevelConfig.ListLevelData;
    for (LevelData& level : levels) {
        if (level.LevelId == record.LevelId) {
            // Overwritten in place: the table keeps its length, on which level.generated relies.
            level = record;
            return Outcome::Ok();
        }
    }
    return Outcome::Error("level " + args[0] + " is not in the level table");
}

// The equipped knife's damage at every level, in the running game's catalogue (read at the next build).
Outcome SetKnifeDamage(std::span<const std::string> args) {
    ConfigController* tables = Locator::Get<ConfigController>();
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!tables || !profile) return Outcome::Error("the game has no tables or profile");
    for (KnifeData& knife : tables->KnifeConfig.ListKnifeData) {
        // Only the knife the profile has equipped is changed; other knives in the catalogue keep
        // their damage.
        if (knife.Id != profile->CurrentKnifeId()) continue;
        // All levels get the same value, so the result does not depend on how far the knife has
        // been upgraded.
        for (KnifeLevelData& level : knife.ListKnifeLevelData) level.Damage = *Whole(args[0]);
        return Outcome::Ok();
    }
    return Outcome::Error("the equipped knife is not in the catalogue");
}

// Takes 64 bits so that ids, hit points and list sizes can share it. It returns an optional rather
// than a plain string so that probes can write "found ? Number(x) : std::nullopt", whose two
// branches need a common type.
std::optional<std::string> Number(const std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

void RegisterGameplayScenarioCommands(ScenarioRunner& runner) {
    // Shared by the level-mark command and the level.same-as-mark probe, whose lambdas outlive
    // this function and each hold a pointer to it. It is made once per registration, so two
    // runners do not see each other's marks, and it stays empty until level-mark succeeds.
    auto mark = std::make_shared<std::optional<LevelMark>>();

    runner.AddCommand("knives", {1, 1, When::AfterBoot,
                                 [](ScenarioRunner&, auto args) {
                                     std::string error;
                                     GameController* controller = Controller(error);
                                     if (!controller) return Outcome::Error(error);
                                     controller->SetTimeHits(*Whole(args[0]));
                                     return Outcome::Ok();
                                 },
                                 WholeNumbers});
    runner.AddCommand("level-record",
                      {4, 4, When::AfterBoot, [](ScenarioRunner&, auto args) { return SetLevelRecord(args); },
                       WholeNumbers});
    runner.AddCommand("knife-damage",
                      {1, 1, When::AfterBoot, [](ScenarioRunner&, auto args) { return SetKnifeDamage(args); },
                       WholeNumbers});
    // A retry: the level is built again from the record in force (a generated level stays the same).
    runner.AddCommand("level-restart", {0, 0, When::AfterBoot, [](ScenarioRunner& r, auto) {
                                            std::string error;
                                            GameController* controller = Controller(error);
                                            if (!controller) return Outcome::Error(error);
                                            controller->OnRestart();
                                            // One frame runs before the command returns, so the
                                            // next scenario step sees the level after the restart
                                            // has had a frame to act.
                                            r.AdvanceFrames(1);
                                            return Outcome::Ok();
                                        }});
    // The record is looked up again first (as after leaving a challenge mode), so table changes apply.
    runner.AddCommand("level-reload", {0, 0, When::AfterBoot, [](ScenarioRunner& r, auto) {
                                           std::string error;
                                           GameController* controller = Controller(error);
                                           if (!controller) return Outcome::Error(error);
                                           // This line is the whole difference from level-restart.
                                           // After "level-record 3 2 1 9" the controller still
                                           // holds its earlier record for level 3; emptying it
                                           // makes the restart fetch the new one from the table.
                                           controller->CurrentLevelData.reset();
                                           controller->OnRestart();
                                           r.AdvanceFrames(1);
                                           return Outcome::Ok();
                                       }});
    runner.AddCommand("level-mark",
                      {0, 0, When::AfterBoot, [mark](ScenarioRunner&, auto) {
                           std::string error;
                           GameController* controller = Controller(error);
                           // Calls Controller a second time, which is harmless: if the controller
                           // is missing, the same message is written again.
                           MonsterController* monster = Monster(error);
                           // With controller and monster both present the error is still empty, so
                           // a missing record needs the fallback text. A failed mark leaves the
                           // previous one in force.
                           if (!controller || !monster || !controller->CurrentLevelData)
                               return Outcome::Error(error.empty() ? "no level in play" : error);
                           *mark = LevelMark{controller->CurrentLevel, controller->CurrentMonsterData.Id,
                                             monster->CurrentSpinType, *controller->CurrentLevelData};
                           return Outcome::Ok();
                       }});

    runner.AddProbe("knives",
                    {0, [](ScenarioRunner&, auto, std::string& error) -> std::optional<std::string> {
                         GameController* controller = Controller(error);
                         // No value tells the runner that the probe failed, and the reason is
                         // already in the error text from Controller.
                         return controller ? Number(controller->TimeHits()) : std::nullopt;
                     }});
    // The id of the knife waiting at the spawn point, 0 while none waits.
    runner.AddProbe("knife.waiting",
                    {0, [](ScenarioRunner&, auto, std::string& error) -> std::optional<std::string> {
                         GameController* controller = Controller(error);
                         if (!controller) return std::nullopt;
                         return Number(controller->currentKnife ? controller->currentKnife->IdKnife : 0);
                     }});
    // The weapon swap's slots: the knife id in each, 0 while empty (no swap offered).
    for (const auto& entry : {std::pair{"swap.slot1", &SwapWeaponController::Weapon01},
                              std::pair{"swap.slot2", &SwapWeaponController::Weapon02}}) {
        const auto slot = entry.second;  // a structured binding cannot be captured by clang 14
        runner.AddProbe(entry.first,
                        {0, [slot](ScenarioRunner& r, auto, std::string&) -> std::optional<std::string> {
                             std::vector<SwapWeaponController*> swaps;
                             r.Session()->GetRuntime().GetScene().FindAllOfType<SwapWeaponController>(swaps,
                                                                                                      true);
                             // The first swap controller found decides. A scene without one reads
                             // as an empty slot, 0, and not as a failure.
                             const KnifeController* knife = swaps.empty() ? nullptr : swaps.front()->*slot;
                             return Number(knife ? knife->IdKnife : 0);
                         }});
    }
    runner.AddProbe("monster.hp",
                    {0, [](ScenarioRunner&, auto, std::string& error) -> std::optional<std::string> {
                         MonsterController* monster = Monster(error);
                         // Reads the monster's own copy of its data, where monster.maxhp below
                         // reads the separate MaxHp field.
                         return monster ? Number(monster->MonsterData.HP) : std::nullopt;
                     }});
    runner.AddProbe("monster.maxhp",
                    {0, [](ScenarioRunner&, auto, std::string& error) -> std::optional<std::string> {
                         MonsterController* monster = Monster(error);
                         return monster ? Number(monster->MaxHp) : std::nullopt;
                     }});
    runner.AddProbe("monster.id",
                    {0, [](ScenarioRunner&, auto, std::string& error) -> std::optional<std::string> {
                         MonsterController* monster = Monster(error);
                         return monster ? Number(monster->MonsterData.Id) : std::nullopt;
                     }});
    runner.AddProbe("monster.spin",
                    {0, [](ScenarioRunner&, auto, std::string& error) -> std::optional<std::string> {
                         MonsterController* monster = Monster(error);
                         return monster ? Number(monster->CurrentSpinType) : std::nullopt;
                     }});
    runner.AddProbe("monster.stuck",
                    {0, [](ScenarioRunner&, auto, std::string& error) -> std::optional<std::string> {
                         MonsterController* monster = Monster(error);
                         return monster ? Number(monster->HittedCount()) : std::nullopt;
                     }});
    // Satellites of the monster in play that are still there.
    runner.AddProbe("monster.satellites",
                    {0, [](ScenarioRunner&, auto, std::string& error) -> std::optional<std::string> {
                         MonsterController* monster = Monster(error);
                         if (!monster) return std::nullopt;
                         int live = 0;
                         // Null entries and satellites inactive in the hierarchy stay in the list
                         // but do not count: three entries of which one is null and one inactive
                         // give 1.
                         for (const SatelliteController* satellite : monster->ListSatellite)
                             live += satellite && satellite->GetGameObject().ActiveInHierarchy() ? 1 : 0;
                         return Number(live);
                     }});
    // Knives out of their pools: waiting, flying, stuck or fading.
    runner.AddProbe("knives.live",
                    {0, [](ScenarioRunner& r, auto, std::string&) -> std::optional<std::string> {
                         std::vector<KnifeController*> knives;
                         r.Session()->GetRuntime().GetScene().FindAllOfType(knives);
                         return Number(static_cast<std::int64_t>(knives.size()));
                     }});
    runner.AddProbe("level.generated",
                    {0, [](ScenarioRunner&, auto, std::string& error) -> std::optional<std::string> {
                         GameController* controller = Controller(error);
                         ConfigController* tables = Locator::Get<ConfigController>();
                         if (!controller || !tables) return std::nullopt;
                         // The number of records stands for the last authored level, which holds
                         // as long as level numbers run from 1 without gaps. With 50 records,
                         // level 50 gives 0 and level 51 gives 1.
                         const auto authored =
                             static_cast<std::int32_t>(tables->LevelConfig.ListLevelData.size());
                         return Number(controller->CurrentLevel > authored ? 1 : 0);
                     }});
    // How far the knives stuck in satellites reach sideways: the largest distance of a knife's outline
    // from the camera's centre line, in percent of half the view's width (above 100: off the screen).
    runner.AddProbe("satellite.knife-reach",
                    {0, [](ScenarioRunner& r, auto, std::string& error) -> std::optional<std::string> {
                         MonsterController* monster = Monster(error);
                         engine::Runtime& runtime = r.Session()->GetRuntime();
                         const auto* camera = runtime.GetScene().FindFirstOfType<engine::Camera>();
                         const engine::Renderer* renderer = runtime.GetRenderer();
                         if (!monster || !camera || !renderer) return std::nullopt;
                         // The view is computed for the renderer's actual output size, so the
                         // answer follows the shape of the screen under test.
                         const engine::CameraView view = camera->View(renderer->OutputSize());
                         float reach = 0.0f;
                         for (const SatelliteController* satellite : monster->ListSatellite) {
                             // A satellite that is gone may still list its knives; they are no
                             // longer on screen, so they must not widen the reach.
                             if (!satellite || !satellite->GetGameObject().ActiveInHierarchy()) continue;
                             for (const KnifeController* knife : satellite->ListKnivesHit)
                                 if (knife) reach = std::max(reach, KnifeReach(*knife, view.center.x));
                         }
                         const float half = view.ViewWidth() * 0.5f;
                         // Rounded to the nearest percent. A reach of 2.7 with half a view of 2.5
                         // gives 108, so the knife sticks out past the edge; with no stuck knives
                         // the answer is 0.
                         return Number(static_cast<std::int64_t>(std::lround(100.0f * reach / half)));
                     }});
    // 1 when the level in play is the one marked by level-mark: same level, record, monster and spin.
    runner.AddProbe("level.same-as-mark",
                    {0, [mark](ScenarioRunner&, auto, std::string& error) -> std::optional<std::string> {
                         GameController* controller = Controller(error);
                         MonsterController* monster = Monster(error);
                         if (!controller || !monster) return std::nullopt;
                         // A missing mark is a failure and not a 0, so a script that forgot
                         // level-mark cannot mistake it for a changed level.
                         if (!*mark) {
                             error = "no level-mark before";
                             return std::nullopt;
                         }
                         // The first star follows the shared pointer, the second opens the
                         // optional, which was checked just above.
                         const LevelMark& before = **mark;
                         // Monster id and spin are read from the live level as well as from the
                         // record, so a rebuild that picks another monster or spin under an equal
                         // record still counts as different. An empty CurrentLevelData does not
                         // equal the marked record and gives 0.
                         const bool same = controller->CurrentLevel == before.level &&
                                           controller->CurrentLevelData == before.record &&
                                           controller->CurrentMonsterData.Id == before.monsterId &&
                                           monster->CurrentSpinType == before.spinType;
                         return Number(same ? 1 : 0);
                     }});
}

}  // namespace app
