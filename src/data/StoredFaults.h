#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The faults found in one stored file: every record dropped or value repaired is logged once, as a
// warning naming the file and the record, and counted, so the reader knows whether the file needs
// rewriting (and its original keeping beside it).
class StoredFaults {
public:
    // The largest count (pieces, coins of a reward or prize) a stored record may hold: far above what
    // play can reach, and low enough that adding a reward to it cannot overflow.
    static constexpr std::int32_t kMaxCount = 1'000'000'000;

    explicit StoredFaults(std::string_view fileName) : m_FileName(fileName) {}

    // A fault described in full ("knife 4711 is not in the catalogue; left out").
    void Fault(std::string_view what);
    // Record `index` (0-based, in file order) is left out.
    void Dropped(std::size_t index, std::string_view why);
    // A value of record `index` was brought into its range.
    void Repaired(std::size_t index, std::string_view what);

    // Brings `value` into [low, high]; a change is a repair of `field`. True when it was in range.
    bool Clamp(std::size_t index, std::string_view field, std::int32_t& value, std::int32_t low,
               std::int32_t high);

    int Count() const { return m_Count; }
    std::string_view FileName() const { return m_FileName; }

private:
    std::string m_FileName;
    int m_Count = 0;
};
