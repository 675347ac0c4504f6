/*
 * Makes the four render component types known to a component registry, each under its own class
 * name; the caller passes in the registry, and nothing is kept here.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<SpriteMask>("SpriteMask");
    registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
