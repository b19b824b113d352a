/*
 * Builds short sounds in memory for clips to layer. Most functions here size a buffer with
 * samplesFor, fill it from a sine, partials or noise shaped by a decay, and finish with a 10 ms
 * fade. scatterGrains works differently: it renders many noiseHit grains and mixes them into a
 * signal the caller owns. Functions that take an Rng advance the caller's generator, so the order
 * of calls affects what later ones draw.
 */
#include "clips/sound_pieces.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "synth/filters.hpp"
#include "synth/mix.hpp"
#include "synth/oscillators.hpp"

namespace flipline::sfx {

Signal thump(double seconds, double startHz, double endHz, double pitchTau, double ampTau) {
    const std::size_t n = samplesFor(seconds);
    Signal out(n);
    Phasor phase;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        // The gap to endHz shrinks to about 37% after each pitchTau: from 150 to 50 Hz, the pitch
        // is near 87 Hz after one. The phase is accumulated in the Phasor because sin(2*pi*hz*t)
        // with a moving hz would bend the pitch wrongly.
        const double hz = endHz + (startHz - endHz) * std::exp(-t / pitchTau);
        out[i] = sineAt(phase.tick(hz)) * static_cast<float>(strike(t, 0.0008, ampTau));
    }
    fadeOut(out, 0.01);
    return out;
}

Signal ringingSine(double seconds, double hz, double tau) {
    const std::size_t n = samplesFor(seconds);
    Signal out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        // The pitch is fixed, so the phase can come straight from t. The sine starts at zero,
        // which is why no attack ramp is needed.
        out[i] = static_cast<float>(std::sin(kTwoPi * hz * t) * std::exp(-t / tau));
    }
    fadeOut(out, 0.01);
    return out;
}

Signal noiseHit(double seconds, Rng& rng, double lowHz, double highHz, double tau) {
    const std::size_t n = samplesFor(seconds);
    // The two filters in series leave the band between lowHz and highHz, so lowHz has to be the
    // smaller.
    Signal out = lowpassed(highpassed(whiteNoise(n, rng), lowHz), highHz);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] *= static_cast<float>(strike(secondsAt(i), 0.0005, tau));
    }
    fadeOut(out, 0.01);
    return out;
}

Signal metalClank(double seconds, double baseHz, double ring) {
    // The decay times scale with ring, and higher partials die sooner: with ring at 0.5 the top
    // one gets 0.1.
    const std::array<Partial, 6> partials = {{{1.0, 1.0f, ring},
                                              {1.47, 0.8f, ring * 0.8},
                                              {2.09, 0.6f, ring * 0.55},
                                              {2.56, 0.5f, ring * 0.45},
                                              {3.14, 0.35f, ring * 0.3},
                                              {4.07, 0.25f, ring * 0.2}}};
    Signal out = additive(seconds, baseHz, partials);
    fadeIn(out, 0.0008);
    fadeOut(out, 0.01);
    return out;
}

Signal sweptNoise(double seconds, Rng& rng, const Envelope& centreHz, double q,
                  const Envelope& level) {
    const std::size_t n = samplesFor(seconds);
    Signal out = whiteNoise(n, rng);
    StateVariableFilter filter;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = secondsAt(i);
        filter.set(centreHz.at(t), q);
        // The band-pass peaks at q, so dividing by q keeps the centre at the envelope's level
        // whatever the resonance. This holds for q of 0.05 and up, the floor that set() applies.
        out[i] = filter.bandpass(out[i]) * static_cast<float>(level.at(t) / q);
    }
    fadeOut(out, 0.01);
    return out;
}

void scatterGrains(Signal& into, Rng& rng, const GrainCloud& cloud) {
    for (int g = 0; g < cloud.count; ++g) {
        // Raising the draw to a power above 1 pushes it towards zero: with bunching at 2, a draw
        // of 0.5 becomes 0.25, a quarter of the way into the spread.
        const double when =
            cloud.startSeconds + cloud.spreadSeconds * std::pow(rng.uniform(), cloud.bunching);
        const double length = rng.uniform(cloud.minLength, cloud.maxLength);
        // Drawing the lower edge from the bottom half of the band keeps it clear of highHz; the
        // defaults give 1500 to 4750 Hz.
        const double low = rng.uniform(cloud.lowHz, 0.5 * (cloud.lowHz + cloud.highHz));
        Signal grain = noiseHit(length, rng, low, cloud.highHz, length * 0.3);
        fadeOut(grain, length * 0.3);
        // Later grains are quieter: the pieces have less energy as they settle.
        const double progress = (when - cloud.startSeconds) / std::max(cloud.spreadSeconds, 1e-6);
        const double loudness = cloud.gain * rng.uniform(0.4, 1.0) * (1.0 - 0.8 * progress);
        mixAt(into, grain, when, static_cast<float>(loudness));
    }
}

}  // namespace flipline::sfx
