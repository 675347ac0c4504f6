/*
 * Ties component classes to the text names they are registered under, by calling one function per
 * folder and ending with the composition's own two classes.
 */
#include "composition/GameComponents.h"

#include "composition/Facade.h"
#include "composition/GameManager.h"
#include "core/AssetsManager.h"
#include "core/CoreComponents.h"
#include "data/ConfigController.h"
#include "data/DataComponents.h"
#include "gameplay/GameplayComponents.h"
#include "services/ServiceComponents.h"
#include "ui/UiGameComponents.h"

// Each folder registers its own classes; a folder joins here with its Register<Folder>Components.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
    RegisterDataComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterUiGameComponents(registry);
    RegisterServiceComponents(registry);
    RegisterCompositionComponents(registry);
}

void RegisterCompositionComponents(engine::ComponentRegistry& registry) {
    // The text is independent of the C++ class name: renaming the class leaves the registered name
    // as it is.
    registry.Register<Facade>("Facade");
    registry.Register<GameManager>("GameManager");
}
