/*
 * Sets the biquad once at time zero and, for a moving cutoff, again on the first Process call and
 * on every 16th call after it.
 */
#include "SweptFilter.h"

namespace sfx {

namespace {
constexpr int kUpdateInterval = 16;
}

SweptFilter::SweptFilter(const FilterSpec& spec, double sampleRate) : m_Spec(spec), m_SampleRate(sampleRate) {
    Update(0.0);
}

void SweptFilter::Update(double t) {
    m_Biquad.Set(m_Spec.type, m_Spec.cutoff.At(t), m_Spec.q, m_Spec.gainDb, m_SampleRate);
}

double SweptFilter::Process(double x, double t) {
    if (!m_Spec.cutoff.IsConstant() && --m_Countdown <= 0) {
        Update(t);
        m_Countdown = kUpdateInterval;
    }
    return m_Biquad.Process(x);
}

}  // namespace sfx
