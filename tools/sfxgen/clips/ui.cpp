// Interface sounds: short, dry and not tiring to hear a hundred times.
#include <cmath>

#include "clips/clips.hpp"
#include "clips/sound_pieces.hpp"
#include "synth/envelopes.hpp"
#include "synth/filters.hpp"
#include "synth/mix.hpp"
#include "synth/noise.hpp"
#include "synth/oscillators.hpp"

namespace flipline::sfx {

Audio clickClip() {
    constexpr double kLength = 0.04;
    Rng rng(0xC11C);
    // A snap of contact noise, a tiny bright ping, and a little plastic body under it.
    Signal out = noiseHit(kLength, rng, 2500.0, 9000.0, 0.0012);
    scale(out, 3.0f);
    mixInto(out, ringingSine(kLength, 2350.0, 0.003), 0, 0.6f);
    mixInto(out, ringingSine(kLength, 640.0, 0.005), 0, 0.25f);
    return monoAudio(finishOneShot(out, -1.0, 0.0003, 0.01));
}

Audio soundNoticeClip() {
    constexpr double kLength = 0.26;
    const std::size_t n = samplesFor(kLength);
    Signal out(n);
    Phasor phase;
    OnePoleLowpass soften(3000.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        // A bubble-like pop: a round tone that drops quickly in pitch.
        const double hz = 430.0 + 420.0 * std::exp(-t / 0.018);
        const double p = phase.tick(hz);
        const float body = sineAt(p) + 0.15f * sineAt(2.0 * p);
        out[i] = soften.process(body) * static_cast<float>(strike(t, 0.004, 0.05));
    }
    return monoAudio(finishOneShot(out, -3.0, 0.001, 0.05));
}

namespace {

// One "bzzt": two saws a semitone apart beat against each other, over a square an octave down.
Signal errorBuzz(double seconds) {
    const std::size_t n = samplesFor(seconds);
    Signal out(n);
    Oscillator sawA(Wave::Saw);
    Oscillator sawB(Wave::Saw, 0.4);
    Oscillator sub(Wave::Square);
    StateVariableFilter tone(1400.0, 0.9);
    const Envelope gate{{0.0, 0.0}, {0.006, 1.0}, {seconds - 0.02, 0.85}, {seconds, 0.0}};
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        const float raw = 0.4f * sawA.next(110.0) + 0.4f * sawB.next(116.5) + 0.3f * sub.next(55.0);
        // A fast flutter makes it read as a buzzer rather than a held note.
        const double flutter = 0.8 + 0.2 * std::sin(kTwoPi * 32.0 * t);
        out[i] = tone.lowpass(raw) * static_cast<float>(gate.at(t) * flutter);
    }
    return out;
}

}  // namespace

Audio soundErrorClip() {
    Signal out;
    mixAt(out, errorBuzz(0.13), 0.0);
    mixAt(out, errorBuzz(0.16), 0.19);
    resize(out, 0.42);
    return monoAudio(finishOneShot(out, -1.5, 0.001, 0.04));
}

}  // namespace flipline::sfx
