#pragma once
// Internal: turns polygons into per-pixel coverage, row by row. Each pixel row is sampled on
// several sub-rows; along a sub-row the covered spans are exact, so edges are smooth at any
// angle without painting each pixel many times.
#include <functional>
#include <vector>

#include "game/art/paint_style.h"
#include "game/art/vector_path.h"

namespace flipline::art::detail {

// Pixel row y, covered pixels [x0, x1), coverage[i] of pixel x0 + i in 0..1.
using CoverageRow = std::function<void(int y, int x0, int x1, const float* coverage)>;

// Polygons are closed implicitly; only the area inside [0, width) x [0, height) is reported.
void Rasterize(const std::vector<Polygon>& polygons, FillRule rule, int width, int height,
               const CoverageRow& row);

// Signed area (positive when clockwise on screen).
float SignedArea(const Polygon& p);

}  // namespace flipline::art::detail
