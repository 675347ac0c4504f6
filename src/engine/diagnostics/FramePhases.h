#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// The parts of a frame whose cost the frame report shows apart. Present includes the wait for the
// display (vsync) and whatever the driver does there.
enum class FramePhase : std::uint8_t { Input, Physics, Update, Tweens, Ui, Draw, Present };
inline constexpr std::size_t kFramePhaseCount = 7;

// "input", "physics", "update", "tweens", "ui", "draw", "present".
std::string_view FramePhaseName(FramePhase phase);

// A monotonic clock in nanoseconds, cheap enough to read a dozen times a frame.
std::int64_t MonotonicNanos();

// Nanoseconds spent in each phase of one frame.
struct FramePhaseTimes {
    std::array<std::int64_t, kFramePhaseCount> nanos{};

    void Add(FramePhase phase, std::int64_t spent) { nanos[static_cast<std::size_t>(phase)] += spent; }
    std::int64_t Of(FramePhase phase) const { return nanos[static_cast<std::size_t>(phase)]; }
    void Merge(const FramePhaseTimes& other) {
        for (std::size_t i = 0; i < kFramePhaseCount; ++i) nanos[i] += other.nanos[i];
    }
    void Clear() { nanos.fill(0); }
};

// Adds the time from its construction to its destruction to one phase.
class PhaseScope {
public:
    PhaseScope(FramePhaseTimes& times, FramePhase phase)
        : m_Times(times), m_Phase(phase), m_Start(MonotonicNanos()) {}
    ~PhaseScope() { m_Times.Add(m_Phase, MonotonicNanos() - m_Start); }
    PhaseScope(const PhaseScope&) = delete;
    PhaseScope& operator=(const PhaseScope&) = delete;

private:
    FramePhaseTimes& m_Times;
    FramePhase m_Phase;
    std::int64_t m_Start;
};

}  // namespace engine
