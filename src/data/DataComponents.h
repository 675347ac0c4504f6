#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the data layer's components (PlayerData, ConfigController) with the prefab factory.
void RegisterDataComponents(engine::ComponentRegistry& registry);
