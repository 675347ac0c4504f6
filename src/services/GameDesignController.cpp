/*
 * Answers the guidance questions from the profile or a tutorial mode number and keeps no state of
 * its own, so each result depends only on the values passed in and, for the rating, on a bound
 * IStoreReview.
 */
#include "services/GameDesignController.h"

#include <spdlog/spdlog.h>

#include "core/Locator.h"
#include "data/PlayerData.h"
#include "services/IStoreReview.h"

void GameDesignController::CheckRateApp(const PlayerData& playerData) {
    // An exact match, not a threshold: a profile already past the level is not asked.
    if (playerData.CurrentLevel() != kRateAppLevel) return;
    IStoreReview* review = Locator::Get<IStoreReview>();
    if (!review) return;
    spdlog::info("Leaving level {}: asking for a rating", kRateAppLevel);
    review->RequestReview();
}

std::optional<std::string_view> GameDesignController::TutorialText(const std::int32_t levelTutorialMode) {
    switch (levelTutorialMode) {
        case 1:
            return "Try to hit the target to zero hp";
        case 2:
        case 4:
            return "TRY TO HIT WEEKNESS";
        case 3:
            return "WEEKNESS IS ORANGE LINE";
        case 5:
            return "TRY TO HIT RED LINE";
        case 11:
        case 12:
            return "TRY TO AVOID SATELLITES";
        case 21:
        case 22:
            return "DON'T HIT BLACK LINE";
        // Modes without a text, such as 6, end here.
        default:
            return std::nullopt;
    }
}

bool GameDesignController::IsDoTutorial01(const PlayerData& playerData) {
    return playerData.Coin() >= kTutorial01Coins;
}

bool GameDesignController::IsDoTutorial02(const PlayerData& playerData) {
    // With 1000 coins and a flag of 0 this is true; with 5000 coins and a flag of 1 it is false.
    return playerData.Coin() >= kTutorial02Coins && playerData.Is_First_Time_Open_Chest() != 1;
}
