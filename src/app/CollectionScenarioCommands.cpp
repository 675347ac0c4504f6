#include "app/CollectionScenarioCommands.h"

#include <cmath>
#include <string>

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

}  // namespace

void RegisterCollectionScenarioCommands(ScenarioRunner& runner) {
    // The current page (from 1) of the pager on that object.
    runner.AddProbe("swiper",
                    {1, [](ScenarioRunner& r, auto args, std::string&) -> std::optional<std::string> {
                         const engine::GameObject* object = Find(r, args[0]);
                         const auto* pager = object ? object->GetComponent<PageSwiper>() : nullptr;
                         if (!pager) return std::nullopt;
                         return std::to_string(pager->currentPage);
                     }});
    // The anchored x of a rect, rounded to whole canvas units.
    runner.AddProbe("anchored-x",
                    {1, [](ScenarioRunner& r, auto args, std::string&) -> std::optional<std::string> {
                         engine::GameObject* object = Find(r, args[0]);
                         auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
                         if (!rect) return std::nullopt;
                         return std::to_string(static_cast<long>(std::lround(rect->AnchoredPosition().x)));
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
                         int id = 0;
                         try {
                             id = std::stoi(args[0]);
                         } catch (...) {
                             error = "expected a knife id, got \"" + args[0] + "\"";
                             return std::nullopt;
                         }
                         const UserKnifeData* owned =
                             configs ? configs->UserKnifeConfig.GetKnifeDataById(id) : nullptr;
                         if (!owned) return std::nullopt;
                         return std::to_string(owned->KnifeLevel) + "/" + std::to_string(owned->piece);
                     }});
}

}  // namespace app
