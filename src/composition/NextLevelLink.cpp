/*
 * Looks the level controller up at each call; without one the request is dropped.
 */
#include "composition/NextLevelLink.h"

#include "core/Locator.h"
#include "gameplay/GameController.h"

void NextLevelLink::OnNextLevel() {
    if (GameController* controller = Locator::Get<GameController>()) controller->OnNextLevel();
}
