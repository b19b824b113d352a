#pragma once
// Internal: motorbikes in side view, one silhouette per style, facing right.
#include "game/art/art_looks.h"
#include "game/art/detail/art_kit.h"

namespace flipline::art {

struct BikeLayout {
    float wheelRadius;
    float wheelbase;
    // Horizontal reach of the drawing from the rear axle (left and right ends).
    float minX, maxX;
};
BikeLayout LayoutOf(BikeStyle style);

// Draws with the rear axle at the origin and the ground at y = wheelRadius.
void DrawBike(Canvas& c, BikeStyle style, Color paint);

}  // namespace flipline::art
