#pragma once
// One injectable source of randomness for the whole game, so tests can fix it.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual uint64_t NextU64() = 0;
};

// xoshiro256** seeded through splitmix64: fast, good quality, reproducible from one seed.
class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed);
    uint64_t NextU64() override;

  private:
    uint64_t s_[4];
};

class Random {
  public:
    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1].
    static float value();
    static uint64_t NextU64();
    static void InitState(uint64_t seed);
    static void SetSource(std::unique_ptr<RandomSource> source);
};

// 128-bit random identifier (version 4 layout).
struct Guid {
    uint64_t hi = 0, lo = 0;
    static Guid NewGuid();
    std::string ToString() const;
    auto operator<=>(const Guid&) const = default;
};

}  // namespace engine
