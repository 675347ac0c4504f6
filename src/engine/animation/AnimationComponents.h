#pragma once

namespace engine {

class ComponentRegistry;

// Registers Animator with its authored fields.
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
