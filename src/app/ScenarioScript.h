#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One line of a scenario file, split into words ("quoted text" is one word, with \" and \\ escapes).
struct ScenarioLine {
    int number = 0;
    std::vector<std::string> words;
};

struct ScenarioParseError {
    int line = 0;
    std::string message;
};

// Splits one line into words; `#` outside quotes starts a comment. Fails on an unclosed quote.
std::optional<std::vector<std::string>> SplitScenarioWords(const std::string& text, std::string& error);

// Reads a whole scenario file into its non-empty lines.
bool ReadScenario(const std::filesystem::path& file, std::vector<ScenarioLine>& lines,
                  ScenarioParseError& error);

}  // namespace app
