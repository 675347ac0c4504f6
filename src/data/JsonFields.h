#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

// Reading the fields of a table record from its JSON object: a missing key keeps the record's default,
// a value of the wrong kind (or an element that is not an object) throws, so the record counts as one
// that does not parse. Integer fields and enumerations take JSON integers within 32 bits only: the
// library's own conversion would wrap 2^32 + 1 to 1 and turn 1e300 into INT_MIN.
namespace json_fields {

using Json = nlohmann::ordered_json;

// The JSON value as a 32-bit integer; throws when it is not an integer of that range.
inline std::int32_t ToInt32(const Json& value, const char* key) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax))
            return static_cast<std::int32_t>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        if (number >= kMin && number <= kMax) return static_cast<std::int32_t>(number);
    } else {
        throw Json::type_error::create(302, std::string(key) + " is not an integer: " + value.dump(), &value);
    }
    throw Json::out_of_range::create(406, std::string(key) + " is out of range: " + value.dump(), &value);
}

template <class V>
void Read(const Json& json, const char* key, V& field) {
    if (!json.is_object()) throw Json::type_error::create(306, "a record is not an object", &json);
    if constexpr (std::is_same_v<V, std::int32_t>) {
        const auto found = json.find(key);
        if (found != json.end()) field = ToInt32(*found, key);
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(std::is_same_v<std::underlying_type_t<V>, std::int32_t>);
        const auto found = json.find(key);
        if (found != json.end()) field = static_cast<V>(ToInt32(*found, key));
    } else {
        field = json.value(key, field);
    }
}

}  // namespace json_fields
