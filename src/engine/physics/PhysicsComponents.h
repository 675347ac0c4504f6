#pragma once

namespace engine {

class ComponentRegistry;

// Registers Rigidbody2D, BoxCollider2D and CircleCollider2D with their authored fields.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
