// The bike's engine: a V-twin around 3000 rpm, made to loop without a seam because the game
// plays it on repeat and bends its pitch with the throttle.
//
// Everything in it repeats exactly within the loop: the loop holds a whole number of engine
// cycles, tonal components have whole numbers of periods, per-firing variations repeat with the
// loop, tails run over the end and come back in at the start, and filters run two laps so their
// state at the start is what the end left behind.
#include <algorithm>
#include <cmath>
#include <vector>

#include "clips/clips.hpp"
#include "synth/effects.hpp"
#include "synth/filters.hpp"
#include "synth/mix.hpp"
#include "synth/noise.hpp"

namespace flipline::sfx {
namespace {

constexpr double kCycleHz = 25.0;  // one four-stroke cycle = two crank turns at 3000 rpm
constexpr int kCyclesInLoop = 40;  // 1.6 s
constexpr double kCrankHz = 2.0 * kCycleHz;
// A 90-degree V-twin fires at 0 and 270 degrees of the 720-degree cycle: the uneven
// "potato" beat that makes it sound like a bike and not a car.
constexpr double kSecondCylinderOffset = 270.0 / 720.0;
constexpr double kPulseSeconds = 0.09;

std::size_t loopSamples() {
    return samplesFor(kCyclesInLoop / kCycleHz);
}

struct Firing {
    double seconds;
    double strength;
    double pitchJitter;
};

// One combustion pulse out of the exhaust: a low thump, the pipe's resonances and a puff of
// noise. `offset` is the fraction of a sample the firing lies past the first sample of the
// returned signal, so firings need not sit on the sample grid.
Signal exhaustPulse(const Firing& firing, double offset, Rng& rng) {
    const std::size_t n = samplesFor(kPulseSeconds);
    Signal out(n);
    OnePoleLowpass puffTone(1800.0);
    const double j = firing.pitchJitter;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = (static_cast<double>(i) + offset) / kSampleRate;
        const double attack = std::min(1.0, t / 0.0007);
        const double thud = std::sin(kTwoPi * 92.0 * j * t) * std::exp(-t / 0.013);
        const double pipe = 0.55 * std::sin(kTwoPi * 236.0 * j * t) * std::exp(-t / 0.0065) +
                            0.25 * std::sin(kTwoPi * 610.0 * j * t) * std::exp(-t / 0.0028);
        const double puff = 0.35 * puffTone.process(rng.bipolar()) * std::exp(-t / 0.004);
        const double fadeTail = std::min(1.0, (kPulseSeconds - t) / 0.01);
        out[i] = static_cast<float>(firing.strength * attack * fadeTail * (thud + pipe + puff));
    }
    return out;
}

std::vector<Firing> firingsInLoop(Rng& rng) {
    std::vector<Firing> firings;
    for (int cycle = 0; cycle < kCyclesInLoop; ++cycle) {
        for (int cylinder = 0; cylinder < 2; ++cylinder) {
            const double nominal = (cycle + cylinder * kSecondCylinderOffset) / kCycleHz;
            // Combustion never repeats exactly; the small spread is the engine's roughness.
            const double timing = rng.uniform(-0.00015, 0.00015);
            const double strength = (cylinder == 0 ? 1.0 : 0.86) * rng.uniform(0.9, 1.1);
            firings.push_back({nominal + timing + 0.0002, strength, rng.uniform(0.97, 1.03)});
        }
    }
    return firings;
}

void addFirings(Signal& loop, Signal& pressure, Rng& rng) {
    for (const Firing& firing : firingsInLoop(rng)) {
        const double exact = firing.seconds * kSampleRate;
        const auto first = static_cast<std::size_t>(std::ceil(exact));
        mixWrapped(loop, exhaustPulse(firing, static_cast<double>(first) - exact, rng), first);
        // The exhaust pressure after each firing, used to make the rumble breathe with it.
        Signal swell(samplesFor(0.05));
        for (std::size_t i = 0; i < swell.size(); ++i) {
            swell[i] = static_cast<float>(firing.strength * std::exp(-secondsAt(i) / 0.015));
        }
        mixWrapped(pressure, swell, first);
    }
}

// Whirring metal: crank and primary drive harmonics, all whole multiples of the crank rate.
void addMechanicalHum(Signal& loop) {
    const double harmonics[][2] = {{1.0, 0.10}, {2.0, 0.07}, {3.0, 0.04}, {6.0, 0.015}};
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const double t = secondsAt(i);
        double hum = 0.0;
        for (const auto& h : harmonics)
            hum += h[1] * std::sin(kTwoPi * kCrankHz * h[0] * t);
        loop[i] += static_cast<float>(hum);
    }
}

// Valve-train tick: tiny bright clicks twice per cycle, barely there but very "engine".
void addValveTicks(Signal& loop, Rng& rng) {
    for (int cycle = 0; cycle < kCyclesInLoop; ++cycle) {
        for (double phase : {0.2, 0.7}) {
            Signal tick = highpassed(whiteNoise(samplesFor(0.004), rng), 3000.0);
            for (std::size_t i = 0; i < tick.size(); ++i) {
                tick[i] *= static_cast<float>(std::exp(-secondsAt(i) / 0.0008));
            }
            mixWrapped(loop, tick, samplesFor((cycle + phase) / kCycleHz), 0.05f);
        }
    }
}

// Low exhaust roar that swells with each firing.
void addExhaustRumble(Signal& loop, const Signal& pressure, Rng& rng) {
    StateVariableFilter rumbleFilter(170.0, 0.9);
    const Signal rumble = processLooped(whiteNoise(loop.size(), rng),
                                        [&](float x) { return rumbleFilter.lowpass(x); });
    for (std::size_t i = 0; i < loop.size(); ++i) {
        loop[i] += 0.9f * rumble[i] * (0.35f + 0.65f * pressure[i]);
    }
}

}  // namespace

Audio engineClip() {
    Rng rng(0xE61E);
    Signal loop(loopSamples(), 0.0f);
    Signal pressure(loop.size(), 0.0f);
    addFirings(loop, pressure, rng);
    addMechanicalHum(loop);
    addValveTicks(loop, rng);
    addExhaustRumble(loop, pressure, rng);

    StateVariableFilter muffler(2600.0, 0.7);
    loop = processLooped(loop, [&](float x) { return muffler.lowpass(x); });
    saturate(loop, 1.4f);
    // The clipper is not symmetric for an asymmetric wave, so take out DC after it.
    OnePoleHighpass dcBlock(20.0);
    loop = processLooped(loop, [&](float x) { return dcBlock.process(x); });
    normalizePeak(loop, decibelsToGain(-1.0));
    return monoAudio(loop);
}

}  // namespace flipline::sfx
