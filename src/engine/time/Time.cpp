/*
 * Advances a real and a scaled clock each frame and turns scaled time into fixed steps.
 * BeginFrame() must run before TakeFixedSteps(), which spends the accumulator it fills.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledDelta) {
    m_UnscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, kMaximumDeltaTime);
    m_DeltaTime = m_UnscaledDeltaTime * m_TimeScale;
    m_UnscaledNow += m_UnscaledDeltaTime;
    m_Now += m_DeltaTime;
    m_FixedAccumulator += m_DeltaTime;
    ++m_FrameCount;
}

int Time::TakeFixedSteps() {
    // A small tolerance keeps 0.02 steps from slipping a frame through float rounding.
    constexpr double kEpsilon = 1e-6;
    int steps = 0;
    while (m_FixedAccumulator + kEpsilon >= kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        m_FixedAccumulator -= kFixedDeltaTime;
        ++steps;
    }
    // After 0.25 scaled seconds, eight steps use 0.16; the remaining 0.09 is cut to one step.
    if (steps == kMaxFixedStepsPerFrame)
        m_FixedAccumulator = std::min(m_FixedAccumulator, 0.0 + kFixedDeltaTime);
    return steps;
}

}  // namespace engine
