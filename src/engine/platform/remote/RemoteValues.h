#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Values of a fetched document read as outside input. A whole number may be written as a JSON integer,
// an integral JSON number or a decimal string ("45", as remote-config services send them); a boolean
// as true/false or "true"/"false". A missing key or a value of another type keeps `fallback`; a number
// outside [min, max] is clamped. Each of these is logged as a warning that names the key, escaped.
std::int64_t ReadRemoteInteger(const nlohmann::json& document, std::string_view key, std::int64_t fallback,
                               std::int64_t min, std::int64_t max);
bool ReadRemoteBool(const nlohmann::json& document, std::string_view key, bool fallback);

}  // namespace engine
