/*
 * Generates waveforms sample by sample from phases counted in cycles, and renders whole tones from
 * them. Oscillator and FmOperatorPair keep their phase between calls, so the pitch can change on
 * any sample without a jump in phase. tone and glide run an Oscillator, while additive sums
 * decaying sines directly.
 */
#include "synth/oscillators.hpp"

#include <cmath>

namespace flipline::sfx {
namespace {

// Residual that smooths one waveform step; t is phase, dt the phase step per sample.
double polyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    // Just after the step the residual climbs from -1 to 0, and just before it from 0 to 1. At
    // phase 0 sawAt thus gives -1 - (-1) = 0, the middle of its jump.
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double wrapPhase(double phase) {
    // floor, unlike truncation, also brings negative phases into range: -0.25 becomes 0.75.
    return phase - std::floor(phase);
}

}  // namespace

double Phasor::tick(double freqHz) {
    const double current = phase_;
    phase_ = wrapPhase(phase_ + freqHz / kSampleRate);
    return current;
}

float sineAt(double phase) {
    return static_cast<float>(std::sin(kTwoPi * phase));
}

float triangleAt(double phase) {
    const double p = wrapPhase(phase);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

float sawAt(double phase, double increment) {
    const double p = wrapPhase(phase);
    return static_cast<float>(2.0 * p - 1.0 - polyBlep(p, increment));
}

float squareAt(double phase, double increment, double pulseWidth) {
    const double p = wrapPhase(phase);
    double value = p < pulseWidth ? 1.0 : -1.0;
    // The rising edge sits at phase 0 and the falling edge at pulseWidth, hence one residual added
    // and one subtracted.
    value += polyBlep(p, increment);
    value -= polyBlep(wrapPhase(p - pulseWidth), increment);
    // Keep a narrow pulse centred so it carries no DC.
    return static_cast<float>(value - (2.0 * pulseWidth - 1.0));
}

float Oscillator::next(double freqHz) {
    // polyBlep returns 0 for a negative step, so taking the magnitude keeps edges smoothed at
    // negative frequencies.
    const double increment = std::abs(freqHz) / kSampleRate;
    const double phase = phasor_.tick(freqHz);
    switch (wave_) {
        case Wave::Sine:
            return sineAt(phase);
        case Wave::Triangle:
            return triangleAt(phase);
        case Wave::Saw:
            return sawAt(phase, increment);
        case Wave::Square:
            return squareAt(phase, increment, pulseWidth_);
    }
    return 0.0f;
}

float FmOperatorPair::next(double carrierHz, double modulationIndex) {
    // Scaling the modulator with the carrier keeps their ratio fixed across pitches; an index of 0
    // leaves a plain sine.
    const double modulation = std::sin(kTwoPi * modulator_.tick(carrierHz * ratio_));
    const double phase = carrier_.tick(carrierHz);
    return static_cast<float>(std::sin(kTwoPi * phase + modulationIndex * modulation));
}

Signal tone(Wave wave, double seconds, double freqHz) {
    return glide(wave, seconds, freqHz, freqHz);
}

Signal glide(Wave wave, double seconds, double startHz, double endHz) {
    const std::size_t n = samplesFor(seconds);
    Signal out(n);
    Oscillator osc(wave);
    const double ratio = endHz / startHz;
    for (std::size_t i = 0; i < n; ++i) {
        // From 200 to 800 Hz the ratio is 4, so halfway the pitch is 200 * 4^0.5 = 400 Hz. A
        // single-sample result uses progress 0 to avoid dividing by zero.
        const double progress = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        out[i] = osc.next(startHz * std::pow(ratio, progress));
    }
    return out;
}

Signal additive(double seconds, double baseHz, std::span<const Partial> partials) {
    const std::size_t n = samplesFor(seconds);
    Signal out(n, 0.0f);
    for (const Partial& partial : partials) {
        const double freq = baseHz * partial.ratio;
        if (freq >= kSampleRate * 0.45) continue;  // above what the file can hold
        const double step = kTwoPi * freq / kSampleRate;
        // Per-sample factor that brings level down to 1/e, about 37%, of its start after
        // decaySeconds.
        const double fade = std::exp(-1.0 / (partial.decaySeconds * kSampleRate));
        double level = partial.gain;
        for (std::size_t i = 0; i < n; ++i) {
            out[i] += static_cast<float>(level * std::sin(step * static_cast<double>(i)));
            level *= fade;
        }
    }
    return out;
}

}  // namespace flipline::sfx
