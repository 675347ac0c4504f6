#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers EffectController, GlitchVFX and AnimatorEventController with the prefab factory.
void RegisterEffectComponents(engine::ComponentRegistry& registry);
