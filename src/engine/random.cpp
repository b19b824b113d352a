/*
 * Supplies the game's random numbers and identifiers. The static calls draw from the one source
 * held by the current Runtime, so replacing or reseeding it affects them all, new Guids included.
 * A given seed and order of calls gives the same results again.
 */
#include "engine/random.h"

#include <cstdio>

#include "engine/runtime.h"

namespace engine {

namespace {
// Advances x in place, so repeated calls on one seed give different words.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    // k must be 1 to 63; with 0 the right shift would be by 64, which is undefined.
    return (x << k) | (x >> (64 - k));
}
}  // namespace

SeededRandom::SeededRandom(uint64_t seed) {
    for (auto& s : s_)
        s = SplitMix(seed);
}

uint64_t SeededRandom::NextU64() {
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before the xors below change s_[1]; their order is part of the generator.
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

uint64_t Random::NextU64() {
    return Runtime::Current().random().NextU64();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span of two ints can exceed an int. Range(3, 7) has span 4,
    // remainders 0 to 3 and results 3 to 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextU64() % span));
}

float Random::value() {
    // The top 24 bits, as many as a float holds exactly. Dividing by the largest such value makes
    // 1 reachable.
    return static_cast<float>((NextU64() >> 40) / double((1ull << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

void Random::InitState(uint64_t seed) {
    SetSource(std::make_unique<SeededRandom>(seed));
}

void Random::SetSource(std::unique_ptr<RandomSource> source) {
    Runtime::Current().setRandom(std::move(source));
}

Guid Guid::NewGuid() {
    Guid g{Random::NextU64(), Random::NextU64()};
    // The version is the first digit of the third printed group.
    g.hi = (g.hi & ~0xF000ull) | 0x4000ull;                         // version 4
    g.lo = (g.lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    return g;
}

std::string Guid::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", unsigned(hi >> 32),
                  unsigned((hi >> 16) & 0xFFFF), unsigned(hi & 0xFFFF), unsigned(lo >> 48),
                  static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return buf;
}

}  // namespace engine
