#pragma once
// Generated far-away shapes for background layers: rolling hills, mountain ranges, clouds.
// Each is one tile `width` wide whose outline meets itself at the edges, so a ParallaxLayer can
// repeat it without seams. Flat, facing the camera, in the xy plane; same seed, same shapes.
#include <cstdint>

#include "engine/graphics/mesh.h"
#include "engine/math/color.h"

namespace engine {

struct SilhouetteStyle {
    float width = 60.0f;   // one tile
    float height = 8.0f;   // the tallest shape above y = 0
    float baseY = -40.0f;  // hills and mountains are filled down to here
    int samples = 96;      // outline points per tile
    uint64_t seed = 1;
    Color color = Color(0.40f, 0.58f, 0.45f, 1.0f);
    Color rimColor = Color::clear();  // a band along the ridge line (no band when transparent)
    float rimHeight = 0.4f;
    int clouds = 4;  // clouds per tile
};

class Silhouettes {
  public:
    static Mesh Hills(const SilhouetteStyle& style);
    static Mesh Mountains(const SilhouetteStyle& style);
    // Puffy clouds between y = 0 and `height`, none crossing the tile's edges.
    static Mesh Clouds(const SilhouetteStyle& style);
    // The outline the hills follow (samples + 1 points from x = 0 to width).
    static std::vector<Vector2> HillOutline(const SilhouetteStyle& style);
    static std::vector<Vector2> MountainOutline(const SilhouetteStyle& style);
};

}  // namespace engine
