#pragma once

#include <cstdint>

class PlayerData;

// Design rules of the game's guidance: for now the store-rating prompt. The tutorial's text and
// click-through rules join it with the tutorial.
class GameDesignController {
public:
    // The level whose end asks the player for a rating.
    static constexpr std::int32_t kRateAppLevel = 8;

    // Opens the platform's rating prompt when the profile's current level is 8. The profile calls it at
    // the start of every write of its level, so it sees the level being left.
    static void CheckRateApp(const PlayerData& playerData);
};
