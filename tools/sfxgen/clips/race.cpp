// Sounds of the ride itself: start, tricks, landings, hits and wrecks.
#include <array>
#include <cmath>

#include "clips/clips.hpp"
#include "clips/sound_pieces.hpp"
#include "synth/effects.hpp"
#include "synth/envelopes.hpp"
#include "synth/filters.hpp"
#include "synth/instruments.hpp"
#include "synth/mix.hpp"
#include "synth/noise.hpp"
#include "synth/oscillators.hpp"

namespace flipline::sfx {
namespace {

// Start-light beep: mostly sine for roundness, some square so it cuts through engine noise.
Signal startBeep(double hz, double seconds) {
    const Adsr shape{0.003, 0.05, 0.85, 0.045};
    Signal out = shape.render(seconds);
    Oscillator sine(Wave::Sine);
    Oscillator square(Wave::Square);
    OnePoleLowpass tone(5000.0);
    for (float& s : out)
        s *= tone.process(0.65f * sine.next(hz) + 0.35f * square.next(hz));
    return out;
}

}  // namespace

Audio startClip() {
    Signal out;
    mixAt(out, startBeep(784.0, 0.16), 0.0, 0.8f);  // G5: "ready"
    mixAt(out, startBeep(1568.0, 0.36), 0.45);      // G6: "go", an octave up and held
    out = withReverb(out, ReverbSettings{0.72, 0.4, 0.0}, 0.25f, 0.2);
    resize(out, 1.05);
    return monoAudio(finishOneShot(out, -1.0, 0.001, 0.06));
}

Audio crashClip() {
    constexpr double kLength = 1.05;
    Rng rng(0xC4A5);
    Signal out;
    // The hit itself: body thump and a dull burst of dirt and plastic.
    mixInto(out, thump(0.4, 120.0, 42.0, 0.03, 0.09), 0, 1.0f);
    mixInto(out, noiseHit(0.4, rng, 60.0, 1600.0, 0.06), 0, 0.9f);
    mixInto(out, noiseHit(0.08, rng, 1500.0, 10000.0, 0.01), 0, 0.8f);
    // Frame and fittings clattering: each clank a little later, higher or lower, quieter.
    const std::array<double, 6> clankTimes = {0.0, 0.11, 0.24, 0.38, 0.56, 0.74};
    const std::array<double, 6> clankPitches = {760.0, 1100.0, 930.0, 1320.0, 1040.0, 1240.0};
    for (std::size_t i = 0; i < clankTimes.size(); ++i) {
        const double when = clankTimes[i] + rng.uniform(0.0, 0.02);
        const float gain = 0.6f * static_cast<float>(std::pow(0.8, static_cast<double>(i)));
        mixAt(out, metalClank(0.35, clankPitches[i], 0.06 + rng.uniform(0.0, 0.05)), when, gain);
        mixAt(out, noiseHit(0.02, rng, 2000.0, 9000.0, 0.003), when, gain * 1.2f);
    }
    // Scraping along the ground, fading as the bike slides to a stop.
    const Envelope scrapeLevel{{0.0, 0.0}, {0.06, 0.2}, {0.6, 0.0, 0.7}};
    mixInto(out, sweptNoise(0.65, rng, Envelope{{0.0, 1200.0}, {0.6, 700.0}}, 2.0, scrapeLevel));
    scatterGrains(out, rng, GrainCloud{55, 0.02, 0.85, 1.8, 0.002, 0.012, 1200.0, 8000.0, 0.35f});
    saturate(out, 1.3f);
    resize(out, kLength);
    return monoAudio(finishOneShot(out, -1.0, 0.0005, 0.1));
}

Audio flipClip() {
    Rng rng(0xF11F);
    // Whoosh: air past the rider, rising as the bike swings round and falling away.
    const Envelope centre{{0.0, 350.0}, {0.16, 2600.0, 0.8}, {0.32, 700.0}};
    const Envelope level{{0.0, 0.0}, {0.15, 1.0, 1.6}, {0.32, 0.0, 0.6}};
    Signal out = sweptNoise(0.32, rng, centre, 1.4, level);
    // Ding: the trick counted.
    Signal ding = glassChime(NoteToPlay{1568.0, 0.35, 1.0f, 1});
    mixInto(ding, fmBell(NoteToPlay{3136.0, 0.2, 0.25f, 2}));
    mixAt(out, ding, 0.2, 0.9f);
    out = withEcho(out, 0.11, 0.3, 0.25f, 0.2);
    resize(out, 0.9);
    return monoAudio(finishOneShot(out, -1.0, 0.002, 0.08));
}

namespace {

// Suspension squeak: a rubbing, slightly jittery tone, its pitch riding the spring's bounce.
Signal suspensionSqueak(double seconds, double baseHz, Rng& rng) {
    const std::size_t n = samplesFor(seconds);
    Signal out(n);
    Oscillator saw(Wave::Saw);
    StateVariableFilter body(2300.0, 3.0);
    const Envelope level{{0.0, 0.0}, {0.02, 1.0, 0.7}, {seconds * 0.6, 0.6}, {seconds, 0.0}};
    double wander = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        wander = 0.999 * wander + 0.002 * rng.bipolar();
        const double hz = baseHz * (1.0 + 0.18 * std::sin(kTwoPi * 5.0 * t) + wander);
        // Stick-slip: the rubbing catches and lets go many times a second.
        const double catchRelease = 0.6 + 0.4 * std::sin(kTwoPi * 47.0 * t);
        out[i] = body.bandpass(saw.next(hz)) * static_cast<float>(level.at(t) * catchRelease);
    }
    return out;
}

}  // namespace

Audio landingClip() {
    Rng rng(0x1A4D);
    Signal out = thump(0.45, 95.0, 42.0, 0.04, 0.085);
    mixInto(out, noiseHit(0.3, rng, 40.0, 320.0, 0.04), 0, 1.2f);
    mixInto(out, noiseHit(0.03, rng, 1800.0, 7000.0, 0.003), 0, 0.2f);  // tyre contact
    mixAt(out, suspensionSqueak(0.22, 1150.0, rng), 0.035, 0.22f);
    mixAt(out, suspensionSqueak(0.14, 980.0, rng), 0.3, 0.12f);  // rebound
    resize(out, 0.55);
    return monoAudio(finishOneShot(out, -1.0, 0.0005, 0.06));
}

Audio checkPointClip() {
    Signal out;
    // A5 then E6: a rising fifth reads as "good, keep going".
    mixAt(out, glassChime(NoteToPlay{880.0, 0.45, 0.9f, 1}), 0.0);
    mixAt(out, glassChime(NoteToPlay{1318.5, 0.55, 1.0f, 2}), 0.13);
    mixAt(out, fmBell(NoteToPlay{440.0, 0.3, 0.18f, 3}), 0.0);
    out = withEcho(out, 0.16, 0.25, 0.2f, 0.0);
    resize(out, 1.0);
    return monoAudio(finishOneShot(out, -1.0, 0.001, 0.15));
}

Audio hitBikeClip() {
    Rng rng(0x41B1);
    Signal out = thump(0.35, 150.0, 55.0, 0.02, 0.04);
    mixInto(out, noiseHit(0.1, rng, 900.0, 5000.0, 0.015), 0, 2.5f);
    mixInto(out, metalClank(0.3, 950.0, 0.07), 0, 0.18f);
    // Drive it into the clipper: the flattened peak is the "punch".
    saturate(out, 2.0f);
    resize(out, 0.35);
    return monoAudio(finishOneShot(out, -1.0, 0.0005, 0.05));
}

namespace {

// The body of the blast: a roar that starts full-range and darkens as the fireball expands.
Signal blastBody(double seconds, Rng& rng) {
    const std::size_t n = samplesFor(seconds);
    // White and brown noise mixed: a roar weighted to the low mids, like real blast noise.
    Signal out = whiteNoise(n, rng);
    const Signal brown = brownNoise(n, rng);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = 0.6f * out[i] + 0.9f * brown[i];
    StateVariableFilter filter;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        filter.set(150.0 + 6000.0 * std::exp(-t / 0.12), 0.8);
        out[i] = filter.lowpass(out[i]) * static_cast<float>(strike(t, 0.003, 0.25));
    }
    fadeOut(out, 0.05);
    return out;
}

// The rumble that rolls on after the blast, like distant thunder.
Signal rumbleTail(double seconds, Rng& rng) {
    const std::size_t n = samplesFor(seconds);
    // Kept above 30 Hz: lower than that no speaker plays, it only eats headroom.
    Signal out = lowpassed(highpassed(brownNoise(n, rng), 30.0), 100.0);
    const Envelope level{{0.0, 0.0}, {0.06, 1.0}, {0.4, 0.6}, {seconds, 0.0, 0.8}};
    for (std::size_t i = 0; i < n; ++i)
        out[i] *= static_cast<float>(level.at(secondsAt(i)));
    return out;
}

}  // namespace

Audio explosionClip() {
    constexpr double kLength = 1.6;
    Rng rng(0xB00B);
    Signal out = noiseHit(0.1, rng, 200.0, 16000.0, 0.008);  // the crack of the blast front
    mixInto(out, thump(1.2, 90.0, 30.0, 0.12, 0.35), 0, 1.0f);
    mixInto(out, blastBody(1.3, rng), 0, 2.6f);
    mixInto(out, rumbleTail(kLength, rng), 0, 2.5f);
    scatterGrains(out, rng,
                  GrainCloud{140, 0.015, 0.95, 1.7, 0.0008, 0.004, 1800.0, 12000.0, 0.8f});
    out = withReverb(out, ReverbSettings{0.8, 0.5, 0.0}, 0.35f, 0.0);
    saturate(out, 2.0f);
    resize(out, kLength);
    return monoAudio(finishOneShot(out, -1.0, 0.0005, 0.2));
}

Audio confettiClip() {
    Rng rng(0xC0F7);
    Signal out;
    // Two party poppers a beat apart: a dry crack on a small low thump each...
    for (double at : {0.0, 0.16}) {
        Signal pop = thump(0.12, 210.0, 90.0, 0.01, 0.025);
        mixInto(pop, noiseHit(0.06, rng, 1500.0, 9000.0, 0.006), 0, 1.6f);
        mixAt(out, pop, at, 0.9f);
    }
    // ...then the paper: a shower of soft crinkles thinning out as it settles...
    scatterGrains(out, rng, GrainCloud{140, 0.2, 1.0, 1.6, 0.002, 0.009, 2500.0, 9000.0, 0.12f});
    // ...and a glitter of high chimes running up a C major arpeggio.
    const std::array<double, 5> glitter = {2093.0, 2637.0, 3136.0, 4186.0, 5274.0};
    for (std::size_t i = 0; i < glitter.size(); ++i)
        mixAt(out, glassChime(NoteToPlay{glitter[i], 0.3, 0.55f, 1}), 0.22 + 0.06 * i, 0.45f);
    out = withEcho(out, 0.23, 0.28, 0.25f, 0.0);
    resize(out, 1.4);
    return monoAudio(finishOneShot(out, -1.0, 0.0005, 0.2));
}

}  // namespace flipline::sfx
