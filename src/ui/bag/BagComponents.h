#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the knife bag, its tiles, its preview and the pager it shares with the prize list.
void RegisterBagComponents(engine::ComponentRegistry& registry);
