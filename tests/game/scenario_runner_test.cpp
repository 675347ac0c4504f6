/*
 * Tests the scenario language from single lines up to whole scripts. SplitScenarioWords turns a
 * line into words and CompareScenarioValues decides an expectation. Lines uses the splitter to
 * build the input for ScenarioRunner, whose exit code tells a pass, a failed expectation and a
 * faulty script apart.
 */
#include <gtest/gtest.h>

#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"

namespace app {
namespace {

TEST(ScenarioWordsTest, SplitsQuotesEscapesAndComments) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    // A # starts a comment outside quotes but is plain text inside them. A blank line succeeds
    // with no words, which differs from a failure, and "" yields an empty word instead of
    // vanishing.
    const Case cases[] = {
        {"wait 2.5   # a comment", {"wait", "2.5"}},
        {R"(file UserKnifeConfig "[{\"KnifeId\":3002")", {"file", "UserKnifeConfig", R"([{"KnifeId":3002)"}},
        {R"(expect log "File not found!" == 1)", {"expect", "log", "File not found!", "==", "1"}},
        {R"(print "a # not a comment")", {"print", "a # not a comment"}},
        {"   ", {}},
        {R"(x "" y)", {"x", "", "y"}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto words = SplitScenarioWords(c.line, error);
        ASSERT_TRUE(words) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    std::string error;
    EXPECT_FALSE(SplitScenarioWords(R"(file X "unclosed)", error));
    EXPECT_EQ(error, "unclosed quote");
}

TEST(ScenarioValuesTest, NumbersCompareNumericallyTextsAsTexts) {
    struct Case {
        std::string actual, op, expected;
        bool holds;
    };
    // "9" >= "10" has to be false: compared as text it would hold, because '9' sorts after '1'. In
    // the same way "10" equals "10.0" only as a number.
    const Case cases[] = {
        {"0.300000", "==", "0.3", true}, {"10", "==", "10.0", true},
        {"-5", "<=", "0", true},         {"0", "<", "0", false},
        {"9", ">=", "10", false},        {"END", "==", "END", true},
        {"END", "==", "START", false},   {"false", "==", "false", true},
        {"abc", "contains", "b", true},  {"Level 2", "==", "Level 2", true},
        {"3", "!=", "4", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareScenarioValues(c.actual, c.op, c.expected), c.holds)
            << c.actual << " " << c.op << " " << c.expected;
}

// Numbers the lines from 1 and counts those it leaves out, so a ScenarioLine keeps its position in
// the script.
std::vector<ScenarioLine> Lines(const std::vector<std::string>& texts) {
    std::vector<ScenarioLine> lines;
    int n = 0;
    for (const auto& t : texts) {
        std::string error;
        auto words = SplitScenarioWords(t, error);
        ++n;
        if (words && !words->empty()) lines.push_back({n, *words});
    }
    return lines;
}

TEST(ScenarioRunnerTest, ExitCodes) {
    struct Case {
        std::vector<std::string> lines;
        // 0 means that all expectations held, 1 that one failed, and 2 that the script is faulty
        // or its commands come in the wrong order.
        int exitCode;
    };
    // Waiting 0.1 s gives 6 frames, at 60 frames per second, so booting adds none to the count.
    const Case cases[] = {
        {{"boot", "wait 0.1", "expect frames == 6"}, 0},
        {{"boot", "expect frames == 7"}, 1},
        {{"boot", "frobnicate"}, 2},
        {{"boot", "wait soon"}, 2},
        {{"wait 1"}, 2},          // needs a booted game
        {{"boot", "seed 3"}, 2},  // must come before boot
        {{"boot", "expect nosuchprobe == 1"}, 2},
        {{"expect frames == 7", "frobnicate"}, 2},  // validated before anything runs
        {{"boot", "network maybe"}, 2},
        {{"pref Coin 12", "boot", "expect pref Coin == 12", "expect pref Missing missing"}, 0},
    };
    for (const auto& c : cases) {
        // A new runner for each case, so no booted game or preference is carried over.
        ScenarioRunner runner({});
        EXPECT_EQ(runner.Run(Lines(c.lines)), c.exitCode) << c.lines.back();
    }
}

}  // namespace
}  // namespace app
