#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <variant>

#include "engine/platform/PreferencesStore.h"

namespace engine {

// The preferences store held in memory only: the test double, with the same rules as the real store.
// It counts the writes it receives so tests can see a write of an unchanged value.
class MemoryPreferences final : public IPreferences {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // SetInt and SetString calls received so far.
    std::size_t GetWriteCount() const { return m_WriteCount; }
    std::size_t GetKeyCount() const { return m_Values.size(); }

private:
    using Value = std::variant<std::int32_t, std::string>;

    std::map<std::string, Value, std::less<>> m_Values;
    std::size_t m_WriteCount = 0;
};

}  // namespace engine
