#include "services/GameDesignController.h"

#include <spdlog/spdlog.h>

#include "core/Locator.h"
#include "data/PlayerData.h"
#include "services/IStoreReview.h"

void GameDesignController::CheckRateApp(const PlayerData& playerData) {
    if (playerData.CurrentLevel() != kRateAppLevel) return;
    IStoreReview* review = Locator::Get<IStoreReview>();
    if (!review) return;
    spdlog::info("Leaving level {}: asking for a rating", kRateAppLevel);
    review->RequestReview();
}
