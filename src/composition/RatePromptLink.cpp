/*
 * Passes the profile straight on, so the data layer needs no services header.
 */
#include "composition/RatePromptLink.h"

#include "services/GameDesignController.h"

void RatePromptLink::CheckRateApp(const PlayerData& playerData) {
    GameDesignController::CheckRateApp(playerData);
}
