/*
 * Implements a one-pole lowpass and a state-variable filter that yields low, band and high outputs
 * from one step. Both carry state from sample to sample, and changing the cutoff leaves that state
 * alone, so it can move mid-signal. The whole-signal helpers start a new filter on each call.
 */
#include "synth/filters.hpp"

#include <algorithm>
#include <cmath>

namespace flipline::sfx {
namespace {

double clampCutoff(double cutoffHz) {
    // The upper limit, 19845 Hz, keeps the tan() in StateVariableFilter::set below its pole at
    // half the sample rate.
    return std::clamp(cutoffHz, 5.0, kSampleRate * 0.45);
}

}  // namespace

void OnePoleLowpass::setCutoff(double cutoffHz) {
    coefficient_ = 1.0 - std::exp(-kTwoPi * clampCutoff(cutoffHz) / kSampleRate);
}

float OnePoleLowpass::process(float x) {
    state_ += coefficient_ * (x - state_);
    return static_cast<float>(state_);
}

void StateVariableFilter::set(double cutoffHz, double q) {
    g_ = std::tan(kPi * clampCutoff(cutoffHz) / kSampleRate);
    // k is the damping, the inverse of q; the floor avoids dividing by zero and caps k at 20.
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
}

StateVariableFilter::Outputs StateVariableFilter::process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * (ic1_ + g_ * v3);
    const double v2 = ic2_ + g_ * v1;
    // Both integrator states advance only after v1 and v2 are solved from the old ones; updating
    // ic1_ earlier would corrupt the step.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    // High is what remains of the input, so low + k * band + high equals x.
    const double high = x - k_ * v1 - v2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(high)};
}

Signal lowpassed(Signal signal, double cutoffHz, double q) {
    StateVariableFilter filter(cutoffHz, q);
    for (float& s : signal)
        s = filter.lowpass(s);
    return signal;
}

Signal highpassed(Signal signal, double cutoffHz, double q) {
    StateVariableFilter filter(cutoffHz, q);
    for (float& s : signal)
        s = filter.highpass(s);
    return signal;
}

Signal bandpassed(Signal signal, double centreHz, double q) {
    StateVariableFilter filter(centreHz, q);
    // Band output peaks at 1/k; scale so the centre passes at unity.
    const float unity = static_cast<float>(1.0 / std::max(q, 0.05));
    for (float& s : signal)
        s = filter.bandpass(s) * unity;
    return signal;
}

}  // namespace flipline::sfx
