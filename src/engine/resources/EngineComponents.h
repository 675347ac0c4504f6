#pragma once

namespace engine {

class ComponentRegistry;

// Each engine module registers its component classes in one function of its own folder.
void RegisterAdComponents(ComponentRegistry& registry);
void RegisterAudioComponents(ComponentRegistry& registry);
void RegisterPhysicsComponents(ComponentRegistry& registry);
void RegisterRenderComponents(ComponentRegistry& registry);
void RegisterAnimationComponents(ComponentRegistry& registry);
void RegisterUiComponents(ComponentRegistry& registry);

// Registers every component class of the engine modules under its class name, so prefabs can author
// them. The runtime calls it once, before the game registers its own classes.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
