#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the application core's components (the pools, AssetsManager).
void RegisterCoreComponents(engine::ComponentRegistry& registry);
