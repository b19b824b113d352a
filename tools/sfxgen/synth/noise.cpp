/*
 * Turns a 64-bit seed into a repeatable stream of numbers and fills noise buffers from it; the
 * draws all go through nextBits, so one extra draw shifts whatever follows.
 */
#include "synth/noise.hpp"

namespace flipline::sfx {

std::uint64_t Rng::nextBits() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    // Dropping 11 bits leaves 53, the precision of a double, so the largest result is 1 - 2^-53
    // and never 1.
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

double Rng::uniform(double low, double high) {
    return low + (high - low) * uniform();
}

float Rng::bipolar() {
    return static_cast<float>(uniform(-1.0, 1.0));
}

int Rng::below(int count) {
    // A count of 0 or less returns 0 without advancing the generator.
    return count <= 0 ? 0 : static_cast<int>(uniform() * count);
}

bool Rng::chance(double probability) {
    return uniform() < probability;
}

Signal whiteNoise(std::size_t samples, Rng& rng) {
    Signal out(samples);
    for (float& s : out)
        s = rng.bipolar();
    return out;
}

Signal brownNoise(std::size_t samples, Rng& rng) {
    Signal out(samples);
    double level = 0.0;
    for (float& s : out) {
        // Leaky integration keeps the walk from drifting off.
        level = 0.995 * level + 0.1 * rng.bipolar();
        s = static_cast<float>(level);
    }
    return out;
}

}  // namespace flipline::sfx
