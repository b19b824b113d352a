#pragma once
// Meshes swept in depth from a 2D outline: the workhorse for terrain, ramps, crates and props.
//
// A closed shape is a polygon (a crate, a ramp, a rock). An open shape is a polyline (the top
// of the ground) filled down to a base height. Either is swept from z0 (the front, facing the
// camera at -z) to z1, with front and back faces, side walls, and the walls that face upwards
// (the walkable top) in their own colour.
#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

struct ExtrudedShape {
    std::vector<Vector2> points;
    bool closed = true;
    float baseY = 0.0f;  // open shapes: the fill reaches down to here
    float z0 = -0.5f;    // front
    float z1 = 0.5f;     // back
    Color frontColor = Color(0.55f, 0.40f, 0.27f, 1.0f);
    Color sideColor = Color(0.45f, 0.33f, 0.22f, 1.0f);
    Color topColor = Color(0.35f, 0.68f, 0.25f, 1.0f);
    // Walls whose outward normal rises at least this much count as top (0.5: up to 60 degrees).
    float topMinNormalY = 0.5f;
    // Open shapes: a band of the top colour this high on the front face, under the surface line
    // (the grass seen from the front).
    float topBand = 0.0f;
    bool frontFace = true;
    bool backFace = true;  // off for ground only ever seen from the front
    // Walls cut into this many strips in depth, for shapes that other things stand inside of
    // (a tunnel, a gate): each strip sorts on its own.
    int depthSlices = 1;

    static ExtrudedShape Polygon(std::vector<Vector2> outline, float z0 = -0.5f, float z1 = 0.5f);
    static ExtrudedShape Ground(std::vector<Vector2> surface, float baseY, float z0 = -1.0f,
                                float z1 = 1.0f);
    // An axis-aligned box outline (a crate).
    static ExtrudedShape Box(Rect r, float z0 = -0.5f, float z1 = 0.5f);
};

class Extrusion {
  public:
    static Mesh Build(const ExtrudedShape& shape);
    static MeshPtr BuildShared(const ExtrudedShape& shape) {
        return std::make_shared<Mesh>(Build(shape));
    }
};

}  // namespace engine
