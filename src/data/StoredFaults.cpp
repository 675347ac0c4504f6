/*
 * Logs and counts the faults of one stored file; Clamp reports through Repaired, and Repaired and
 * Dropped both go through Fault, so each fault counts once.
 */
#include "data/StoredFaults.h"

#include <spdlog/spdlog.h>

void StoredFaults::Fault(const std::string_view what) {
    ++m_Count;
    spdlog::warn("Stored file {}: {}", m_FileName, what);
}

void StoredFaults::Dropped(const std::size_t index, const std::string_view why) {
    // Records are numbered from 1 in the log: index 0 is reported as record 1.
    Fault(fmt::format("record {} is left out: {}", index + 1, why));
}

void StoredFaults::Repaired(const std::size_t index, const std::string_view what) {
    Fault(fmt::format("record {}: {}", index + 1, what));
}

bool StoredFaults::Clamp(const std::size_t index, const std::string_view field, std::int32_t& value,
                         const std::int32_t low, const std::int32_t high) {
    if (value >= low && value <= high) return true;
    const std::int32_t clamped = value < low ? low : high;
    // Reported before the assignment, so the message still shows the old value.
    Repaired(index, fmt::format("{} {} is outside {}..{}; set to {}", field, value, low, high, clamped));
    value = clamped;
    return false;
}
