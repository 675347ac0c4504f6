#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the popups, the message layer, the settings, the offline notice and their tiles.
void RegisterPopupComponents(engine::ComponentRegistry& registry);
