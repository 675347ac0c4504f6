#pragma once

namespace engine {
class ComponentRegistry;
}

// The tutorial's overlay panel and driver.
void RegisterTutorialComponents(engine::ComponentRegistry& registry);
