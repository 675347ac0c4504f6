// Values of the running game for the page and its tests (Module.ccall("bladespin_probe", ...)): the few
// the browser test reads, under the names the scenario files use ("coins" and "level" are the profile's).
// "shown PATH" is 1 while the object at PATH is shown, "center PATH" its centre in the canvas's pixels.
// bladespin_open_url(url) opens an address through the platform's opener, as the rating prompt does.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "composition/Facade.h"
#include "composition/GameManager.h"
#include "core/IGameFlow.h"
#include "data/PlayerData.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameController.h"
#include "ui/splash/SplashScreenIOS.h"

namespace {

std::string Flag(const bool on) {
    return on ? "1" : "0";
}

// Active and under no switched-off canvas (panels are hidden by their canvas), as scenarios see it.
bool Shown(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (const engine::GameObject* o = &object; o; o = o->Parent())
        if (const auto* canvas = o->GetComponent<engine::Canvas>(); canvas && !canvas->Enabled())
            return false;
    return true;
}

// Empty when the game has no such value yet.
std::string Probe(const std::string_view name) {
    GameManager* manager = GameManager::Live();
    const Facade* facade = Facade::Live();
    const GameController* controller = manager ? manager->GameController : nullptr;
    if (name == "knives") return controller ? std::to_string(controller->TimeHits()) : "";
    if (name == "coins")
        return facade && facade->PlayerData ? std::to_string(facade->PlayerData->Coin()) : "";
    if (name == "level")
        return facade && facade->PlayerData ? std::to_string(facade->PlayerData->CurrentLevel()) : "";
    if (name == "tutorial")  // the tutorial level the profile is at, 0 once past it
        return facade && facade->PlayerData ? std::to_string(facade->PlayerData->LevelTutorialMode()) : "";
    if (name == "splash") {  // 1 while the loading screen covers the game
        const SplashScreenIOS* splash = facade ? facade->SplashSceneIos : nullptr;
        return Flag(splash && splash->LoadingIOS && splash->LoadingIOS->ActiveInHierarchy());
    }
    if (name == "ready") {  // 1 while a knife waits for a tap in a level being played
        const GAME_STATE state = game_flow::State();
        return Flag(controller && controller->currentKnife &&
                    (state == GAME_STATE::START || state == GAME_STATE::RUNNING));
    }
    if (name == "online")
        return manager ? Flag(manager->GetRuntime().Platform().reachability->IsReachable()) : "";
    const std::size_t space = name.find(' ');
    if (!manager || space == std::string_view::npos) return "";
    const std::string_view what = name.substr(0, space);
    engine::GameObject* object = manager->GetRuntime().GetScene().FindByPath(name.substr(space + 1));
    if (!object) return "";
    if (what == "shown") return Flag(Shown(*object));
    engine::RectTransform* rect = object->GetComponent<engine::RectTransform>();
    if (what == "center" && rect) {
        const engine::Vec2 center = rect->ScreenCenter();
        return std::to_string(center.x) + " " + std::to_string(center.y);
    }
    return "";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* bladespin_probe(const char* name) {
    // The page copies the text at once (UTF8ToString), before the next call replaces it.
    static std::string answer;
    answer = Probe(name ? name : "");
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int bladespin_open_url(const char* url) {
    GameManager* manager = GameManager::Live();
    return manager && manager->GetRuntime().Platform().urlOpener->OpenUrl(url ? url : "") ? 1 : 0;
}
