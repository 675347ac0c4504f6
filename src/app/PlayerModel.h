#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Random.h"

namespace app {

// How a kind of player plays, for the autoplay bot. Times are milliseconds of game time, angles degrees.
// A table row per skill (PlayerModel.cpp documents each number); the expert is the old perfect bot with
// a little human noise.
struct PlayerModel {
    std::string_view name;
    // From deciding to tap to the tap landing: the bot judges the gap where the monster will be then.
    float reactionMs = 0.0f;
    // The spread (one standard deviation) of the tap around the moment meant.
    float tapJitterMs = 0.0f;
    // The error (one standard deviation) in reading where a stuck knife or shield sits on the rim, drawn
    // once per part as it is seen, and in reading the spin speed (a fraction, drawn once per attempt).
    float rimErrorDegrees = 0.0f;
    float spinErrorFraction = 0.0f;
    // Retrying the same level, a player learns it: each lost attempt closes `learnPerLoss` of the gap
    // between their tap jitter, rim and spin reading errors and `learnFloor` times those errors, and of
    // the way to wanting `learnRoomDegrees` more room beside a part (having hit one, they wait for a
    // clearer gap). A win or another level starts the learning over.
    float learnPerLoss = 0.0f;
    float learnFloor = 1.0f;
    float learnRoomDegrees = 0.0f;
    // Extra room wanted beside a stuck knife or shield on top of what the knife needs.
    float safetyDegrees = 0.0f;
    // How long the player waits for a clear gap before throwing anyway.
    float patienceMs = 0.0f;
    // The quickest the player throws again after a throw.
    float minThrowGapMs = 0.0f;
    // Spending and ads.
    float watchAdChance = 0.0f;      // a rewarded ad offered after a loss or win is watched
    float giftAdChance = 0.0f;       // the bag's coin gift is taken when an ad is ready
    bool levelsUpKnives = true;      // unlocks and levels up knives in the bag
    bool equipsBest = true;          // equips the strongest owned knife in the bag
    float swapChance = 0.0f;         // taps the in-level swap button at a level's start
    std::int32_t chestReserve = 0;   // coins kept back beyond a chest's price before opening one
};

// The skills by name: "novice", "median", "expert".
std::span<const PlayerModel> PlayerModels();
std::optional<PlayerModel> FindPlayerModel(std::string_view name);
const PlayerModel& ExpertPlayer();

// The bot's own seeded dice (apart from the game's, so the game's draws stay what they were). They also
// keep how far the player has learnt the level being retried, which scales the player's noise.
class BotDice {
public:
    explicit BotDice(std::uint64_t seed, float learnPerLoss = 0.0f, float learnFloor = 1.0f)
        : m_Random(seed ^ 0x9e3779b97f4a7c15ull), m_LearnPerLoss(learnPerLoss), m_LearnFloor(learnFloor) {}
    // A normal draw with mean 0 and the given standard deviation.
    float Normal(float sigma);
    // The player's noise (jitter, reading error) of standard deviation `sigma`, shrunk by what the player
    // has learnt of the level. It takes the same dice as Normal, so a first attempt plays as before.
    float Noise(float sigma);
    // True with the given probability.
    bool Chance(float probability);

    // The level played now (0: one that is not learnt, e.g. a challenge's); a change forgets the last.
    void Playing(int level);
    // An attempt at the level played was lost.
    void LostAttempt();
    // How far the player has learnt the level: 0 on a first attempt, towards 1 with each loss.
    float Practised() const;
    // The factor on the player's noise: 1 on a first attempt, towards the floor with each loss.
    float NoiseScale() const;

private:
    engine::Random m_Random;
    float m_LearnPerLoss;
    float m_LearnFloor;
    int m_Level = 0;
    int m_Losses = 0;
};

}  // namespace app
