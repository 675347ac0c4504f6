#pragma once

#include <cstdint>

namespace engine {

// Frame time of the runtime. Scaled time drives gameplay, tweens and routine waits; unscaled (real)
// time drives delayed calls and anything that must ignore slow motion.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A hitch (a dragged window, a breakpoint) never advances the game by more than this.
    static constexpr float kMaximumDeltaTime = 0.25f;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    float DeltaTime() const { return m_DeltaTime; }
    float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    // Scaled seconds since start, at the beginning of this frame.
    double Now() const { return m_Now; }
    double UnscaledNow() const { return m_UnscaledNow; }
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale < 0.0f ? 0.0f : scale; }
    std::uint64_t FrameCount() const { return m_FrameCount; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps; }

    // Called by the runtime once per frame with the real time that passed since the last frame.
    void BeginFrame(float unscaledDelta);
    // The number of fixed steps this frame owes the physics, from the scaled time accumulated.
    int TakeFixedSteps();

private:
    float m_DeltaTime = 0.0f;
    float m_UnscaledDeltaTime = 0.0f;
    double m_Now = 0.0;
    double m_UnscaledNow = 0.0;
    double m_FixedAccumulator = 0.0;
    float m_TimeScale = 1.0f;
    std::uint64_t m_FrameCount = 0;
    int m_TargetFrameRate = 60;
};

}  // namespace engine
