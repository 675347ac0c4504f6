/*
 * Registers the sprite source, the pools and the pooled objects' helper components under their
 * text names. A new core component needs a line here before the registry can know it by name.
 */
#include "core/CoreComponents.h"

#include "core/AssetsManager.h"
#include "core/CreateController.h"
#include "core/DespawnPooledObject.h"
#include "core/ObjectPooling.h"
#include "core/PoolIdentify.h"
#include "core/SmartPool.h"
#include "engine/resources/ComponentRegistry.h"

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    registry.Register<AssetsManager>("AssetsManager");
    registry.Register<SmartPool>("SmartPool");
    registry.Register<CreateController>("CreateController");
    registry.Register<ObjectPooling>("ObjectPooling");
    registry.Register<PoolIdentify>("PoolIdentify");
    registry.Register<DespawnPooledObject>("DespawnPooledObject");
}
