#pragma once

#include <nlohmann/json.hpp>

// Reading the fields of a table record from its JSON object: a missing key keeps the record's default,
// a value of the wrong kind (or an element that is not an object) throws, so the whole text counts as
// one that does not parse.
namespace json_fields {

using Json = nlohmann::ordered_json;

template <class V>
void Read(const Json& json, const char* key, V& field) {
    field = json.value(key, field);
}

}  // namespace json_fields
