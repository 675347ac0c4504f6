#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the gameplay components (level controller, monster and its parts, knives, satellites and
// hazards) with the prefab factory.
void RegisterGameplayComponents(engine::ComponentRegistry& registry);
