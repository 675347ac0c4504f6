/*
 * Ties the four service component types to the names the component registry knows them by; a new
 * service component needs its own line here.
 */
#include "services/ServiceComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "services/GameEvents.h"
#include "services/RemoteSettingsManager.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"

void RegisterServiceComponents(engine::ComponentRegistry& registry) {
    registry.Register<SoundManager>("SoundManager");
    registry.Register<VibrationManager>("VibrationManager");
    registry.Register<RemoteSettingsManager>("RemoteSettingsManager");
    registry.Register<GameEvents>("GameEvents");
}
