/*
 * Renders one note or drum hit per call into a new Signal. Most tonal voices start from
 * gatedEnvelope, whose buffer already holds the level curve, and multiply their oscillators into
 * it, so held time plus release fixes the length. The bell, chime and plucked string work out
 * their own lengths from note.seconds, while the drums ignore it and use fixed ones. Velocity
 * scales the level, and noise comes from an Rng seeded with note.seed.
 */
#include "synth/instruments.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "synth/effects.hpp"
#include "synth/envelopes.hpp"
#include "synth/filters.hpp"
#include "synth/mix.hpp"
#include "synth/noise.hpp"
#include "synth/oscillators.hpp"

namespace flipline::sfx {
namespace {

// 1200 cents make an octave, so 100 cents give a ratio of about 1.059.
double centsToRatio(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

// Singers and players add vibrato only once a note has settled.
double delayedVibrato(double t, double rateHz, double depthCents, double delaySeconds) {
    // Depth grows from nothing to full over 0.2 s once the delay has passed: a delay of 0.18
    // reaches full vibrato at 0.38 s.
    const double fadeIn = std::clamp((t - delaySeconds) / 0.2, 0.0, 1.0);
    return centsToRatio(depthCents * fadeIn * std::sin(kTwoPi * rateHz * t));
}

// Gated amplitude shape times velocity: the backbone of every tonal voice.
Signal gatedEnvelope(const NoteToPlay& note, const Adsr& adsr) {
    // The buffer spans note.seconds plus the release, and callers loop over its size instead of
    // computing a length.
    Signal env = adsr.render(note.seconds);
    scale(env, note.velocity);
    return env;
}

// A cluster of detuned square waves: the metallic body of hats and cymbals.
Signal metalCluster(std::size_t n, double baseHz) {
    // The sum below is divided by 6 to match this count, so adding or removing a ratio means
    // changing the divisor too.
    static constexpr std::array<double, 6> kRatios = {1.0, 1.52, 2.02, 2.23, 3.21, 4.53};
    Signal out(n, 0.0f);
    for (double ratio : kRatios) {
        Oscillator osc(Wave::Square, ratio * 0.13);
        for (std::size_t i = 0; i < n; ++i)
            out[i] += osc.next(baseHz * ratio) / 6.0f;
    }
    return out;
}

// Shared by the hats and the crash. The seconds argument sets the buffer length and tau the decay,
// so a caller that raises tau should lengthen the buffer to match or the ring is cut short.
Signal cymbal(const NoteToPlay& note, double tau, double seconds, double brightnessHz) {
    const std::size_t n = samplesFor(seconds);
    Rng rng(note.seed);
    Signal metal = metalCluster(n, 263.0);
    Signal hiss = whiteNoise(n, rng);
    Signal out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = 0.6f * metal[i] + 0.5f * hiss[i];
    // The filter runs before the envelope, so its own start-up response is shaped by the strike as
    // well.
    out = highpassed(std::move(out), brightnessHz, 0.8);
    Signal env = strikeEnvelope(n, 0.0008, tau);
    multiply(out, env);
    scale(out, note.velocity);
    return out;
}

}  // namespace

Signal electricPiano(const NoteToPlay& note) {
    Signal out = gatedEnvelope(note, Adsr{0.002, 1.6, 0.3, 0.35});
    // A 1:1 FM pair gives the warm growl, a sine under it keeps the fundamental on top (at
    // high index a 1:1 pair cancels its own fundamental), and a 7:1 pair adds the tine's ping.
    FmOperatorPair body(1.0);
    FmOperatorPair tine(7.0);
    Oscillator fundamental(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        // Velocity drives the FM index as well as the level, so harder notes are brighter: at
        // velocity 1 the index falls from 1.15 towards 0.15, at 0.5 from 0.65.
        const double warmth = 0.15 + 1.0 * note.velocity * std::exp(-t / 0.3);
        // Two decays act on the ping: its index falls within about 40 ms and its level within 120
        // ms, leaving the body and sine to carry the note.
        const float bark = tine.next(note.hz, 1.2 * std::exp(-t / 0.04)) *
                           static_cast<float>(0.25 * std::exp(-t / 0.12));
        // The whole right-hand sum, bark included, is multiplied by the envelope already in out.
        out[i] *= 0.45f * body.next(note.hz, warmth) + 0.45f * fundamental.next(note.hz) + bark;
    }
    return out;
}

Signal fmBell(const NoteToPlay& note) {
    // The floor lets very short notes still ring. The buffer holds four time constants, so the
    // strike is down to about 2% before the final fade.
    const double ring = std::max(note.seconds, 0.2);
    const std::size_t n = samplesFor(ring * 4.0);
    Signal out(n);
    constexpr double kRatio = 3.0;  // harmonic sidebands, so bells can play tunes in key
    FmOperatorPair bell(kRatio);
    // FM sidebands reach about (index + 1) modulator steps out; on high notes cap the index so
    // they stay well under Nyquist instead of folding back as off-key whistles.
    const double indexCap = std::max(0.0, (16000.0 / note.hz - 1.0) / kRatio - 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        // The cap only bites on high notes. At 880 Hz it is about 4.7, above the starting index of
        // 1.9; at 2000 Hz it is about 1.33; from 4000 Hz up it is 0, which leaves a plain sine.
        const double index = std::min(indexCap, 0.3 + 1.6 * std::exp(-t / (ring * 0.3)));
        out[i] = bell.next(note.hz, index) * static_cast<float>(strike(t, 0.001, ring));
    }
    scale(out, note.velocity);
    fadeOut(out, 0.02);
    return out;
}

Signal glassChime(const NoteToPlay& note) {
    const double ring = std::max(note.seconds, 0.1);
    // Higher partials are both quieter and shorter, so the tone gets purer as it rings. The last
    // two ratios are not whole numbers and fade quickest.
    const std::array<Partial, 5> partials = {{{1.0, 1.0f, ring},
                                              {2.0, 0.45f, ring * 0.6},
                                              {3.0, 0.22f, ring * 0.35},
                                              {4.2, 0.12f, ring * 0.2},
                                              {5.43, 0.07f, ring * 0.12}}};
    Signal out = additive(ring * 4.5, note.hz, partials);
    fadeIn(out, 0.0015);
    scale(out, note.velocity * 0.6f);
    fadeOut(out, 0.02);
    return out;
}

Signal softSquareLead(const NoteToPlay& note) {
    Signal out = gatedEnvelope(note, Adsr{0.008, 0.12, 0.75, 0.09});
    Oscillator square(Wave::Square);
    Oscillator triangle(Wave::Triangle);
    OnePoleLowpass tone(2600.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Both oscillators take the same hz, so vibrato moves them together and the blend does not
        // beat.
        const double hz = note.hz * delayedVibrato(secondsAt(i), 5.5, 12.0, 0.18);
        const float raw = 0.45f * square.next(hz) + 0.55f * triangle.next(hz);
        out[i] *= tone.process(raw);
    }
    return out;
}

Signal sawLead(const NoteToPlay& note) {
    Signal out = gatedEnvelope(note, Adsr{0.004, 0.18, 0.7, 0.12});
    Oscillator sawA(Wave::Saw, 0.0);
    Oscillator sawB(Wave::Saw, 0.37);
    StateVariableFilter filter;
    // One saw goes up by this ratio and the other down, 16 cents apart in all. At 440 Hz that is
    // about 442 against 438, a beat of roughly 4 Hz.
    const double detune = centsToRatio(8.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        const double hz = note.hz * delayedVibrato(t, 6.0, 15.0, 0.2);
        // The cutoff falls from 5200 towards 1400 Hz, so the attack is bright. The sweep restarts
        // with each note because the filter and t are local to the call.
        filter.set(1400.0 + 3800.0 * std::exp(-t / 0.2), 1.3);
        const float raw = 0.5f * (sawA.next(hz * detune) + sawB.next(hz / detune));
        out[i] *= filter.lowpass(raw);
    }
    return out;
}

Signal brass(const NoteToPlay& note) {
    Signal out = gatedEnvelope(note, Adsr{0.025, 0.2, 0.8, 0.16});
    Oscillator saw(Wave::Saw);
    Oscillator sub(Wave::Square, 0.0, 0.35);
    StateVariableFilter filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        // Brass players scoop up into the note and the tone opens as they push air.
        const double scoop = centsToRatio(-60.0 * std::exp(-t / 0.025));
        const double opening = 1.0 - std::exp(-t / 0.04);
        // The cutoff starts at 500 Hz, rises as opening nears 1, then eases back as the second
        // exponential fades, settling near 2970 Hz.
        filter.set(500.0 + 3800.0 * opening * (0.65 + 0.35 * std::exp(-t / 0.3)), 1.1);
        const double hz = note.hz * scoop * delayedVibrato(t, 5.0, 10.0, 0.25);
        out[i] *= filter.lowpass(0.8f * saw.next(hz) + 0.25f * sub.next(hz));
    }
    return out;
}

Signal roundBass(const NoteToPlay& note) {
    Signal out = gatedEnvelope(note, Adsr{0.004, 0.45, 0.55, 0.08});
    Oscillator sine(Wave::Sine);
    Oscillator saw(Wave::Saw);
    OnePoleLowpass tone(700.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        // Only the saw is filtered and faded, its gain falling from 0.6 to 0.2, while the sine
        // holds the low end steady.
        const float growl =
            tone.process(saw.next(note.hz)) * static_cast<float>(0.2 + 0.4 * std::exp(-t / 0.06));
        out[i] *= 0.85f * sine.next(note.hz) + growl;
    }
    return out;
}

Signal drivingBass(const NoteToPlay& note) {
    Signal out = gatedEnvelope(note, Adsr{0.002, 0.14, 0.7, 0.04});
    Oscillator saw(Wave::Saw);
    Oscillator square(Wave::Square, 0.25);
    StateVariableFilter filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        filter.set(220.0 + 1700.0 * std::exp(-t / 0.07), 1.8);
        const float raw = 0.6f * saw.next(note.hz) + 0.4f * square.next(note.hz);
        // Clipping comes before the envelope is applied, so the amount of distortion does not
        // change as the note fades or with velocity.
        out[i] *= softClip(filter.lowpass(raw), 1.6f);
    }
    return out;
}

Signal warmPad(const NoteToPlay& note) {
    // With a 0.35 s attack, shorter notes never reach full level: one held for 0.175 s peaks at
    // half and releases from there.
    Signal out = gatedEnvelope(note, Adsr{0.35, 0.6, 0.8, 0.7});
    std::array<Oscillator, 3> saws = {Oscillator(Wave::Saw, 0.0), Oscillator(Wave::Saw, 0.31),
                                      Oscillator(Wave::Saw, 0.67)};
    // The outer saws are 11 cents down and 9 up. The uneven spacing gives beats at different rates
    // instead of one regular pulse.
    const std::array<double, 3> detunes = {centsToRatio(-11.0), 1.0, centsToRatio(9.0)};
    Oscillator sine(Wave::Sine);
    StateVariableFilter filter(1300.0, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float raw = 0.5f * sine.next(note.hz);
        for (std::size_t v = 0; v < saws.size(); ++v)
            raw += 0.25f * saws[v].next(note.hz * detunes[v]);
        out[i] *= filter.lowpass(raw);
    }
    return out;
}

Signal crunchGuitar(const NoteToPlay& note) {
    Signal out = gatedEnvelope(note, Adsr{0.003, 0.12, 0.55, 0.06});
    Oscillator sawA(Wave::Saw, 0.0);
    Oscillator sawB(Wave::Saw, 0.5);
    StateVariableFilter cabinet(2600.0, 0.9);
    OnePoleHighpass rumbleCut(110.0);
    const double detune = centsToRatio(6.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float raw = 0.5f * (sawA.next(note.hz * detune) + sawB.next(note.hz / detune));
        // Drive 4 on a boosted input flattens the peaks hard. The filters come afterwards so that
        // they also tame the harmonics the clipping adds.
        const float driven = softClip(raw * 1.2f, 4.0f);
        out[i] *= rumbleCut.process(cabinet.lowpass(driven));
    }
    return out;
}

Signal pluckedString(const NoteToPlay& note) {
    // Karplus-Strong: a burst of noise fed back through a delay one period long. The two-tap
    // average in the loop is the string losing its highs first; it adds half a sample of delay.
    const double period = kSampleRate / note.hz;
    // At 440 Hz the period is about 100.23 samples, so delay is 99.73, whole is 99 and fraction
    // 0.73. The loop averages taps at 99.73 and 100.73, whose mean is the period again. Dropping
    // the half sample would tune notes flat.
    const double delay = period - 0.5;
    const auto whole = static_cast<std::size_t>(delay);
    const double fraction = delay - static_cast<double>(whole);
    // The farthest read goes back whole + 2 samples, so the loop can start here with its first
    // read landing on index 0.
    const std::size_t burst = whole + 2;
    const double held = std::max(note.seconds, 0.1);
    const std::size_t n = samplesFor(held + 0.6);

    // Keeps room for the whole burst even if a very low note has a period longer than the rendered
    // time.
    Signal out(std::max(n, burst + 1));
    Rng rng(note.seed);
    // Low strings are plucked softer: without this a low note's first seconds are all treble.
    OnePoleLowpass pickTone(std::min(3500.0, note.hz * 8.0));
    for (std::size_t i = 0; i < burst; ++i)
        out[i] = pickTone.process(rng.bipolar());
    // Linear interpolation between two neighbouring samples gives the fractional delay that tuning
    // needs; it requires i to be at least back + 1.
    auto delayed = [&](std::size_t i, std::size_t back) {
        const float a = out[i - back];
        const float b = out[i - back - 1];
        return a + (b - a) * static_cast<float>(fraction);
    };
    // Loss per trip round the loop, so decay depends on pitch: at 440 Hz one second is 440 trips
    // and leaves about 17% from this factor alone. It must stay below 1 or the string would not
    // die away.
    const float damping = 0.996f;
    for (std::size_t i = burst; i < out.size(); ++i) {
        out[i] = damping * 0.5f * (delayed(i, whole) + delayed(i, whole + 1));
    }
    // Damps the string after release in a separate pass. Doing it inside the loop above would feed
    // the reduced samples back and compound the damping. The extra 0.6 s is 7.5 time constants,
    // enough to fall below 0.1%.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        if (t > held) out[i] *= static_cast<float>(std::exp(-(t - held) / 0.08));
    }
    fadeIn(out, 0.001);
    scale(out, note.velocity);
    return out;
}

Signal kickDrum(const NoteToPlay& note) {
    const std::size_t n = samplesFor(0.45);
    Signal out(n);
    Rng rng(note.seed);
    Phasor phase;
    OnePoleHighpass clickTone(1500.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        // The skin's pitch falls fast after the beater hits: that fall is the "punch".
        const double hz = 48.0 + 115.0 * std::exp(-t / 0.03);
        // The phase is accumulated because the pitch falls from 163 towards 48 Hz during the hit.
        const float body = sineAt(phase.tick(hz)) * static_cast<float>(strike(t, 0.0008, 0.17));
        const float click =
            clickTone.process(rng.bipolar()) * static_cast<float>(strike(t, 0.0004, 0.0025));
        // Body and click are clipped together before velocity is applied, so soft hits keep the
        // same tone as loud ones.
        out[i] = softClip(body + 0.35f * click, 1.5f);
    }
    scale(out, note.velocity);
    fadeOut(out, 0.02);
    return out;
}

Signal snareDrum(const NoteToPlay& note) {
    const std::size_t n = samplesFor(0.4);
    Rng rng(note.seed);
    Signal wires = bandpassed(whiteNoise(n, rng), 5000.0, 0.5);
    Signal out(n);
    Phasor low;
    Phasor high;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        // Both shell tones start 25% sharp and drop together, keeping their interval: the low one
        // goes from about 231 to 185 Hz.
        const double bend = 1.0 + 0.25 * std::exp(-t / 0.012);
        const float shell =
            0.6f * sineAt(low.tick(185.0 * bend)) * static_cast<float>(std::exp(-t / 0.05)) +
            0.35f * sineAt(high.tick(332.0 * bend)) * static_cast<float>(std::exp(-t / 0.03));
        out[i] = shell + 1.1f * wires[i] * static_cast<float>(strike(t, 0.0006, 0.11));
    }
    scale(out, note.velocity);
    fadeIn(out, 0.0005);
    fadeOut(out, 0.03);
    return out;
}

Signal handClap(const NoteToPlay& note) {
    const std::size_t n = samplesFor(0.35);
    Rng rng(note.seed);
    Signal out = bandpassed(whiteNoise(n, rng), 1200.0, 1.1);
    // Several hands never meet at once: three quick slaps, then the room.
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        double env = 0.0;
        // strike returns zero for negative times, so each slap stays silent until its own start.
        // The tails overlap and add up.
        for (double slap : {0.0, 0.009, 0.019})
            env += strike(t - slap, 0.0005, 0.0035);
        // The longer tail begins 7 ms after the last slap, with a softer 2 ms attack so that it
        // does not read as a fourth one.
        env += 0.7 * strike(t - 0.026, 0.002, 0.075);
        out[i] *= static_cast<float>(env) * 1.6f;
    }
    scale(out, note.velocity);
    fadeOut(out, 0.03);
    return out;
}

Signal rimClick(const NoteToPlay& note) {
    const std::size_t n = samplesFor(0.09);
    Rng rng(note.seed);
    Signal noise = bandpassed(whiteNoise(n, rng), 2200.0, 1.5);
    Signal out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        const float wood = 0.6f * static_cast<float>(std::sin(kTwoPi * 1700.0 * t) +
                                                     0.6 * std::sin(kTwoPi * 820.0 * t));
        // A time constant of 1e9 makes strike a bare 0.3 ms ramp that then holds at 1; the two
        // exponentials do the decaying.
        out[i] = (wood * static_cast<float>(std::exp(-t / 0.009)) +
                  noise[i] * static_cast<float>(std::exp(-t / 0.004))) *
                 static_cast<float>(strike(t, 0.0003, 1e9));
    }
    scale(out, note.velocity * 0.8f);
    fadeOut(out, 0.01);
    return out;
}

Signal closedHat(const NoteToPlay& note) {
    // The buffer is five time constants long, so the hat is below 1% by the end.
    Signal out = cymbal(note, 0.028, 0.14, 7000.0);
    fadeOut(out, 0.02);
    return out;
}

Signal openHat(const NoteToPlay& note) {
    // Four time constants leave about 2% at the end, which the longer fade covers.
    Signal out = cymbal(note, 0.2, 0.8, 6500.0);
    fadeOut(out, 0.1);
    return out;
}

Signal crashCymbal(const NoteToPlay& note) {
    // At about 3.5 time constants some 3% of the level remains, so this one needs the longest fade
    // of the three.
    Signal out = cymbal(note, 0.75, 2.6, 4200.0);
    fadeOut(out, 0.4);
    return out;
}

Signal shaker(const NoteToPlay& note) {
    const std::size_t n = samplesFor(0.1);
    Rng rng(note.seed);
    Signal out = highpassed(whiteNoise(n, rng), 5500.0);
    for (std::size_t i = 0; i < n; ++i) {
        // The 8 ms attack is far slower than the drums' strikes, so the noise swells in instead of
        // snapping.
        out[i] *= static_cast<float>(strike(secondsAt(i), 0.008, 0.022));
    }
    scale(out, note.velocity * 0.7f);
    fadeOut(out, 0.02);
    return out;
}

}  // namespace flipline::sfx
