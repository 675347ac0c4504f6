#pragma once

namespace engine {

class ComponentRegistry;

// Registers Camera, SpriteRenderer, SpriteMask, ParticleSystem and Animator with their authored fields.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
