#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the knife kinds (BrokenBottle, Chainsaw, ..., Shuriken) with the prefab factory.
void RegisterKnifeComponents(engine::ComponentRegistry& registry);
