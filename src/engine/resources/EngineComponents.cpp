/*
 * Fills one registry with the engine's components by calling the modules' registration functions
 * in turn; for a repeated name the earlier call wins.
 */
#include "engine/resources/EngineComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterAdComponents(registry);
    RegisterAudioComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterAnimationComponents(registry);
    RegisterUiComponents(registry);
}

}  // namespace engine
