/*
 * Feeds recipe text to ParseRecipe and checks both the values it fills in and the errors it
 * raises. Two helpers wrap fragments of JSON into a complete effect or music recipe, so a test
 * shows only the fields it is about. The path passed along need not exist: it supplies the default
 * output name and the prefix of error messages. Bad recipes run through one parameterised test,
 * with a table of cases at the end.
 */
#include "RecipeParser.h"

#include <gtest/gtest.h>

#include <string>

namespace sfx {
namespace {

// A minimal effect with one field replaced or added through `extraLayer` / `extraTop`.
std::string Effect(const std::string& layer, const std::string& top = "") {
    // The layer text goes inside the braces of a single layer. The top text lands between two
    // fields, so when it is not empty it must end with a comma, as in "sound_type": 13, followed
    // by a space.
    return R"({"kind": "effect", "length": 0.2, )" + top + R"("layers": [{)" + layer + "}]}";
}

std::string Music(const std::string& patterns, const std::string& sequence) {
    // A bar here is 2 steps, so a pattern needs an even number of them and a sequence must fill 20
    // bars, or 40 steps. At 120 BPM that lasts 20 s, the shortest length music may have. Tracks
    // can name only the instrument beep.
    return R"({"kind": "music", "tempo": 120, "bars": 20, "steps_per_beat": 1, "beats_per_bar": 2,
               "instruments": {"beep": {"layers": [{"wave": "sine"}]}},
               "patterns": {)" +
           patterns + R"(}, "tracks": [{"instrument": "beep", "sequence": [)" + sequence + "]}]}";
}

// Covers the alternative spellings a field accepts: a pitch as a note name or a number, and a
// cutoff as a number or a sweep. The second note has no pitch, so its optional must stay empty.
TEST(RecipeParserTest, ReadsLayersWithNotesSweepsAndFilters) {
    const Recipe recipe = ParseRecipe(Effect(R"("wave": "saw", "freq": {"from": "A4", "to": 220, "time": 0.1},
        "filter": [{"type": "highpass", "cutoff": 100}, {"type": "bandpass", "cutoff": {"from": 500, "to": 900,
        "time": 0.2}, "q": 2}], "notes": [{"at": 0.05, "note": "C5", "dur": 0.1}, {"at": 0.1}])",
                                             R"("sound_type": 13, "output": "HIT_NORMAL", )"),
                                      "recipes/x.json");
    EXPECT_EQ(recipe.output, "HIT_NORMAL");
    EXPECT_EQ(recipe.soundType, 13);
    ASSERT_EQ(recipe.layers.size(), 1u);
    const LayerSpec& layer = recipe.layers[0];
    EXPECT_EQ(layer.wave, Waveform::Saw);
    EXPECT_DOUBLE_EQ(layer.freq.from, 440.0);
    EXPECT_DOUBLE_EQ(layer.freq.to, 220.0);
    ASSERT_EQ(layer.filters.size(), 2u);
    EXPECT_EQ(layer.filters[1].type, FilterType::Bandpass);
    EXPECT_DOUBLE_EQ(layer.filters[1].cutoff.to, 900.0);
    ASSERT_EQ(layer.notes.size(), 2u);
    EXPECT_NEAR(*layer.notes[0].freq, 523.251, 1e-3);
    EXPECT_FALSE(layer.notes[1].freq.has_value());  // plays the layer's own pitch
}

TEST(RecipeParserTest, OutputDefaultsToTheFileName) {
    // Only the stem is kept; folder and extension are dropped.
    EXPECT_EQ(ParseRecipe(Effect(R"("wave": "sine")"), "some/dir/CLICK.json").output, "CLICK");
}

TEST(RecipeParserTest, MusicLengthFollowsTempoAndBars) {
    // The pattern has 4 steps, which is two bars, so ten repeats fill the 20.
    const Recipe recipe = ParseRecipe(Music(R"("p": ". . x .")", R"("p*10")"), "m.json");
    EXPECT_EQ(recipe.kind, SoundKind::Music);
    EXPECT_DOUBLE_EQ(recipe.length, 20 * 2 * 0.5);  // 20 bars of 2 beats at 120 BPM
}

struct BadRecipe {
    const char* what;
    // Owns its text because the helpers return temporary strings.
    std::string text;
    const char* message;  // the error names the field and the problem
};

// Needs no shared state; the class exists to carry the parameter.
class RecipeParserErrorTest : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(RecipeParserErrorTest, FailsNamingTheFileAndTheField) {
    const BadRecipe& c = GetParam();
    // The message must contain both the path and the expected fragment, wherever they stand in it.
    // Only RecipeError is caught, so an exception of another type escaping the parser fails the
    // case as well.
    try {
        ParseRecipe(c.text, "recipes/bad.json");
        FAIL() << c.what << " was accepted";
    } catch (const RecipeError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("recipes/bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

// Expected messages are fragments, so the wording around them may change, but the field path such
// as layers[0].gain may not. The music cases rest on the 2-step bar of the helper: ". . x" has 3
// steps and is no whole number of bars, while 19 repeats of ". x" leave one of the 20 bars empty.
// In the last case 4 bars at 120 BPM come to 8 s, which means 4 beats to a bar when none are
// given. Its length must be reported although its instruments and tracks are empty too.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeParserErrorTest,
    ::testing::Values(
        BadRecipe{"broken JSON", "{\"kind\": ", "not valid JSON"},
        BadRecipe{"a number out of range (found by fuzzing)", "{\"length\": 1e999}", "not valid JSON"},
        BadRecipe{"misspelt field", Effect(R"("wave": "sine", "cuttoff": 3)"),
                  "layers[0]: unknown field \"cuttoff\""},
        BadRecipe{"unknown waveform", Effect(R"("wave": "sqare")"),
                  "layers[0].wave: unknown waveform \"sqare\""},
        BadRecipe{"unknown note", Effect(R"("wave": "sine", "freq": "H4")"),
                  "layers[0].freq: unknown note name"},
        BadRecipe{"wrong type", Effect(R"("wave": "sine", "gain": "loud")"),
                  "layers[0].gain: expected a number"},
        BadRecipe{"out of range", Effect(R"("wave": "sine", "pan": 3)"),
                  "layers[0].pan: must lie in [-1, 1]"},
        BadRecipe{"bad filter", Effect(R"("wave": "sine", "filter": {"type": "comb", "cutoff": 1})"),
                  "layers[0].filter.type: unknown filter"},
        BadRecipe{"sweep without end", Effect(R"("wave": "sine", "freq": {"from": 100, "time": 1})"),
                  "layers[0].freq: a sweep needs"},
        BadRecipe{"effect too long", R"({"kind": "effect", "length": 1.5, "layers": [{"wave": "sine"}]})",
                  "length 1.5 s is outside 0.02 to 0.8 s for kind \"effect\""},
        BadRecipe{"no layers", R"({"kind": "sting", "length": 1, "layers": []})",
                  "layers: needs at least one"},
        BadRecipe{"beats on an effect", Effect(R"("wave": "sine")", R"("master": {"delay": {"beats": 1}}, )"),
                  "master.delay: \"beats\" needs a tempo"},
        BadRecipe{"bars of the wrong size", Music(R"("p": ". . x")", R"("p*20")"), "patterns.p: has 3 steps"},
        BadRecipe{"hold of nothing", Music(R"("p": "- x")", R"("p*20")"),
                  "patterns.p: step 1: '-' holds no note"},
        BadRecipe{"unknown pattern", Music(R"("p": ". x")", R"("q*20")"), "unknown pattern \"q\""},
        BadRecipe{"sequence too short", Music(R"("p": ". x")", R"("p*19")"), "fills 19 bars and 0 steps"},
        BadRecipe{"music too short", R"({"kind": "music", "tempo": 120, "bars": 4, "instruments": {},
            "tracks": []})",
                  "length 8 s is outside 20 to 40 s"}));

}  // namespace
}  // namespace sfx
