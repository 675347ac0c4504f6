#include "services/GameDesignController.h"

#include <spdlog/spdlog.h>

#include "data/PlayerData.h"
#include "engine/runtime/Runtime.h"
#include "services/StoreSettings.h"

void GameDesignController::CheckRateApp(const PlayerData& playerData) {
    if (playerData.CurrentLevel() != kRateAppLevel) return;
    spdlog::info("Leaving level {}: opening the store page for a rating", kRateAppLevel);
    playerData.GetRuntime().Platform().urlOpener->OpenUrl(kStorePageUrl);
}
