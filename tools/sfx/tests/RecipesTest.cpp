// The shipped recipes, rendered as the build renders them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Analysis.h"
#include "ListenCheck.h"
#include "RecipeFiles.h"
#include "RecipeParser.h"
#include "Renderer.h"
#include "WavFile.h"

namespace sfx {
namespace {

// Renders every recipe once for the whole suite (the music loop takes a moment).
class Rendered {
public:
    static const std::map<std::string, MeasuredSound>& All() {
        static const std::map<std::string, MeasuredSound> sounds = [] {
            std::map<std::string, MeasuredSound> out;
            for (const std::string& file : test::RecipeFiles()) {
                Recipe recipe = LoadRecipe(file);
                // Measure what ships: the 16-bit file, not the float mix.
                const AudioBuffer shipped = DecodeWav(EncodeWav(Render(recipe)));
                out.emplace(test::StemOf(file), MeasuredSound{std::move(recipe), Analyze(shipped)});
            }
            return out;
        }();
        return sounds;
    }
};

class EveryRecipeTest : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryRecipeTest, RendersAudibleUnclippedAndWithinItsLength) {
    const MeasuredSound& sound = Rendered::All().at(test::StemOf(GetParam()));
    const SoundReport& r = sound.report;
    const LengthLimits limits = LimitsFor(sound.recipe.kind);
    EXPECT_GE(r.seconds, limits.min);
    EXPECT_LE(r.seconds, limits.max);
    EXPECT_EQ(r.clipped, 0u);
    EXPECT_GT(ToDb(r.peak), -20.0);
    EXPECT_GT(ToDb(r.rms), -45.0);
    EXPECT_GT(r.audibleSeconds, 0.02);
    EXPECT_LT(std::abs(r.dcOffset), 0.01);
    EXPECT_EQ(r.channels, sound.recipe.kind == SoundKind::Music ? 2 : 1);
    if (sound.recipe.kind != SoundKind::Music) {
        EXPECT_LT(r.tail, 0.05) << "a one-shot must have died away before it is cut";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryRecipeTest, ::testing::ValuesIn(test::RecipeFiles()),
                         [](const auto& testInfo) { return test::StemOf(testInfo.param); });

TEST(RecipesTest, EverySoundTypeThatPlaysHasItsClip) {
    // The game's SoundType values and names; each clip is named after its type.
    const std::map<int, std::string> soundTypes = {
        {0, "BOSS_DIE"},       {1, "BOSS_FREEZE"},     {2, "BOSS_WARNING"},    {3, "BOSS_ELECTRIC"},
        {4, "REFLECT_KNIFE"},  {5, "COIN_COLLECTION"}, {6, "KNIFE_SWIPE"},     {7, "KNIFE_UNLOCK"},
        {8, "KNIFE_LEVELUP"},  {9, "EARN_REWARD_01"},  {10, "EARN_REWARD_02"}, {11, "OPP_SHOW"},
        {12, "HIT_WEAKPOINT"}, {13, "HIT_NORMAL"},     {16, "LAUNCH_KNIFE"},   {18, "READY"},
        {19, "LOSE_SHOW"},     {20, "HURT_01"},        {21, "HURT_02"},        {22, "HURT_03"},
        {23, "HURT_04"},       {24, "CLICK"}};
    std::map<int, std::string> found;
    for (const auto& [stem, sound] : Rendered::All()) {
        if (!sound.recipe.soundType) continue;
        EXPECT_TRUE(found.emplace(*sound.recipe.soundType, sound.recipe.output).second)
            << "two clips for SoundType " << *sound.recipe.soundType;
    }
    EXPECT_EQ(found, soundTypes);
}

TEST(RecipesTest, NoTwoEffectsSoundAlike) {
    std::vector<MeasuredSound> sounds;
    for (const auto& [stem, sound] : Rendered::All()) sounds.push_back(sound);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i].recipe.kind == SoundKind::Music) continue;
        const auto [nearest, distance] = NearestSound(sounds, i);
        ASSERT_GE(nearest, 0);
        EXPECT_GE(distance, kMinFeatureDistance) << sounds[i].recipe.name << " is too like "
                                                 << sounds[static_cast<std::size_t>(nearest)].recipe.name;
    }
}

TEST(RecipesTest, MusicLoopIsExactBarsAndItsEndJoinsItsStart) {
    const MeasuredSound& music = Rendered::All().at("music");
    EXPECT_EQ(music.recipe.output, "music_loop");
    const MusicSpec& spec = *music.recipe.music;
    EXPECT_GE(spec.tempo, 120.0);
    EXPECT_LE(spec.tempo, 130.0);
    const double bars = spec.bars * spec.beatsPerBar * 60.0 / spec.tempo;
    EXPECT_NEAR(music.report.seconds, bars, 0.5 / kSampleRate);
    // The seam jump is no bigger than the ordinary jumps inside the loop: no click.
    EXPECT_LE(music.report.joinStep, music.report.typicalStep);
    EXPECT_LT(music.report.joinStep, 0.02);
}

// Phone speakers play little under 150 Hz: the music must not lean on it, and keeps a share in the
// 1-6 kHz range where a small speaker is loudest.
TEST(RecipesTest, MusicCarriesOnASmallSpeaker) {
    const SoundReport& report = Rendered::All().at("music").report;
    EXPECT_LT(report.bands[0], 0.4);
    EXPECT_GT(report.bands[3] + report.bands[4], 0.15);
}

}  // namespace
}  // namespace sfx
