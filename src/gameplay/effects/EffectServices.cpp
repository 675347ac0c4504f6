/*
 * Finds the level controller and the effect overlay in two steps: the gameplay link first, then a
 * scene search for the first object of that type. With no current runtime the search gives null.
 */
#include "gameplay/effects/EffectServices.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameController.h"
#include "gameplay/GameplayLinks.h"
#include "ui/effects/pfb_ShowEffect.h"

namespace {

template <class T>
T* FirstInScene() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime ? runtime->GetScene().FindFirstOfType<T>() : nullptr;
}

}  // namespace

GameController* CurrentLevelController() {
    if (GameController* level = gameplay::Controller()) return level;
    return FirstInScene<GameController>();
}

pfb_ShowEffect* EffectOverlay() {
    if (pfb_ShowEffect* overlay = gameplay::ShowEffect()) return overlay;
    return FirstInScene<pfb_ShowEffect>();
}
