#pragma once

#include <cstddef>
#include <vector>

namespace sfx {

// An echo: the signal repeats every `seconds`, each repeat `feedback` times as loud and darker by
// `damp` (0 bright .. 1 dull). Process returns the echoes only (the wet signal).
class FeedbackDelay {
public:
    FeedbackDelay(double seconds, double feedback, double damp, double sampleRate);
    double Process(double x);

private:
    std::vector<double> m_Line;
    std::size_t m_Pos = 0;
    double m_Feedback;
    double m_Damp;
    double m_Low = 0.0;
};

}  // namespace sfx
