// Results, rewards and shop sounds: musical, bright and short.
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
#include "synth/sequencer.hpp"

namespace flipline::sfx {
namespace {

Audio finishedJingle(const Arrangement& arrangement, double tailSeconds, double fadeSeconds) {
    Signal out = toMono(renderOnce(arrangement, tailSeconds));
    return monoAudio(finishOneShot(out, -1.0, 0.001, fadeSeconds));
}

}  // namespace

Audio winClip() {
    Arrangement a;
    a.bpm = 150.0;
    a.lengthBeats = 2.0;
    a.reverb = ReverbSettings{0.84, 0.3, 1.0};
    a.reverbReturn = 0.6f;
    // Quick C major run up to a held chord, brass doubled by bells an octave up for sparkle.
    const auto run = phrase("C5:0.25 E5:0.25 G5:0.25 C6:0.25");
    auto chord = phrase("C5+E5+G5+C6:1.1", 1.0);
    Track horns{brass, run, 0.5f, 0.0f, 0.35f};
    append(horns.notes, chord, 0.0);
    a.tracks.push_back(horns);
    a.tracks.push_back(Track{fmBell, transposed(run, 12.0), 0.25f, 0.0f, 0.4f});
    a.tracks.push_back(Track{glassChime, phrase("E6+G6+C7:0.8@0.8", 1.0), 0.35f, 0.0f, 0.5f});
    a.tracks.push_back(Track{crashCymbal, phrase("C4:1@0.5", 1.0), 0.25f, 0.0f, 0.3f});
    return finishedJingle(a, 0.4, 0.25);
}

Audio congratulationsClip() {
    Arrangement a;
    a.bpm = 160.0;
    a.lengthBeats = 5.0;
    a.reverb = ReverbSettings{0.85, 0.3, 1.0};
    a.reverbReturn = 0.6f;
    // "Ta-ta-ta TAAA, ta-ta TAAAAA": a triplet pickup into the tune, then the big final chord.
    const double third = 1.0 / 3.0;
    std::vector<NoteEvent> tune = {
        {0.0, third, noteNumber("G4"), 0.8f},       {third, third, noteNumber("C5"), 0.85f},
        {2 * third, third, noteNumber("E5"), 0.9f}, {1.0, 0.9, noteNumber("G5"), 1.0f},
        {2.0, 0.45, noteNumber("E5"), 0.85f},       {2.5, 0.45, noteNumber("G5"), 0.9f},
        {3.0, 1.8, noteNumber("C6"), 1.0f},
    };
    a.tracks.push_back(Track{brass, tune, 0.55f, 0.0f, 0.3f});
    a.tracks.push_back(Track{electricPiano,
                             phrase("r:1 C4+E4+G4:1 F4+A4+C5:0.5 G4+B4+D5:0.5 C4+E4+G4+C5:2"),
                             0.35f, 0.0f, 0.25f});
    a.tracks.push_back(Track{roundBass, phrase("r:1 C3:1 F2:0.5 G2:0.5 C2:2"), 0.5f});
    std::vector<NoteEvent> snare = steps("ooo", third);
    append(snare, phrase("C4:1 C4:0.5@0.7 C4:0.5@0.7 C4:1"), 1.0);
    a.tracks.push_back(Track{snareDrum, snare, 0.3f, 0.0f, 0.2f});
    a.tracks.push_back(Track{kickDrum, phrase("r:1 C2:1 C2:1 C2:1"), 0.5f});
    a.tracks.push_back(Track{crashCymbal, phrase("C4:2", 3.0), 0.3f, 0.0f, 0.3f});
    a.tracks.push_back(Track{glassChime,
                             phrase("C6:0.125@0.6 E6:0.125@0.7 G6:0.125@0.8 C7:1@0.9", 3.0), 0.3f,
                             0.0f, 0.5f});
    return finishedJingle(a, 0.45, 0.3);
}

namespace {

// Muted-trombone "wah": the mute opening and closing sweeps the filter across each note;
// `droop` bends the note flat as it dies, which is what makes the last one sound so sorry.
Signal sadHorn(const NoteToPlay& note, double droopCents) {
    const Adsr shape{0.03, 0.1, 0.85, 0.12};
    Signal out = shape.render(note.seconds);
    Oscillator saw(Wave::Saw);
    StateVariableFilter mute;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        const double x = std::min(t / note.seconds, 1.0);
        const double wah = std::sin(kPi * std::min(x * 1.4, 1.0));
        mute.set(350.0 + 1500.0 * wah, 2.5);
        const double bend = std::pow(2.0, -droopCents * x * x / 1200.0);
        const double wobble = note.seconds > 0.4 ? 1.0 + 0.012 * std::sin(kTwoPi * 5.0 * t) : 1.0;
        out[i] *= mute.lowpass(saw.next(note.hz * bend * wobble)) * note.velocity;
    }
    return out;
}

}  // namespace

Audio loseClip() {
    Arrangement a;
    a.bpm = 60.0;  // one beat per second, so beats below read as seconds
    a.lengthBeats = 1.27;
    a.reverb = ReverbSettings{0.8, 0.4, 1.0};
    a.reverbReturn = 0.5f;
    a.tracks.push_back(Track{[](const NoteToPlay& n) { return sadHorn(n, 0.0); },
                             phrase("G4:0.24 F#4:0.24 F4:0.24"), 0.6f, 0.0f, 0.3f});
    a.tracks.push_back(Track{[](const NoteToPlay& n) { return sadHorn(n, 120.0); },
                             phrase("E4:0.5", 0.72), 0.6f, 0.0f, 0.3f});
    return finishedJingle(a, 0.05, 0.12);
}

Audio upgradeClip() {
    constexpr double kSweep = 0.55;
    const std::size_t n = samplesFor(kSweep + 0.06);
    Signal out(n);
    Oscillator lead(Wave::Square, 0.0, 0.3);
    Oscillator fifth(Wave::Saw);
    StateVariableFilter filter;
    const Envelope level{{0.0, 0.0}, {0.02, 1.0}, {kSweep, 1.0}, {kSweep + 0.06, 0.0}};
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        // Three octaves up, C3 to C6, with the fast warble of an old-school power-up.
        const double rise = std::pow(8.0, std::min(t / kSweep, 1.0));
        const double warble = 1.0 + 0.05 * std::sin(kTwoPi * 15.0 * t);
        const double hz = 130.8 * rise * warble;
        filter.set(hz * 3.5, 1.8);
        const float raw = 0.7f * lead.next(hz) + 0.3f * fifth.next(hz * 1.5);
        out[i] = filter.lowpass(raw) * static_cast<float>(level.at(t));
    }
    Rng rng(0x0960);
    mixInto(out, sweptNoise(kSweep + 0.08, rng, Envelope{{0.0, 1500.0}, {kSweep, 9000.0}}, 1.0,
                            Envelope{{0.0, 0.0}, {kSweep * 0.9, 0.25, 2.0}, {kSweep + 0.08, 0.0}}));
    // Arriving at the top: a bright C major ping.
    Signal ping = glassChime(NoteToPlay{1046.5, 0.4, 1.0f, 1});
    mixInto(ping, glassChime(NoteToPlay{1568.0, 0.35, 0.7f, 2}));
    mixInto(ping, glassChime(NoteToPlay{2093.0, 0.3, 0.6f, 3}));
    mixAt(out, ping, kSweep - 0.01, 0.8f);
    out = withEcho(out, 0.09, 0.3, 0.25f, 0.0);
    resize(out, 1.15);
    return monoAudio(finishOneShot(out, -1.0, 0.002, 0.15));
}

Audio unlockClip() {
    constexpr double kLength = 1.6;
    Rng rng(0x0A1C);
    Signal out;
    // A soft major-seventh swell underneath.
    for (const char* name : {"C5", "E5", "G5", "B5"}) {
        mixInto(out, warmPad(NoteToPlay{midiToHz(noteNumber(name)), 0.7, 0.25f, 1}));
    }
    // Sparkles climbing a pentatonic scale, slightly loose in time like scattered glitter.
    const std::array<int, 5> pentatonic = {0, 2, 4, 7, 9};
    for (int step = 0; step < 14; ++step) {
        const int midi = 84 + 12 * (step / 5) + pentatonic[static_cast<std::size_t>(step % 5)];
        const double when = 0.04 * step + rng.uniform(0.0, 0.015);
        const float velocity = static_cast<float>(rng.uniform(0.5, 0.9));
        mixAt(out, glassChime(NoteToPlay{midiToHz(midi), 0.25, velocity, 1}), when, 0.5f);
    }
    // The reveal: a bell and a high chime together, with a shimmer of glittery noise.
    mixAt(out, fmBell(NoteToPlay{1046.5, 0.6, 0.5f, 1}), 0.6);
    mixAt(out, glassChime(NoteToPlay{3136.0, 0.5, 0.6f, 2}), 0.6);
    Signal shimmer = highpassed(whiteNoise(samplesFor(0.8), rng), 7000.0);
    for (std::size_t i = 0; i < shimmer.size(); ++i) {
        const double t = secondsAt(i);
        shimmer[i] *=
            static_cast<float>(strike(t, 0.05, 0.2) * (0.6 + 0.4 * std::sin(kTwoPi * 23.0 * t)));
    }
    mixAt(out, shimmer, 0.58, 0.15f);
    out = withReverb(out, ReverbSettings{0.88, 0.25, 0.0}, 0.5f, 0.0);
    resize(out, kLength);
    return monoAudio(finishOneShot(out, -1.0, 0.002, 0.3));
}

namespace {

// One click of the wheel's flapper against a peg: plastic snap with a short bright ring.
Signal ratchetTick(Rng& rng) {
    Signal tick = noiseHit(0.03, rng, 2500.0, 9000.0, 0.0015);
    mixInto(tick, ringingSine(0.03, 2650.0 * rng.uniform(0.97, 1.03), 0.004), 0, 0.5f);
    mixInto(tick, ringingSine(0.03, 900.0, 0.008), 0, 0.35f);
    fadeOut(tick, 0.005);
    return tick;
}

}  // namespace

Audio spinClip() {
    constexpr double kStopSeconds = 1.9;  // the wheel would stand still here
    constexpr double kStartTicksPerSecond = 38.0;
    constexpr double kLength = 2.1;
    Rng rng(0x5914);
    Signal out;
    // Friction slows the wheel evenly, so the pegs passed by time t are w0 t (1 - t / 2T);
    // each whole peg is a tick and the gaps stretch out towards the stop.
    const double totalPegs = kStartTicksPerSecond * kStopSeconds / 2.0;
    for (int peg = 0; peg < static_cast<int>(totalPegs); ++peg) {
        const double remaining = totalPegs - peg;
        const double when =
            kStopSeconds - std::sqrt(2.0 * kStopSeconds * remaining / kStartTicksPerSecond);
        mixAt(out, ratchetTick(rng), when, static_cast<float>(rng.uniform(0.8, 1.0)));
    }
    // The wheel's own whirr, fading as it slows.
    const Envelope whirr{{0.0, 0.12}, {kStopSeconds, 0.0, 0.8}};
    mixInto(out, sweptNoise(kStopSeconds, rng, Envelope{{0.0, 420.0}, {kStopSeconds, 200.0}}, 0.8,
                            whirr));
    resize(out, kLength);
    return monoAudio(finishOneShot(out, -1.0, 0.001, 0.05));
}

Audio coinClip() {
    constexpr double kLength = 0.55;
    constexpr double kJump = 0.07;  // B5 short, then E6 ringing: the classic coin
    const std::size_t n = samplesFor(kLength);
    Signal out(n);
    Oscillator pulse(Wave::Square);
    Oscillator shine(Wave::Sine);
    OnePoleLowpass soften(6000.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        const double hz = t < kJump ? 987.77 : 1318.51;
        const double level = t < kJump ? 1.0 : std::exp(-(t - kJump) / 0.13);
        const float raw = 0.75f * pulse.next(hz) + 0.25f * shine.next(hz * 2.0);
        out[i] = soften.process(raw) * static_cast<float>(level);
    }
    return monoAudio(finishOneShot(out, -1.5, 0.001, 0.05));
}

Audio starClip() {
    Rng rng(0x57A4);
    // A little pop as the star appears...
    Signal out;
    Signal pop(samplesFor(0.03));
    Phasor popPhase;
    for (std::size_t i = 0; i < pop.size(); ++i) {
        const double t = secondsAt(i);
        pop[i] = sineAt(popPhase.tick(600.0 + 20000.0 * t)) *
                 static_cast<float>(strike(t, 0.001, 0.008));
    }
    mixInto(out, pop, 0, 0.5f);
    // ...then a quick upward twinkle of E major notes, with glitter.
    const std::array<double, 4> twinkle = {1318.5, 1661.2, 1975.5, 2637.0};
    for (std::size_t i = 0; i < twinkle.size(); ++i) {
        mixAt(out, glassChime(NoteToPlay{twinkle[i], 0.22, 1.0f, 1}), 0.02 + 0.05 * i, 0.7f);
    }
    scatterGrains(out, rng, GrainCloud{25, 0.03, 0.4, 1.3, 0.001, 0.004, 6000.0, 14000.0, 0.12f});
    out = withEcho(out, 0.09, 0.3, 0.3f, 0.0);
    resize(out, 0.8);
    return monoAudio(finishOneShot(out, -1.0, 0.001, 0.15));
}

namespace {

// Sleigh-bell shake: a handful of tiny metal bells, each a high ring with a noisy rattle.
Signal jingleShake(Rng& rng) {
    Signal out;
    for (int bell = 0; bell < 5; ++bell) {
        const double when = rng.uniform(0.0, 0.025);
        mixAt(out, metalClank(0.12, rng.uniform(2600.0, 4200.0), 0.03), when, 0.25f);
        mixAt(out, noiseHit(0.05, rng, 5000.0, 14000.0, 0.01), when, 0.2f);
    }
    return out;
}

}  // namespace

Audio claimGiftClip() {
    Rng rng(0x61F7);
    Signal out;
    // Wrapping paper tearing: dense crinkles inside a brighter rip.
    scatterGrains(out, rng, GrainCloud{70, 0.0, 0.22, 1.0, 0.001, 0.006, 1500.0, 9000.0, 0.45f});
    mixInto(out, sweptNoise(0.25, rng, Envelope{{0.0, 2000.0}, {0.25, 4500.0}}, 1.2,
                            Envelope{{0.0, 0.0}, {0.05, 0.4}, {0.25, 0.0}}));
    // The lid pops off.
    mixAt(out, thump(0.08, 900.0, 380.0, 0.01, 0.02), 0.22, 0.5f);
    // A cheerful run up and a ringing chord, with sleigh bells on the eighths.
    const std::array<double, 4> run = {1046.5, 1318.5, 1568.0, 2093.0};
    for (std::size_t i = 0; i < run.size(); ++i) {
        mixAt(out, fmBell(NoteToPlay{run[i], 0.3, 0.6f, 1}), 0.28 + 0.08 * i);
        mixAt(out, glassChime(NoteToPlay{run[i], 0.3, 0.6f, 1}), 0.28 + 0.08 * i);
    }
    for (double hz : {1046.5, 1318.5, 1568.0}) {
        mixAt(out, glassChime(NoteToPlay{hz, 0.5, 0.5f, 1}), 0.6);
    }
    for (int shake = 0; shake < 6; ++shake)
        mixAt(out, jingleShake(rng), 0.28 + 0.16 * shake, 0.6f);
    out = withReverb(out, ReverbSettings{0.82, 0.3, 0.0}, 0.3f, 0.0);
    resize(out, 1.35);
    return monoAudio(finishOneShot(out, -1.0, 0.002, 0.25));
}

}  // namespace flipline::sfx
