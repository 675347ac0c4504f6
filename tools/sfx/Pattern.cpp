/*
 * Turns pattern text into timed events and lines them up over the whole loop. ParsePattern splits
 * the text into tokens, one per step, and makes each a rest, a hold, a hit or notes.
 * ExpandSequence looks up the patterns a track names, parses them and shifts their events to their
 * place in the loop. Errors in the text are thrown as PatternError, with step numbers counted from
 * 1.
 */
#include "Pattern.h"

#include <charconv>
#include <sstream>
#include <string>

#include "NoteName.h"

namespace sfx {

namespace {

constexpr double kAccent = 1.0;
constexpr double kNormalHit = 0.7;
constexpr double kGhostHit = 0.4;
constexpr double kPlainNote = 0.8;
constexpr double kSoftNote = 0.5;

std::vector<std::string> Tokens(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

std::optional<double> HitVelocity(const std::string& token) {
    if (token == "X") return kAccent;
    if (token == "x") return kNormalHit;
    if (token == "o") return kGhostHit;
    return std::nullopt;
}

PatternEvent ParseNotes(std::string token, int step) {
    PatternEvent event{step, 1, {}, kPlainNote};
    // The mark is removed before the names are read, and it applies to the whole chord.
    if (token.ends_with('!') || token.ends_with('?')) {
        event.velocity = token.back() == '!' ? kAccent : kSoftNote;
        token.pop_back();
    }
    std::size_t begin = 0;
    // The <= lets an empty name through to NoteFrequency, so "A3+" or a lone "!" is refused.
    // "A3+C4" reads 0 to 2, then 3 to 5, and stops at begin 6.
    while (begin <= token.size()) {
        const std::size_t end = std::min(token.find('+', begin), token.size());
        const std::string name = token.substr(begin, end - begin);
        const std::optional<double> freq = NoteFrequency(name);
        if (!freq) throw PatternError("step " + std::to_string(step + 1) + ": unknown note \"" + name + "\"");
        event.freqs.push_back(*freq);
        begin = end + 1;
    }
    return event;
}

// "name" or "name*count".
std::pair<std::string, int> SequenceEntry(const std::string& entry) {
    // "verse*4" gives "verse" and 4; without a star the count is 1.
    const std::size_t star = entry.find('*');
    if (star == std::string::npos) return {entry, 1};
    int count = 0;
    const char* first = entry.data() + star + 1;
    const char* last = entry.data() + entry.size();
    const auto [end, error] = std::from_chars(first, last, count);
    if (error != std::errc() || end != last || count < 1) {
        throw PatternError("bad repeat in \"" + entry + "\" (use name*count)");
    }
    return {entry.substr(0, star), count};
}

}  // namespace

Pattern ParsePattern(std::string_view text, int stepsPerBar) {
    const std::vector<std::string> tokens = Tokens(text);
    if (tokens.empty() || tokens.size() % stepsPerBar != 0) {
        throw PatternError("has " + std::to_string(tokens.size()) + " steps, not a whole number of bars of " +
                           std::to_string(stepsPerBar));
    }
    Pattern pattern{static_cast<int>(tokens.size()), {}};
    // True while the last event can still be lengthened. It starts false, so a pattern cannot open
    // with '-' to extend a note from the pattern before.
    bool holding = false;
    for (int step = 0; step < pattern.steps; ++step) {
        const std::string& token = tokens[step];
        if (token == ".") {
            holding = false;
        } else if (token == "-") {
            if (!holding) throw PatternError("step " + std::to_string(step + 1) + ": '-' holds no note");
            // Safe to call back(), since holding is only set after an event was pushed. Hits are
            // lengthened in the same way as notes.
            ++pattern.events.back().length;
        } else if (const std::optional<double> velocity = HitVelocity(token)) {
            pattern.events.push_back(PatternEvent{step, 1, {}, *velocity});
            holding = true;
        } else {
            // Whatever is not a rest, hold or hit must be a note, so a mistyped token ends up as
            // an unknown note error.
            pattern.events.push_back(ParseNotes(token, step));
            holding = true;
        }
    }
    return pattern;
}

std::vector<PatternEvent> ExpandSequence(const MusicSpec& music, const TrackSpec& track) {
    const int stepsPerBar = StepsPerBar(music);
    std::vector<PatternEvent> events;
    int offset = 0;
    for (const std::string& entry : track.sequence) {
        const auto [name, count] = SequenceEntry(entry);
        const auto found = music.patterns.find(name);
        if (found == music.patterns.end()) throw PatternError("unknown pattern \"" + name + "\"");
        // Parsed once per entry, outside the repeat loop. A pattern that no sequence names is not
        // checked here.
        const Pattern pattern = ParsePattern(found->second, stepsPerBar);
        for (int repeat = 0; repeat < count; ++repeat) {
            // Taken by value, so shifting the step leaves the pattern unchanged for the next
            // repeat.
            for (PatternEvent event : pattern.events) {
                event.step += offset;
                events.push_back(event);
            }
            offset += pattern.steps;
        }
    }
    const int loopSteps = music.bars * stepsPerBar;
    // Too short and too long both fail: 16 bars of 16 steps need an offset of exactly 256.
    if (offset != loopSteps) {
        throw PatternError("fills " + std::to_string(offset / stepsPerBar) + " bars and " +
                           std::to_string(offset % stepsPerBar) + " steps, the loop has " +
                           std::to_string(music.bars) + " bars");
    }
    return events;
}

}  // namespace sfx
