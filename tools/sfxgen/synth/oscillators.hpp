#pragma once

#include <span>

#include "synth/audio.hpp"

namespace flipline::sfx {

// Phase counted in cycles, wrapped to [0, 1).
class Phasor {
  public:
    explicit Phasor(double startPhase = 0.0) : phase_(startPhase) {}

    // Returns the phase for this sample, then advances by one sample at freqHz.
    double tick(double freqHz);
    double phase() const { return phase_; }

  private:
    double phase_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// Band-limited (polyBLEP) shapes, so bright tones do not alias into hiss.
float sineAt(double phase);
float triangleAt(double phase);
float sawAt(double phase, double increment);
float squareAt(double phase, double increment, double pulseWidth = 0.5);

class Oscillator {
  public:
    explicit Oscillator(Wave wave, double startPhase = 0.0, double pulseWidth = 0.5)
        : wave_(wave), phasor_(startPhase), pulseWidth_(pulseWidth) {}

    float next(double freqHz);

  private:
    Wave wave_;
    Phasor phasor_;
    double pulseWidth_;
};

// Two-operator FM: a sine carrier whose phase is pushed by a sine modulator.
class FmOperatorPair {
  public:
    explicit FmOperatorPair(double modulatorRatio) : ratio_(modulatorRatio) {}

    float next(double carrierHz, double modulationIndex);

  private:
    double ratio_;
    Phasor carrier_;
    Phasor modulator_;
};

Signal tone(Wave wave, double seconds, double freqHz);

// Exponential glide, which the ear hears as an even pitch sweep.
Signal glide(Wave wave, double seconds, double startHz, double endHz);

// One sine partial of an additive tone, fading with its own time constant.
struct Partial {
    double ratio;
    float gain;
    double decaySeconds;
};

// Bells, chimes and metal: a sum of independently decaying partials.
Signal additive(double seconds, double baseHz, std::span<const Partial> partials);

}  // namespace flipline::sfx
