#pragma once

#include "synth/audio.hpp"

namespace flipline::sfx {

class OnePoleLowpass {
  public:
    explicit OnePoleLowpass(double cutoffHz = 1000.0) { setCutoff(cutoffHz); }

    void setCutoff(double cutoffHz);
    float process(float x);

  private:
    double coefficient_ = 0.0;
    double state_ = 0.0;
};

class OnePoleHighpass {
  public:
    explicit OnePoleHighpass(double cutoffHz = 20.0) : lowpass_(cutoffHz) {}

    void setCutoff(double cutoffHz) { lowpass_.setCutoff(cutoffHz); }
    float process(float x) { return x - lowpass_.process(x); }

  private:
    OnePoleLowpass lowpass_;
};

// Zero-delay state-variable filter. It stays stable and smooth while the cutoff moves every
// sample, which sweeps (whooshes, wah, filter opens) need.
class StateVariableFilter {
  public:
    struct Outputs {
        float low;
        float band;
        float high;
    };

    StateVariableFilter(double cutoffHz = 1000.0, double q = 0.707) { set(cutoffHz, q); }

    void set(double cutoffHz, double q);
    Outputs process(float x);

    float lowpass(float x) { return process(x).low; }
    float bandpass(float x) { return process(x).band; }
    float highpass(float x) { return process(x).high; }

  private:
    double g_ = 0.0;
    double k_ = 0.0;
    double a1_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

// Whole-signal helpers for the common static cases.
Signal lowpassed(Signal signal, double cutoffHz, double q = 0.707);
Signal highpassed(Signal signal, double cutoffHz, double q = 0.707);
Signal bandpassed(Signal signal, double centreHz, double q);

}  // namespace flipline::sfx
