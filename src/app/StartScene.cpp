#include "app/StartScene.h"

#include <spdlog/spdlog.h>

#include "core/Constant.h"
#include "core/EventHandler.h"
#include "composition/GameComponents.h"
#include "core/TweenHandler.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "services/AnalyticsManager.h"

namespace app {

namespace {
// The game's process-wide tables start empty and its constants at their first values on every boot: a
// restart boots a new runtime in the same process.
void ResetProcessState() {
    Constant::Reset();
    EventHandler::Reset();
    TweenHandler::Reset();
    AnalyticsManager::Reset();
}
}  // namespace

void BuildStartScene(engine::Runtime& runtime) {
    ResetProcessState();
    RegisterGameComponents(runtime.Components());
    if (!runtime.GetResources().Instantiate("StartScene"))
        spdlog::error("The game could not build its start scene");
    runtime.GetResources().ReleasePrefab("StartScene");
}

}  // namespace app
