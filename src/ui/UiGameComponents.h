#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the screens' components (panels, their parts and the UI utilities) with the prefab factory.
void RegisterUiGameComponents(engine::ComponentRegistry& registry);
