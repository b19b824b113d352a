/*
 * Implements delay-based effects and a soft clipper. DelayLine is the shared ring buffer: Reverb
 * and Echo read the oldest sample, then write the new one over it, and both return only the wet
 * signal. withReverb and withEcho run a fresh effect through processWithTail and add the dry input
 * back at full level.
 */
#include "synth/effects.hpp"

#include <array>
#include <cmath>

namespace flipline::sfx {
namespace {

// Mutually unrelated lengths so the combs do not reinforce one another into a metallic ring.
constexpr std::array<std::size_t, 8> kCombLengths = {1103, 1187, 1279, 1361,
                                                     1433, 1499, 1571, 1637};
constexpr std::array<std::size_t, 4> kAllpassLengths = {557, 439, 337, 227};
constexpr std::size_t kStereoOffset = 29;
constexpr float kAllpassFeedback = 0.5f;
constexpr float kInputGain = 0.03f;

}  // namespace

// Overwrites the slot read() returns, so callers must read first to get the full delay; writing
// first would shorten it by one sample.
void DelayLine::write(float x) {
    buffer_[position_] = x;
    position_ = (position_ + 1) % buffer_.size();
}

Reverb::Reverb(const ReverbSettings& settings) : settings_(settings) {
    // Lengthening the right side's lines makes the two tails differ. The product is truncated: a
    // spread of 0.5 gives 14 samples, and 0 makes both sides identical.
    const auto offset = static_cast<std::size_t>(kStereoOffset * settings.spread);
    for (std::size_t length : kCombLengths) {
        left_.combs.push_back(Comb{DelayLine(length)});
        right_.combs.push_back(Comb{DelayLine(length + offset)});
    }
    for (std::size_t length : kAllpassLengths) {
        left_.allpasses.emplace_back(length);
        right_.allpasses.emplace_back(length + offset);
    }
}

float Reverb::processSide(Side& side, float x) {
    const float input = x * kInputGain;
    float sum = 0.0f;
    for (Comb& comb : side.combs) {
        const float delayed = comb.line.read();
        // A one-pole lowpass inside the feedback loop, so highs lose more on each trip round. Its
        // gain is 1 at the lowest frequencies, so decay must stay below 1 for the tail to die.
        comb.filterState =
            delayed * (1.0 - settings_.damping) + comb.filterState * settings_.damping;
        comb.line.write(static_cast<float>(input + comb.filterState * settings_.decay));
        sum += delayed;
    }
    // The allpasses run in series: each one's output replaces sum and becomes the next one's
    // input.
    for (DelayLine& allpass : side.allpasses) {
        const float delayed = allpass.read();
        allpass.write(sum + delayed * kAllpassFeedback);
        sum = delayed - sum;
    }
    return sum;
}

Reverb::Frame Reverb::process(float x) {
    return {processSide(left_, x), processSide(right_, x)};
}

Echo::Echo(double delaySeconds, double feedback, double dampingHz)
    : line_(samplesFor(delaySeconds)), feedback_(feedback), damping_(dampingHz) {}

float Echo::process(float x) {
    const float delayed = line_.read();
    // Damping sits in the feedback path, so the first repeat comes back unfiltered and each later
    // one has passed the lowpass once more.
    line_.write(static_cast<float>(x + damping_.process(delayed) * feedback_));
    return delayed;
}

float softClip(float x, float drive) {
    // Dividing by tanh(drive) maps an input of 1 to exactly 1 at any drive. Drive must not be
    // zero, which would give 0/0.
    return static_cast<float>(std::tanh(drive * x) / std::tanh(drive));
}

Signal withReverb(const Signal& dry, const ReverbSettings& settings, float wet,
                  double tailSeconds) {
    Reverb reverb(settings);
    // Only the left side is kept, so settings.spread has no effect on the result.
    Signal out = processWithTail(dry, tailSeconds, [&](float x) { return reverb.process(x).left; });
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = out[i] * wet + (i < dry.size() ? dry[i] : 0.0f);
    }
    return out;
}

Signal withEcho(const Signal& dry, double delaySeconds, double feedback, float wet,
                double tailSeconds) {
    Echo echo(delaySeconds, feedback, 5000.0);
    Signal out = processWithTail(dry, tailSeconds, [&](float x) { return echo.process(x); });
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = out[i] * wet + (i < dry.size() ? dry[i] : 0.0f);
    }
    return out;
}

}  // namespace flipline::sfx
