/*
 * Checks that asset names are relative paths with forward slashes, and finds the candidate nearest
 * to a given name. UnsafeAssetNameReason returns the message of the first check that fails; an
 * empty string means none did, which is what IsSafeAssetName tests. ClosestName ranks candidates
 * by an edit distance that ignores case.
 */
#include "engine/resources/AssetNames.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool HasControlCharacter(std::string_view name) {
    return std::any_of(name.begin(), name.end(),
                       [](char ch) { return std::iscntrl(static_cast<unsigned char>(ch)); });
}

// A path part that would leave the assets folder or make the name ambiguous.
bool HasBadPart(std::string_view name) {
    std::size_t start = 0;
    // The <= lets a trailing slash count: for "a/" the last pass starts at 2, finds an empty part
    // and rejects the name.
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return true;
        start = slash + 1;
    }
    return false;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row is enough: row[j] is the distance from the part of a read so far to b's first j
    // characters, and diagonal saves the previous row's value before it is overwritten.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string UnsafeAssetNameReason(std::string_view name) {
    if (name.empty()) return "an empty asset name";
    if (name.front() == '/' || name.find(':') != std::string_view::npos)
        return "an absolute path is not an asset name";
    if (name.find('\\') != std::string_view::npos) return "asset names use \"/\" between folders, not \"\\\"";
    if (HasControlCharacter(name)) return "an asset name cannot hold control characters";
    if (HasBadPart(name)) return "asset names cannot hold \"..\", \".\" or empty folder names";
    return {};
}

bool IsSafeAssetName(std::string_view name) {
    return UnsafeAssetNameReason(name).empty();
}

std::string ClosestName(std::string_view wanted, const std::vector<std::string>& candidates) {
    // A third of the length, at least one and at most three edits, is what typos look like.
    const std::size_t limit = std::clamp<std::size_t>(wanted.size() / 3, 1, 3);
    std::string best;
    // Starting one past the limit shuts out anything farther: 7 characters allow 2 edits, so a
    // distance of 3 never wins. Ties keep the earlier candidate, and no match returns an empty
    // string.
    std::size_t bestDistance = limit + 1;
    for (const auto& candidate : candidates) {
        const std::size_t distance = EditDistance(wanted, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

}  // namespace engine
