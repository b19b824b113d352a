#pragma once

#include <cstdint>

#include "synth/audio.hpp"

namespace flipline::sfx {

// Small seeded generator (splitmix64). Our own, so every platform draws the same numbers and
// every build writes the same files; std distributions differ between library versions.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t nextBits();
    double uniform();                         // [0, 1)
    double uniform(double low, double high);  // [low, high)
    float bipolar();                          // [-1, 1)
    int below(int count);                     // [0, count)
    bool chance(double probability);

  private:
    std::uint64_t state_;
};

Signal whiteNoise(std::size_t samples, Rng& rng);

// Noise tilted towards the lows (-6 dB/octave): rumble, wind, distant thunder.
Signal brownNoise(std::size_t samples, Rng& rng);

}  // namespace flipline::sfx
