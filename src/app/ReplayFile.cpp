/*
 * Writes the header of a recording as text and reads whole recordings, header and events, back.
 * SnapshotFolder collects the profile's files and Format puts them in the header, in hex so that
 * any bytes fit on one text line. ReadReplay checks the first line, hands lines to ParseHeaderLine
 * up to "begin" and the rest to ParseEvent. Both parsers eat a line through Word, which shortens
 * the view they hold, so the order of the calls is the order of the fields.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace app {

namespace {

// 4 MiB (4 * 1,048,576 bytes). SnapshotFolder leaves a larger file out of the profile without
// reporting it.
constexpr std::uintmax_t kMaxProfileFileBytes = 4u << 20;
constexpr char kMagic[] = "bladespin-replay";

std::string ToHex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const unsigned char c : bytes) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 15]);
    }
    return out;
}

// Takes two digits per byte, so an odd length fails at once. Empty input succeeds with empty
// output, which is how an empty profile file comes back.
bool FromHex(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto r = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // The end pointer has to be checked too: for "4g" from_chars succeeds after one digit and
        // stops at the "g".
        if (r.ec != std::errc() || r.ptr != hex.data() + i + 2) return false;
        out.push_back(static_cast<char>(value));
    }
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Splits off the next word (up to a space); the rest stays in `line`.
std::string_view Word(std::string_view& line) {
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    // "7 key 3" gives "7" and leaves "key 3"; the last word leaves an empty view. Two spaces in a
    // row give an empty word, which Number and Real refuse.
    line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    return word;
}

// The whole text must be the number: "12x" parses as 12 but fails because the end pointer stops
// before the "x".
template <typename T>
bool Number(std::string_view text, T& value, int base = 10) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty();
}

bool Real(std::string_view text, float& value) {
    // from_chars for floats is missing from some of the standard libraries the game builds with.
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtof(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size();
}

// Fills only the fields its kind uses, so the caller passes a fresh event each time. On failure
// the event may be half filled.
bool ParseEvent(std::string_view line, ReplayEvent& event) {
    if (!Number(Word(line), event.frame)) return false;
    const std::string_view kind = Word(line);
    using Kind = ReplayEvent::Kind;
    if (kind == "down" || kind == "move" || kind == "up") {
        event.kind = kind == "down" ? Kind::Down : kind == "move" ? Kind::Move : Kind::Up;
        // && runs left to right, so pointer, x and y are taken in that order. The closing
        // line.empty() refuses a line with extra words.
        return Number(Word(line), event.pointerId) && Real(Word(line), event.position.x) &&
               Real(Word(line), event.position.y) && line.empty();
    }
    if (kind == "step") {
        event.kind = Kind::Step;
        return Real(Word(line), event.position.x) && line.empty();
    }
    if (kind == "key" || kind == "work" || kind == "crash") {
        event.kind = kind == "key" ? Kind::Key : kind == "work" ? Kind::Work : Kind::Crash;
        return Number(Word(line), event.number) && line.empty();
    }
    if (kind == "click") {
        event.kind = Kind::Click;
        if (!Number(Word(line), event.number)) return false;
        // The path is the rest of the line rather than a word, so it may hold spaces.
        event.text = std::string(line);
        return !line.empty();
    }
    if (kind == "hash") {
        event.kind = Kind::Hash;
        if (!Number(Word(line), event.hash, 16)) return false;
        event.text = std::string(line);
        return true;
    }
    if (kind == "frames") {
        event.kind = Kind::Frames;
        if (!Number(Word(line), event.number)) return false;
        while (!line.empty()) {
            std::uint32_t digest = 0;
            if (!Number(Word(line), digest, 16)) return false;
            event.digests.push_back(digest);
        }
        // The digests may not run past the frame of the event. At frame 240, FIRST 181 with 60
        // digests covers 181 to 240 and passes (181 + 60 <= 241); a 61st digest would fail.
        return event.number > 0 &&
               static_cast<std::uint64_t>(event.number) + event.digests.size() <= event.frame + 1;
    }
    if (kind == "end") {
        event.kind = Kind::End;
        return line.empty();
    }
    return false;
}

// The lines may come in any order, and ones left out keep the defaults of ReplayHeader. A repeated
// key overwrites the earlier value, except "file", which adds another file.
bool ParseHeaderLine(std::string_view line, ReplayHeader& header) {
    const std::string_view key = Word(line);
    if (key == "version") {
        header.version = std::string(line);
        return true;
    }
    if (key == "seed") return Number(line, header.seed);
    if (key == "output") return Real(Word(line), header.output.x) && Real(line, header.output.y);
    if (key == "remote-settings") {
        header.remoteSettings = std::string(line);
        return !line.empty();
    }
    if (key == "no-interstitials") {
        header.noInterstitials = true;
        return line.empty();
    }
    if (key == "file") {
        const std::string_view name = Word(line);
        std::string content;
        // The name must pass the same test as in SnapshotFolder, so one holding '/' or equal to
        // ".." fails the recording before LayOutProfile joins it to a folder.
        if (!IsProfileFile(std::string(name)) || !FromHex(line, content)) return false;
        header.files.emplace_back(std::string(name), std::move(content));
        return true;
    }
    return false;
}

}  // namespace

// Applied when collecting files and again when reading them back, so excluding one more name here
// also makes recordings that already hold such a file unreadable.
bool IsProfileFile(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return false;
    return !StartsWith(name, "replay") && !StartsWith(name, "crash-replay") && !EndsWith(name, ".bsreplay") &&
           !EndsWith(name, ".part") && !EndsWith(name, "-shm") && !StartsWith(name, "screenshot-") &&
           !StartsWith(name, "analytics") && name.find(".corrupt-") == std::string::npos;
}

std::vector<std::pair<std::string, std::string>> ReplayHeader::SnapshotFolder(
    const std::filesystem::path& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // When file_size fails it returns the largest possible value, so a file whose size cannot
        // be read is skipped by the same comparison.
        if (!entry.is_regular_file(ec) || !IsProfileFile(name) || entry.file_size(ec) > kMaxProfileFileBytes)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        if (in) files.emplace_back(name, content.str());
    }
    // Directory order is unspecified; sorting by name gives the same header for the same folder
    // contents.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReplayHeader::Format() const {
    std::ostringstream out;
    out << kMagic << ' ' << kFormat << '\n';
    out << "version " << version << '\n';
    out << "seed " << seed << '\n';
    char size[64];
    // Nine significant digits are enough for a float to read back as exactly the same value.
    std::snprintf(size, sizeof size, "output %.9g %.9g\n", static_cast<double>(output.x),
                  static_cast<double>(output.y));
    out << size;
    if (!remoteSettings.empty()) out << "remote-settings " << remoteSettings << '\n';
    if (noInterstitials) out << "no-interstitials\n";
    for (const auto& [name, content] : files) out << "file " << name << ' ' << ToHex(content) << '\n';
    out << "begin\n";
    return out.str();
}

bool ReadReplay(const std::filesystem::path& file, Replay& replay, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    replay = {};
    std::string line;
    std::getline(in, line);
    // The file is opened in binary mode, so a carriage return stays in the line and a recording
    // with CR LF line ends already fails here.
    if (line != std::string(kMagic) + ' ' + std::to_string(ReplayHeader::kFormat)) {
        error =
            file.string() + " is not a recording of this format (first line \"" + line.substr(0, 40) + "\")";
        return false;
    }
    int number = 1;
    bool inBody = false;
    while (std::getline(in, line)) {
        ++number;
        if (!inBody) {
            if (line == "begin") {
                inBody = true;
            } else if (!ParseHeaderLine(line, replay.header)) {
                error = "line " + std::to_string(number) + ": not a header line";
                return false;
            }
            continue;
        }
        ReplayEvent event;
        // getline sets eof only when the last line has no newline. A bad line that does end in one
        // is therefore an error, even as the last line.
        if (!ParseEvent(line, event)) {
            // A recording cut short mid-line (a crash before the buffer went out) ends at its last whole
            // line.
            if (in.eof()) break;
            error = "line " + std::to_string(number) + ": not an event";
            return false;
        }
        replay.events.push_back(std::move(event));
    }
    if (!inBody) {
        error = file.string() + " has no events (the header does not end)";
        return false;
    }
    return true;
}

}  // namespace app
