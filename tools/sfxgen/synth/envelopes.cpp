/*
 * Evaluates level curves over time, either at one instant with at() and strike() or as a whole
 * buffer with the render functions, which call the same code once per sample. Breakpoint envelopes
 * hold their first and last levels outside their range, while strike and Adsr are zero before time
 * zero.
 */
#include "synth/envelopes.hpp"

#include <algorithm>
#include <cmath>

namespace flipline::sfx {

double Envelope::at(double seconds) const {
    if (points_.empty()) return 0.0;
    if (seconds <= points_.front().time) return points_.front().level;
    // Finds the first point later than the given time, so points must be in time order. When two
    // points share a time, the later one wins, which makes a step.
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const Point& from = points_[i - 1];
        const Point& to = points_[i];
        if (seconds < to.time) {
            const double span = to.time - from.time;
            const double x = span > 0.0 ? (seconds - from.time) / span : 1.0;
            // The curve belongs to the point being approached: halfway from 0 to 1, a curve of 2
            // gives 0.25.
            return from.level + (to.level - from.level) * std::pow(x, to.curve);
        }
    }
    return points_.back().level;
}

Signal Envelope::render(std::size_t samples) const {
    Signal out(samples);
    for (std::size_t i = 0; i < samples; ++i)
        out[i] = static_cast<float>(at(secondsAt(i)));
    return out;
}

double strike(double seconds, double attackSeconds, double tauSeconds) {
    if (seconds < 0.0) return 0.0;
    // Negative times have already returned, so a zero attack never reaches this division.
    if (seconds < attackSeconds) return seconds / attackSeconds;
    return std::exp(-(seconds - attackSeconds) / tauSeconds);
}

Signal strikeEnvelope(std::size_t samples, double attackSeconds, double tauSeconds) {
    Signal out(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        out[i] = static_cast<float>(strike(secondsAt(i), attackSeconds, tauSeconds));
    }
    return out;
}

double Adsr::at(double seconds, double gateSeconds) const {
    // Level while the key is down. With the defaults, 0.055 s is halfway through the decay and
    // gives 0.85.
    auto held = [this](double t) {
        if (t < attack) return t / attack;
        const double intoDecay = t - attack;
        if (intoDecay < decay) return 1.0 + (sustain - 1.0) * (intoDecay / decay);
        return sustain;
    };
    if (seconds < 0.0) return 0.0;
    if (seconds < gateSeconds) return held(seconds);
    const double released = seconds - gateSeconds;
    // Also catches a release of zero before the division below.
    if (released >= release) return 0.0;
    // Release from wherever the key was let go, so short notes do not jump.
    return held(gateSeconds) * (1.0 - released / release);
}

Signal Adsr::render(double gateSeconds) const {
    const std::size_t n = samplesFor(gateSeconds + release);
    Signal out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<float>(at(secondsAt(i), gateSeconds));
    return out;
}

}  // namespace flipline::sfx
