/*
 * Keeps integers and texts in one map of variants, so a key holds one value of one kind at a time.
 * The getters look up once and fall back to the default for a missing key or the other kind,
 * without inserting anything.
 */
#include "engine/platform/MemoryPreferences.h"

namespace engine {

std::int32_t MemoryPreferences::GetInt(const std::string_view key, const std::int32_t defaultValue) const {
    const auto found = m_Values.find(key);
    if (found == m_Values.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value == nullptr ? defaultValue : *value;
}

void MemoryPreferences::SetInt(const std::string_view key, const std::int32_t value) {
    // Counted whatever the map already holds, so writing an unchanged value counts too.
    ++m_WriteCount;
    m_Values.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferences::GetString(const std::string_view key,
                                         const std::string_view defaultValue) const {
    const auto found = m_Values.find(key);
    if (found == m_Values.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&found->second);
    return value == nullptr ? std::string(defaultValue) : *value;
}

void MemoryPreferences::SetString(const std::string_view key, const std::string_view value) {
    ++m_WriteCount;
    m_Values.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPreferences::HasKey(const std::string_view key) const {
    return m_Values.find(key) != m_Values.end();
}

void MemoryPreferences::DeleteKey(const std::string_view key) {
    const auto found = m_Values.find(key);
    // A missing key is ignored, and deletions do not count as writes.
    if (found != m_Values.end()) m_Values.erase(found);
}

void MemoryPreferences::DeleteAll() {
    // The write count survives.
    m_Values.clear();
}

}  // namespace engine
