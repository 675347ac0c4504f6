#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers every component of the game with the prefab factory, folder by folder. Called once per
// runtime, before the start scene is instantiated.
void RegisterGameComponents(engine::ComponentRegistry& registry);
// The composition's own: Facade and GameManager.
void RegisterCompositionComponents(engine::ComponentRegistry& registry);
