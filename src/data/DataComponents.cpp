/*
 * Binds each data component type to a string key, which a class rename does not change by itself.
 */
#include "data/DataComponents.h"

#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/resources/ComponentRegistry.h"

void RegisterDataComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerData>("PlayerData");
    registry.Register<ConfigController>("ConfigController");
}
