#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the level-prize panel, its tiles and its preview.
void RegisterLevelUnlockComponents(engine::ComponentRegistry& registry);
