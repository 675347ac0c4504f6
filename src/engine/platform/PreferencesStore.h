#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A persistent key-value store of 32-bit integers and texts (the player profile's home).
//
// One key names one value: an integer or a text. Setting an integer under a key that holds a text
// replaces the text, and the other way round. Reading a key as the other kind yields the given default,
// as does reading a missing key; reading never creates a key. HasKey is true for either kind.
// Every write is stored before it returns. Keys are compared byte for byte, case-sensitively.
class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // True when a stored profile was there but could not be read as it was (damaged, empty, not ours or
    // unopenable): the store started from whatever could be recovered of it. A missing store is not
    // restored, it is new.
    virtual bool WasRestored() const { return false; }
    // Writes again what could not be written (a full disk); true when nothing is left unsaved.
    virtual bool SaveUnsaved() { return true; }
};

}  // namespace engine
