#include "app/CollectionScenarioCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "ui/pager/PageSwiper.h"

namespace app {

namespace {

engine::GameObject* Find(ScenarioRunner& runner, const std::string& path) {
    return runner.Session()->GetRuntime().GetScene().FindByPath(path);
}

std::optional<int> KnifeId(const std::string& text) {
    int id = 0;
    std::size_t used = 0;
    try {
        id = std::stoi(text, &used);
    } catch (...) {
        return std::nullopt;
    }
    if (used != text.size()) return std::nullopt;
    return id;
}

std::optional<std::string> KnifeIds(std::span<const std::string> args) {
    for (const std::string& arg : args)
        if (!KnifeId(arg)) return "expected a knife id, got \"" + arg + "\"";
    return std::nullopt;
}

// Keeps only the listed knives in the live catalogue the draws pick from (the saved ownership records
// and the screens already built stay as they are), so a few seeded draws can repeat knives.
ScenarioRunner::Outcome KeepKnives(std::span<const std::string> args) {
    ConfigController* configs = Locator::Get<ConfigController>();
    if (!configs) return ScenarioRunner::Outcome::Error("the game has no tables");
    std::vector<int> keep;
    for (const std::string& arg : args) keep.push_back(*KnifeId(arg));
    auto& list = configs->KnifeConfig.ListKnifeData;
    for (const int id : keep)
        if (!configs->KnifeConfig.GetKnifeDataById(id))
            return ScenarioRunner::Outcome::Error("no knife " + std::to_string(id) + " in the catalogue");
    std::erase_if(list, [&keep](const KnifeData& knife) {
        return std::find(keep.begin(), keep.end(), knife.Id) == keep.end();
    });
    configs->KnifeConfig.UpdateTotalKnives();
    return ScenarioRunner::Outcome::Ok();
}

}  // namespace

void RegisterCollectionScenarioCommands(ScenarioRunner& runner) {
    runner.AddCommand("knife-catalogue",
                      {1, 64, ScenarioRunner::When::AfterBoot,
                       [](ScenarioRunner&, auto args) { return KeepKnives(args); }, KnifeIds});
    // The current page (from 1) of the pager on that object.
    runner.AddProbe("swiper",
                    {1, [](ScenarioRunner& r, auto args, std::string&) -> std::optional<std::string> {
                         const engine::GameObject* object = Find(r, args[0]);
                         const auto* pager = object ? object->GetComponent<PageSwiper>() : nullptr;
                         if (!pager) return std::nullopt;
                         return std::to_string(pager->currentPage);
                     }});
    // The anchored x (or y) of a rect, rounded to whole canvas units.
    for (const bool x : {true, false})
        runner.AddProbe(x ? "anchored-x" : "anchored-y",
                        {1, [x](ScenarioRunner& r, auto args, std::string&) -> std::optional<std::string> {
                             engine::GameObject* object = Find(r, args[0]);
                             auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
                             if (!rect) return std::nullopt;
                             return std::to_string(static_cast<long>(
                                 std::lround(x ? rect->AnchoredPosition().x : rect->AnchoredPosition().y)));
                         }});
    // The local x scale of an object, to two decimals (pop-ins and other scale tweens).
    runner.AddProbe("scale",
                    {1, [](ScenarioRunner& r, auto args, std::string&) -> std::optional<std::string> {
                         engine::GameObject* object = Find(r, args[0]);
                         if (!object) return std::nullopt;
                         char text[32];
                         std::snprintf(text, sizeof text, "%.2f", object->GetTransform().LocalScale().x);
                         return std::string(text);
                     }});
    // How often a sound clip has played since boot.
    runner.AddProbe("sound",
                    {1, [](ScenarioRunner& r, auto args, std::string&) -> std::optional<std::string> {
                         return std::to_string(r.Session()->GetRuntime().Audio().PlayCount(args[0]));
                     }});
    // "level/pieces" of a knife's ownership record, as the game holds it in memory.
    runner.AddProbe("knife",
                    {1, [](ScenarioRunner&, auto args, std::string& error) -> std::optional<std::string> {
                         const ConfigController* configs = Locator::Get<ConfigController>();
                         const std::optional<int> id = KnifeId(args[0]);
                         if (!id) {
                             error = "expected a knife id, got \"" + args[0] + "\"";
                             return std::nullopt;
                         }
                         const UserKnifeData* owned =
                             configs ? configs->UserKnifeConfig.GetKnifeDataById(*id) : nullptr;
                         if (!owned) return std::nullopt;
                         return std::to_string(owned->KnifeLevel) + "/" + std::to_string(owned->piece);
                     }});
}

}  // namespace app
