#pragma once

namespace engine {

class ComponentRegistry;

// Registers Camera, SpriteRenderer, SpriteMask and ParticleSystem with their authored fields.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
