#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "app/PlayerModel.h"

namespace app {
namespace {

// The spread of the player's tap jitter as the bot draws it now, measured over many draws.
float MeasuredJitter(BotDice& dice, const float sigma) {
    constexpr int kDraws = 20000;
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        const double x = dice.Noise(sigma);
        sum += x * x;
    }
    return static_cast<float>(std::sqrt(sum / kDraws));
}

BotDice DiceOf(const PlayerModel& model, const std::uint64_t seed = 7) {
    return BotDice(seed, model.learnPerLoss, model.learnFloor);
}

// The jitter after `losses` lost attempts at level 12, on the same dice each time (so only the learning
// differs between two counts).
float JitterAfter(const PlayerModel& model, const int losses) {
    BotDice dice = DiceOf(model);
    dice.Playing(12);
    for (int i = 0; i < losses; ++i) {
        dice.LostAttempt();
        dice.Playing(12);  // the retry replays the same level
    }
    return MeasuredJitter(dice, model.tapJitterMs);
}

TEST(PlayerLearning, NoiseShrinksOverLostAttemptsAtOneLevelAndLevelsOff) {
    for (const PlayerModel& model : PlayerModels()) {
        SCOPED_TRACE(model.name);
        const float sigma = model.tapJitterMs;
        EXPECT_NEAR(JitterAfter(model, 0), sigma, sigma * 0.03f);
        for (int loss = 1; loss <= 4; ++loss)
            EXPECT_LT(JitterAfter(model, loss), JitterAfter(model, loss - 1)) << "after " << loss << " lost attempts";
        // However often it is lost, the player keeps part of their own noise.
        EXPECT_GT(model.learnFloor, 0.0f);
        EXPECT_NEAR(JitterAfter(model, 40), sigma * model.learnFloor, sigma * 0.03f);
        // The room wanted beside a part grows with the same learning, from none on a first attempt.
        BotDice dice = DiceOf(model);
        dice.Playing(12);
        EXPECT_EQ(dice.Practised(), 0.0f);
        dice.LostAttempt();
        const float once = dice.Practised();
        dice.LostAttempt();
        EXPECT_GT(once, 0.0f);
        EXPECT_GT(dice.Practised(), once);
        EXPECT_LT(dice.Practised(), 1.0f);
    }
}

TEST(PlayerLearning, AWinAnotherLevelOrAChallengeStartsOver) {
    const PlayerModel median = *FindPlayerModel("median");
    struct Case {
        std::string_view what;
        int next;  // the level played after three losses at level 12
    };
    for (const Case& c : {Case{"won: the next level", 13}, Case{"a challenge", 0}}) {
        SCOPED_TRACE(c.what);
        BotDice dice = DiceOf(median);
        dice.Playing(12);
        for (int loss = 0; loss < 3; ++loss) dice.LostAttempt();
        ASSERT_LT(MeasuredJitter(dice, median.tapJitterMs), median.tapJitterMs * 0.85f);
        dice.Playing(c.next);
        EXPECT_NEAR(MeasuredJitter(dice, median.tapJitterMs), median.tapJitterMs, median.tapJitterMs * 0.03f);
        EXPECT_EQ(dice.Practised(), 0.0f);  // nor does the player want the learnt room any more
        // Losses there teach nothing about level 12, and coming back to it starts from scratch.
        dice.LostAttempt();
        dice.Playing(12);
        EXPECT_NEAR(MeasuredJitter(dice, median.tapJitterMs), median.tapJitterMs, median.tapJitterMs * 0.03f);
    }
    // Losses in a challenge do not count.
    BotDice dice = DiceOf(median);
    dice.Playing(0);
    for (int loss = 0; loss < 5; ++loss) dice.LostAttempt();
    EXPECT_NEAR(MeasuredJitter(dice, median.tapJitterMs), median.tapJitterMs, median.tapJitterMs * 0.03f);
}

TEST(PlayerLearning, AFirstAttemptDrawsWhatAPlayerWhoNeverLearnsDraws) {
    // Learning takes no dice of its own: the first attempt at every level plays as it did without it.
    BotDice learns = DiceOf(*FindPlayerModel("median"), 3);
    BotDice never(3);
    learns.Playing(5);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(learns.Noise(35.0f), never.Noise(35.0f)) << "draw " << i;
    learns.LostAttempt();
    EXPECT_LT(std::abs(learns.Noise(35.0f)), std::abs(never.Noise(35.0f)));
}

TEST(PlayerLearning, TheExpertLearnsLeastAndStaysBest) {
    const PlayerModel median = *FindPlayerModel("median");
    const PlayerModel expert = *FindPlayerModel("expert");
    const auto afterLosses = [](const PlayerModel& model, const int losses) {
        BotDice dice = DiceOf(model);
        dice.Playing(40);
        for (int i = 0; i < losses; ++i) dice.LostAttempt();
        return dice.NoiseScale();
    };
    EXPECT_GT(afterLosses(expert, 3), afterLosses(median, 3));
    // Even fully practised, a median player is noisier than a fresh expert.
    EXPECT_GT(median.tapJitterMs * afterLosses(median, 40), expert.tapJitterMs);
    EXPECT_GT(median.rimErrorDegrees * afterLosses(median, 40), expert.rimErrorDegrees);
}

}  // namespace
}  // namespace app
