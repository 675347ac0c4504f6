#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the ten-chest panel and the knife reward tile.
void RegisterRewardComponents(engine::ComponentRegistry& registry);
