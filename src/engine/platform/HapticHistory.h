#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/Haptics.h"

namespace engine {

// One pattern as it was played, stamped with the haptics clock (seconds of real time).
struct HapticRecord {
    double time = 0.0;
    std::array<HapticPulse, IHaptics::kMaxPulses> pulses{};
    std::size_t count = 0;

    std::span<const HapticPulse> GetPulses() const { return {pulses.data(), count}; }
    // Sum of every pulse's duration and pause.
    double GetLength() const;
};

// The last `capacity` patterns in a ring allocated once; adding never allocates.
class HapticHistory {
public:
    explicit HapticHistory(std::size_t capacity);

    void Add(double time, std::span<const HapticPulse> pattern);
    void Clear();

    std::size_t GetSize() const { return m_Size; }
    std::size_t GetCapacity() const { return m_Records.size(); }
    // Patterns ever added, including those the ring has dropped.
    std::uint64_t GetTotalAdded() const { return m_TotalAdded; }
    // 0 is the oldest kept pattern, GetSize() - 1 the newest.
    const HapticRecord& At(std::size_t index) const;
    // The newest pattern, or nullptr when none was played.
    const HapticRecord* GetNewest() const;

private:
    std::vector<HapticRecord> m_Records;
    std::size_t m_Next = 0;
    std::size_t m_Size = 0;
    std::uint64_t m_TotalAdded = 0;
};

}  // namespace engine
