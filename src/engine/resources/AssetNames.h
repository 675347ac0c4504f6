#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Names that come from data (prefabs, tables, scripts) name assets inside the assets folder only: not
// empty, relative, with no "..", "." or empty path parts, no backslash and no control characters.
// Folders are allowed ("monsters/m1001"). The caller logs and fails on a refused name.
bool IsSafeAssetName(std::string_view name);

// The reason a name is refused, for messages; empty when the name is safe.
std::string UnsafeAssetNameReason(std::string_view name);

// The candidate closest to `wanted` by edit distance, when close enough to be a likely typo; else empty.
std::string ClosestName(std::string_view wanted, const std::vector<std::string>& candidates);

}  // namespace engine
