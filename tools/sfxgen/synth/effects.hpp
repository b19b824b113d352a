#pragma once

#include <cstddef>
#include <vector>

#include "synth/audio.hpp"
#include "synth/filters.hpp"

namespace flipline::sfx {

// Fixed-length delay line used by the echo and the reverb.
class DelayLine {
  public:
    explicit DelayLine(std::size_t length) : buffer_(length == 0 ? 1 : length, 0.0f) {}

    float read() const { return buffer_[position_]; }
    void write(float x);

  private:
    std::vector<float> buffer_;
    std::size_t position_ = 0;
};

struct ReverbSettings {
    double decay = 0.8;    // comb feedback, 0.7 (small room) .. 0.95 (hall)
    double damping = 0.3;  // how fast the highs die in the tail
    double spread = 1.0;   // 0 = mono, 1 = fully decorrelated sides
};

// A Schroeder-style room: parallel damped combs into series allpasses, one bank per side.
class Reverb {
  public:
    explicit Reverb(const ReverbSettings& settings);

    struct Frame {
        float left;
        float right;
    };
    Frame process(float x);  // wet signal only

  private:
    struct Comb {
        DelayLine line;
        double filterState = 0.0;
    };
    struct Side {
        std::vector<Comb> combs;
        std::vector<DelayLine> allpasses;
    };

    float processSide(Side& side, float x);

    ReverbSettings settings_;
    Side left_;
    Side right_;
};

// Feedback echo whose repeats get darker, like tape.
class Echo {
  public:
    Echo(double delaySeconds, double feedback, double dampingHz);

    float process(float x);  // wet signal only

  private:
    DelayLine line_;
    double feedback_;
    OnePoleLowpass damping_;
};

float softClip(float x, float drive = 1.0f);

// Runs a stateful processor over a loop twice and keeps the second lap, so its state at the
// start already holds what the end of the loop left behind: the loop joins without a seam.
template <typename Processor>
Signal processLooped(const Signal& input, Processor&& process) {
    for (float x : input)
        static_cast<void>(process(x));
    Signal out(input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
        out[i] = process(input[i]);
    return out;
}

// Runs a processor over a one-shot and lets its tail ring out past the end.
template <typename Processor>
Signal processWithTail(const Signal& input, double tailSeconds, Processor&& process) {
    Signal out(input.size() + samplesFor(tailSeconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = process(i < input.size() ? input[i] : 0.0f);
    }
    return out;
}

// Adds a mono reverb tail to a one-shot: dry plus wet at the given mix.
Signal withReverb(const Signal& dry, const ReverbSettings& settings, float wet, double tailSeconds);
Signal withEcho(const Signal& dry, double delaySeconds, double feedback, float wet,
                double tailSeconds);

}  // namespace flipline::sfx
