#pragma once
// The lucky wheel's geometry and motion, apart from any screen. Angles are degrees about the
// screen's z axis (anticlockwise positive); sector i of n stands at i × 360 / n on the wheel and
// the pointer stands over the top.
//
//   float final = spin_wheel::FinalAngle(sectors, prize, 5);       // where a spin ends
//   float angle = spin_wheel::AngleAt(start, final, t, 4.0f);      // t seconds into it
//   int won = spin_wheel::PrizeUnderPointer(angle, sectors.size()); // what the pointer reads
#include <cstddef>
#include <vector>

namespace flipline::spin_wheel {

// i × 360 / count for each sector, in order.
std::vector<float> SectorAngles(size_t count);

// The wheel's angle when a spin that wins sector `prize` stops: −(its angle + turns × 360),
// which brings that sector under the pointer after `fullCircles` whole turns.
float FinalAngle(const std::vector<float>& sectorAngles, size_t prize, int fullCircles);

// p³(p(6p − 15) + 10) of p clamped to [0, 1]: 0 and 1 at the ends, flat at both.
float Smootherstep(float p);

// The wheel's angle `elapsed` seconds into a spin of `duration` seconds from `start` to
// `final`; `final` from the end on.
float AngleAt(float start, float final, float elapsed, float duration);

// Where the next spin starts: `final` reduced modulo 360, keeping its sign.
float RestAngle(float final);

// The sector count the pointer has passed (whole part, toward zero, of angle / sector
// angle): when it changes the pointer ticks.
int TickCount(float angle, float sectorAngle);

// The sector whose wedge covers the top of a wheel turned to `angle`, 0 .. count − 1; −1
// when there are no sectors.
int PrizeUnderPointer(float angle, size_t count);

}  // namespace flipline::spin_wheel
