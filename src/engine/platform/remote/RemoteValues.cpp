/*
 * Reads whole numbers and booleans out of a fetched JSON document, so that a missing or badly
 * typed value costs a warning and not an exception. Each read looks the key up, converts the
 * value, and returns the caller's fallback when either step fails; numbers are then clamped to the
 * caller's range.
 */
#include "engine/platform/remote/RemoteValues.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/platform/http/SafeText.h"

namespace engine {

namespace {

std::optional<std::int64_t> AsInteger(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 45.0 passes as 45 and 45.5 is rejected. The two limits below keep the cast inside the
        // 64-bit range, since casting a larger double is undefined.
        if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
        if (d >= 9.2e18) return INT64_MAX;
        if (d <= -9.2e18) return INT64_MIN;
        return static_cast<std::int64_t>(d);
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        std::int64_t parsed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // Too many digits saturate by sign, so the caller can still clamp them:
        // "99999999999999999999" becomes INT64_MAX.
        if (error == std::errc::result_out_of_range) return text.starts_with('-') ? INT64_MIN : INT64_MAX;
        // from_chars stops at the first character it cannot use, so comparing `end` rejects "45px"
        // and "4.5".
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
        return parsed;
    }
    return std::nullopt;
}

}  // namespace

std::int64_t ReadRemoteInteger(const nlohmann::json& document, const std::string_view key, const std::int64_t fallback,
                               const std::int64_t min, const std::int64_t max) {
    // A document that is not an object is treated like one without the key.
    const auto it = document.is_object() ? document.find(key) : document.end();
    if (it == document.end()) {
        spdlog::warn("remote settings: \"{}\" is missing; keeping {}", EscapeForLog(key), fallback);
        return fallback;
    }
    const std::optional<std::int64_t> value = AsInteger(*it);
    if (!value) {
        spdlog::warn("remote settings: \"{}\" is not a whole number; keeping {}", EscapeForLog(key), fallback);
        return fallback;
    }
    // With a range of 1..10, 45 gives 10 and -3 gives 1; the fallback plays no part here.
    if (*value < min || *value > max) {
        const std::int64_t clamped = *value < min ? min : max;
        spdlog::warn("remote settings: \"{}\" = {} is outside {}..{}; using {}", EscapeForLog(key), *value, min, max,
                     clamped);
        return clamped;
    }
    return *value;
}

bool ReadRemoteBool(const nlohmann::json& document, const std::string_view key, const bool fallback) {
    const auto it = document.is_object() ? document.find(key) : document.end();
    if (it == document.end()) {
        spdlog::warn("remote settings: \"{}\" is missing; keeping {}", EscapeForLog(key), fallback);
        return fallback;
    }
    if (it->is_boolean()) return it->get<bool>();
    // Only the exact lowercase words count: "True", "1" and the number 1 all keep the fallback.
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        if (text == "true") return true;
        if (text == "false") return false;
    }
    spdlog::warn("remote settings: \"{}\" is not true or false; keeping {}", EscapeForLog(key), fallback);
    return fallback;
}

}  // namespace engine
