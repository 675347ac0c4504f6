// Values of the running game for the page and its tests (Module.ccall("bladespin_probe", ...)): the few
// the browser test reads, under the names the scenario files use ("coins" and "level" are the profile's).
#include <emscripten.h>

#include <string>
#include <string_view>

#include "composition/Facade.h"
#include "composition/GameManager.h"
#include "data/PlayerData.h"
#include "gameplay/GameController.h"

namespace {

// Empty when the game has no such value yet.
std::string Probe(const std::string_view name) {
    const GameManager* manager = GameManager::Live();
    const Facade* facade = Facade::Live();
    if (name == "knives")
        return manager && manager->GameController ? std::to_string(manager->GameController->TimeHits()) : "";
    if (name == "coins")
        return facade && facade->PlayerData ? std::to_string(facade->PlayerData->Coin()) : "";
    if (name == "level")
        return facade && facade->PlayerData ? std::to_string(facade->PlayerData->CurrentLevel()) : "";
    return "";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* bladespin_probe(const char* name) {
    // The page copies the text at once (UTF8ToString), before the next call replaces it.
    static std::string answer;
    answer = Probe(name ? name : "");
    return answer.c_str();
}
