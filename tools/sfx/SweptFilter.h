#pragma once

#include "Biquad.h"
#include "Recipe.h"

namespace sfx {

// A filter whose cutoff follows its sweep; coefficients are refreshed every few samples, which is
// far finer than the ear follows and keeps long renders fast.
class SweptFilter {
public:
    SweptFilter(const FilterSpec& spec, double sampleRate);
    double Process(double x, double t);

private:
    void Update(double t);

    FilterSpec m_Spec;
    double m_SampleRate;
    Biquad m_Biquad;
    int m_Countdown = 0;
};

}  // namespace sfx
