#pragma once

#include <cstddef>
#include <vector>

namespace sfx {

// A Schroeder-Moorer room in the manner of Freeverb: eight damped feedback combs in parallel, then
// four allpasses in series. `room` (0..1) sets the decay, `damp` (0..1) how fast the highs die.
// The right channel uses slightly longer lines (`spread`) so a stereo pair sounds wide. Process
// returns the reverberation only (the wet signal).
class Reverb {
public:
    Reverb(double room, double damp, double sampleRate, bool rightChannel);
    double Process(double x);

private:
    struct Line {
        std::vector<double> buffer;
        std::size_t pos = 0;
        double low = 0.0;
    };

    std::vector<Line> m_Combs;
    std::vector<Line> m_Allpasses;
    double m_Feedback;
    double m_Damp;
};

}  // namespace sfx
