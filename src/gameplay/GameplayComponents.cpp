#include "gameplay/GameplayComponents.h"

void RegisterGameplayComponents(engine::ComponentRegistry&) {}
