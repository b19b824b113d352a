#pragma once

#include "synth/audio.hpp"
#include "synth/envelopes.hpp"
#include "synth/noise.hpp"

namespace flipline::sfx {

// Building blocks the effect clips share. Times are seconds, pitches Hz.

// A struck membrane or body: a sine whose pitch falls from startHz to endHz.
Signal thump(double seconds, double startHz, double endHz, double pitchTau, double ampTau);

// A sine that rings down from full level.
Signal ringingSine(double seconds, double hz, double tau);

// A burst of noise limited to a band, falling away with time constant tau.
Signal noiseHit(double seconds, Rng& rng, double lowHz, double highHz, double tau);

// Struck sheet metal: inharmonic partials that die at different rates.
Signal metalClank(double seconds, double baseHz, double ring);

// Noise through a band-pass whose centre and level both follow envelopes: wind, whooshes.
Signal sweptNoise(double seconds, Rng& rng, const Envelope& centreHz, double q,
                  const Envelope& level);

// Short noisy grains scattered in time, thinning out: debris, crackle, paper.
struct GrainCloud {
    int count = 40;
    double startSeconds = 0.0;
    double spreadSeconds = 0.5;
    double bunching = 2.0;  // > 1 puts more grains early
    double minLength = 0.002;
    double maxLength = 0.01;
    double lowHz = 1500.0;
    double highHz = 8000.0;
    float gain = 0.3f;
};
void scatterGrains(Signal& into, Rng& rng, const GrainCloud& cloud);

}  // namespace flipline::sfx
