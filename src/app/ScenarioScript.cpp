/*
 * Turns scenario text into numbered word lists, one line at a time. The first line that fails to
 * split ends the read, and the lines before it stay in the caller's vector.
 */
#include "app/ScenarioScript.h"

#include <fstream>

namespace app {

std::optional<std::vector<std::string>> SplitScenarioWords(const std::string& text, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word would begin, so `a#b` stays one word while `a #b` gives just
        // `a`.
        if (ch == '#') break;
        std::string word;
        if (ch == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char c = text[i++];
                // The next character is taken as it is, so `\n` gives the letter n, not a line
                // break.
                if (c == '\\' && i < text.size()) {
                    word += text[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return std::nullopt;
            }
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') word += text[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

bool ReadScenario(const std::filesystem::path& file, std::vector<ScenarioLine>& lines,
                  ScenarioParseError& error) {
    std::ifstream in(file);
    if (!in) {
        error = {0, "cannot read " + file.string()};
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::string message;
        auto words = SplitScenarioWords(text, message);
        if (!words) {
            error = {number, message};
            return false;
        }
        // Blank and comment lines are dropped but still counted, so numbers match the file.
        if (!words->empty()) lines.push_back({number, std::move(*words)});
    }
    return true;
}

}  // namespace app
