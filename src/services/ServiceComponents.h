#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the services' components (sound, haptics) with the prefab factory.
void RegisterServiceComponents(engine::ComponentRegistry& registry);
