/*
 * Runs a ring buffer as long as the echo time: each step reads the oldest sample, then overwrites
 * it with the input plus the low-passed, scaled echo.
 */
#include "FeedbackDelay.h"

#include <algorithm>
#include <cmath>

namespace sfx {

// At least one slot keeps the modulo in Process off zero, and feedback capped below 1 makes the
// repeats die away.
FeedbackDelay::FeedbackDelay(double seconds, double feedback, double damp, double sampleRate)
    : m_Line(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * sampleRate))), 0.0),
      m_Feedback(std::clamp(feedback, 0.0, 0.95)),
      m_Damp(std::clamp(damp, 0.0, 0.99)) {}

double FeedbackDelay::Process(double x) {
    const double delayed = m_Line[m_Pos];
    m_Low = delayed * (1.0 - m_Damp) + m_Low * m_Damp;
    m_Line[m_Pos] = x + m_Low * m_Feedback;
    m_Pos = (m_Pos + 1) % m_Line.size();
    return delayed;
}

}  // namespace sfx
