#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class PlayerData;

// Design rules of the game's guidance: the tutorial levels' instruction texts, when the two guided
// click-throughs run, and the store-rating prompt.
class GameDesignController {
public:
    // The level whose end asks the player for a rating.
    static constexpr std::int32_t kRateAppLevel = 8;

    // Opens the platform's rating prompt when the profile's current level is 8. The profile calls it at
    // the start of every write of its level, so it sees the level being left.
    static void CheckRateApp(const PlayerData& playerData);

    // The upgrade tutorial runs after a loss with this many coins or more (every time).
    static constexpr std::int32_t kTutorial01Coins = 11000;
    // The chest tutorial runs once, the first time the player can afford a chest.
    static constexpr std::int32_t kTutorial02Coins = 1000;

    // The instruction of a tutorial level (by LevelTutorialMode), written as the game shows it; none
    // for a level without one (the HUD texts are then left as they are).
    static std::optional<std::string_view> TutorialText(std::int32_t levelTutorialMode);
    static bool IsDoTutorial01(const PlayerData& playerData);
    static bool IsDoTutorial02(const PlayerData& playerData);
};
