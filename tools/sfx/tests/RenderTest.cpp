/*
 * Renders recipes, most of them JSON text built inline, and checks the samples that come out:
 * repeatable output, layer offsets, refusal of clipping or silent mixes, and a music loop whose
 * tail runs into its own start. Two helpers build the JSON, so tests can vary one detail, the seed
 * or an extra master setting. Most checks read the float mix from Render directly; the shipped
 * recipes are compared as encoded bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Analysis.h"
#include "RecipeFiles.h"
#include "RecipeParser.h"
#include "Renderer.h"
#include "WavFile.h"

namespace sfx {
namespace {

std::string NoiseBurst(int seed) {
    return R"({"kind": "effect", "length": 0.1, "seed": )" + std::to_string(seed) +
           R"(, "layers": [{"wave": "noise", "envelope": {"decay": 0.05}}], "master": {"normalize": 0.5}})";
}

TEST(RenderTest, SameRecipeGivesTheSameBytes) {
    for (const std::string& file : test::RecipeFiles()) {
        const Recipe recipe = LoadRecipe(file);
        if (recipe.kind == SoundKind::Music) continue;  // covered below with a smaller loop
        // The second side loads the file afresh, so parsing has to repeat as well as rendering.
        EXPECT_EQ(EncodeWav(Render(recipe)), EncodeWav(Render(LoadRecipe(file)))) << file;
    }
}

TEST(RenderTest, TheSeedDecidesTheNoise) {
    const AudioBuffer a = Render(ParseRecipe(NoiseBurst(1), "a.json"));
    const AudioBuffer again = Render(ParseRecipe(NoiseBurst(1), "a.json"));
    const AudioBuffer b = Render(ParseRecipe(NoiseBurst(2), "b.json"));
    EXPECT_EQ(a.samples, again.samples);
    EXPECT_NE(a.samples, b.samples);
}

TEST(RenderTest, LayersStartAtTheirOffsets) {
    const Recipe recipe = ParseRecipe(R"({"kind": "effect", "length": 0.3, "layers": [
        {"wave": "sine", "freq": 1000, "start": 0.1, "envelope": {"attack": 0, "decay": 0.05}}]})",
                                      "offset.json");
    const AudioBuffer buffer = Render(recipe);
    const auto onset = static_cast<std::size_t>(0.1 * kSampleRate);
    double before = 0.0, after = 0.0;
    // The conditional yields a reference to one of the two peaks, so each frame raises only the
    // peak on its side of the onset. Indexing samples by frame needs a mono buffer.
    for (std::size_t n = 0; n < buffer.Frames(); ++n) {
        (n < onset ? before : after) =
            std::max(n < onset ? before : after, std::abs(double{buffer.samples[n]}));
    }
    EXPECT_EQ(before, 0.0);
    EXPECT_GT(after, 0.5);
}

TEST(RenderTest, AClipThatWouldClipIsRefusedUnlessNormalised) {
    // The outer object is left open so each use can close it, with or without a master section.
    const std::string loud = R"({"kind": "effect", "length": 0.1, "layers": [
        {"wave": "square", "freq": 200, "gain": 3}])";
    EXPECT_THROW(Render(ParseRecipe(loud + "}", "loud.json")), std::runtime_error);
    const AudioBuffer normalised = Render(ParseRecipe(loud + R"(, "master": {"normalize": 0.7}})", "n.json"));
    EXPECT_NEAR(Analyze(normalised).peak, 0.7, 1e-6);
}

TEST(RenderTest, ASilentRecipeIsRefused) {
    // Normalising cannot rescue this: zero gain leaves a peak of 0, and no factor brings that to
    // 0.5.
    const std::string silent = R"({"kind": "effect", "length": 0.1, "layers": [
        {"wave": "sine", "gain": 0}], "master": {"normalize": 0.5}})";
    EXPECT_THROW(Render(ParseRecipe(silent, "silent.json")), std::runtime_error);
}

// 20 bars of 2 beats at 120 BPM: 20 s. The beep holds over the last bar into the first.
std::string WrappingLoop(const std::string& extraMaster) {
    // extraMaster lands right after the normalize value, inside the master object, so it must be
    // empty or begin with a comma.
    return R"({"kind": "music", "channels": 2, "tempo": 120, "bars": 20, "steps_per_beat": 1, "beats_per_bar": 2,
        "instruments": {"beep": {"gate": 1.0, "layers": [{"wave": "sine", "envelope":
            {"type": "adsr", "attack": 0.01, "decay": 0.1, "sustain": 0.8, "release": 0.6}}]}},
        "patterns": {"rest": ". .", "last": ". A4"},
        "tracks": [{"instrument": "beep", "reverb": 0.5, "sequence": ["rest*19", "last"]}],
        "master": {"reverb": {"room": 0.6, "mix": 1.0}, "normalize": 0.8)" +
           extraMaster + "}}";
}

TEST(RenderTest, MusicTailsWrapRoundTheLoop) {
    const AudioBuffer loop = Render(ParseRecipe(WrappingLoop(""), "wrap.json"));
    ASSERT_EQ(loop.Frames(), static_cast<std::size_t>(20 * kSampleRate));
    // The note starts 0.5 s before the end and releases over 0.6 s: its tail sounds at the start.
    double start = 0.0;
    // The first 19 bars are rests, so sound this early can only be the last note's release or
    // reverb carried round.
    for (std::size_t n = 0; n < static_cast<std::size_t>(0.05 * kSampleRate); ++n) {
        start = std::max(start, std::abs(double{loop.At(n, 0)}));
    }
    EXPECT_GT(start, 0.1);
    const SoundReport report = Analyze(loop);
    EXPECT_LE(report.joinStep, report.typicalStep);
}

TEST(RenderTest, MusicIsDeterministic) {
    const Recipe recipe =
        ParseRecipe(WrappingLoop(R"(, "delay": {"beats": 0.5, "feedback": 0.4})"), "wrap.json");
    // One recipe is rendered twice, so state kept between calls would show as a difference.
    EXPECT_EQ(Render(recipe).samples, Render(recipe).samples);
}

}  // namespace
}  // namespace sfx
