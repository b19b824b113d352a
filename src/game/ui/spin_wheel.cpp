/*
 * Stateless wheel arithmetic in degrees: FinalAngle picks the stop for a prize from the
 * SectorAngles layout, AngleAt eases towards it, and PrizeUnderPointer reads the prize back from
 * an angle.
 */
#include "game/ui/spin_wheel.h"

#include <algorithm>
#include <cmath>

namespace flipline::spin_wheel {

std::vector<float> SectorAngles(size_t count) {
    std::vector<float> out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i)
        out.push_back(float(i) * 360.0f / float(count));
    return out;
}

float FinalAngle(const std::vector<float>& sectorAngles, size_t prize, int fullCircles) {
    float sector = prize < sectorAngles.size() ? sectorAngles[prize] : 0.0f;
    // Negative so that it cancels the sector's own angle: of 8 sectors, prize 2 after 5 circles
    // stops at -(90 + 1800) = -1890.
    return -(sector + float(fullCircles) * 360.0f);
}

float Smootherstep(float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    return std::clamp(p * p * p * (p * (6.0f * p - 15.0f) + 10.0f), 0.0f, 1.0f);
}

float AngleAt(float start, float final, float elapsed, float duration) {
    float p = duration > 0.0f ? elapsed / duration : 1.0f;
    return start + (final - start) * Smootherstep(p);
}

float RestAngle(float final) {
    // fmod keeps the sign: -1890 rests at -90.
    return std::fmod(final, 360.0f);
}

int TickCount(float angle, float sectorAngle) {
    if (sectorAngle == 0.0f) return 0;
    return int(std::trunc(angle / sectorAngle));
}

int PrizeUnderPointer(float angle, size_t count) {
    if (count == 0) return -1;
    // Sector i is at i × step + angle on screen; the top is at 0 (mod 360).
    double step = 360.0 / double(count);
    long long nearest = std::llround(-double(angle) / step);
    long long n = static_cast<long long>(count);
    // -1890 with 8 sectors gives nearest 42, and 42 mod 8 is prize 2. Adding `n` lifts the
    // negative remainder a positive angle leaves.
    return int(((nearest % n) + n) % n);
}

}  // namespace flipline::spin_wheel
