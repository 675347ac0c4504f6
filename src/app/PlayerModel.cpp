#include "app/PlayerModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace app {

namespace {

// Reaction times and tap jitter follow what one-tap timing games see: a practised player anticipates a
// steady spin within ~20 ms, a casual one is off by 40-70 ms. Reading the rim: a knife sits within a
// couple of degrees for a trained eye, several for a newcomer, who also waits less and wants more room.
// Spending: the expert watches every ad and spends at once; the median player watches about half the
// ads; the novice rarely does, hoards coins and does not manage the bag, but pokes the swap button.
// Learning a retried level: a restart replays the same monster, spin and rim, and a person times and
// reads it better each time, quickly at first and then levelling off. The numbers are modest: a median
// player closes a quarter of the way to half their noise per lost attempt (three losses take a 35 ms
// jitter to ~25 ms, still well above the expert's 10); a newcomer learns a little slower and keeps more
// (much of their noise is attention, not rhythm); the expert is near its floor already and gains little.
// Less noise alone makes a retry repeat the last one's near miss: the bot throws as soon as its landing
// spot clears a part's room. A person who hit a knife waits for a clearer gap next time, so learning
// also adds room, a few degrees (a knife's own room is 13); only a little for the expert, who already
// judges it, and for the newcomer, whose short patience would run out waiting and end in a blind throw
// (with the median's 6 degrees, 12 of 20 novice runs ran out of time against 8 without learning).
constexpr std::array kModels = {
    PlayerModel{.name = "novice",
                .reactionMs = 240.0f,
                .tapJitterMs = 60.0f,
                .rimErrorDegrees = 6.0f,
                .spinErrorFraction = 0.08f,
                .learnPerLoss = 0.2f,
                .learnFloor = 0.6f,
                .learnRoomDegrees = 2.0f,
                .safetyDegrees = 4.0f,
                .patienceMs = 1500.0f,
                .minThrowGapMs = 300.0f,
                .watchAdChance = 0.25f,
                .giftAdChance = 0.0f,
                .levelsUpKnives = true,
                .equipsBest = false,
                .swapChance = 0.3f,
                .chestReserve = 1000},
    PlayerModel{.name = "median",
                .reactionMs = 180.0f,
                .tapJitterMs = 35.0f,
                .rimErrorDegrees = 3.5f,
                .spinErrorFraction = 0.04f,
                .learnPerLoss = 0.25f,
                .learnFloor = 0.5f,
                .learnRoomDegrees = 6.0f,
                .safetyDegrees = 2.0f,
                .patienceMs = 2500.0f,
                .minThrowGapMs = 220.0f,
                .watchAdChance = 0.5f,
                .giftAdChance = 0.3f,
                .levelsUpKnives = true,
                .equipsBest = true,
                .swapChance = 0.1f,
                .chestReserve = 0},
    PlayerModel{.name = "expert",
                .reactionMs = 60.0f,
                .tapJitterMs = 10.0f,
                .rimErrorDegrees = 1.0f,
                .spinErrorFraction = 0.01f,
                .learnPerLoss = 0.1f,
                .learnFloor = 0.8f,
                .learnRoomDegrees = 2.0f,
                .safetyDegrees = 0.0f,
                .patienceMs = 3000.0f,
                .minThrowGapMs = 170.0f,
                .watchAdChance = 1.0f,
                .giftAdChance = 1.0f,
                .levelsUpKnives = true,
                .equipsBest = true,
                .swapChance = 0.0f,
                .chestReserve = 0},
};

}  // namespace

std::span<const PlayerModel> PlayerModels() {
    return kModels;
}

std::optional<PlayerModel> FindPlayerModel(const std::string_view name) {
    const auto at = std::find_if(kModels.begin(), kModels.end(),
                                 [name](const PlayerModel& model) { return model.name == name; });
    if (at == kModels.end()) return std::nullopt;
    return *at;
}

const PlayerModel& ExpertPlayer() {
    return kModels.back();
}

float BotDice::Normal(const float sigma) {
    if (sigma <= 0.0f) return 0.0f;
    // Box-Muller on the portable uniform source.
    const float u1 = std::max(1e-7f, m_Random.Value());
    const float u2 = m_Random.Value();
    return sigma * std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * std::numbers::pi_v<float> * u2);
}

float BotDice::Noise(const float sigma) {
    return Normal(sigma * NoiseScale());
}

void BotDice::Playing(const int level) {
    if (level == m_Level) return;
    m_Level = level;
    m_Losses = 0;
}

void BotDice::LostAttempt() {
    if (m_Level != 0) ++m_Losses;
}

float BotDice::Practised() const {
    return 1.0f - std::pow(1.0f - std::clamp(m_LearnPerLoss, 0.0f, 1.0f), static_cast<float>(m_Losses));
}

float BotDice::NoiseScale() const {
    return 1.0f - (1.0f - m_LearnFloor) * Practised();
}

bool BotDice::Chance(const float probability) {
    if (probability <= 0.0f) return false;
    if (probability >= 1.0f) return true;
    return m_Random.Value() < probability;
}

}  // namespace app
