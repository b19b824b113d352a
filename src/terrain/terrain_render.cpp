/*
 * Turns the ground's triangles into a mesh with one colour per vertex. ToRenderMesh asks
 * TerrainColors::Of for the colour of each triangle's shade and writes it to the triangle's three
 * corners. The result is flat colour only while differently shaded triangles share no vertex: a
 * shared one keeps the colour of the last triangle written.
 */
#include "terrain/terrain_render.h"

#include <algorithm>

namespace terrain {

using engine::Color;

namespace {

Color Scaled(Color c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

}  // namespace

Color TerrainColors::Of(Shade shade) const {
    switch (shade) {
        case Shade::Top:
            return top;
        case Shade::Edge:
            return Color::Lerp(top, Color::white(), 0.38f);
        case Shade::Layer:
        case Shade::Hanging:
            return Color::Lerp(top, front, 0.14f);
        case Shade::Stratum1:
            return Scaled(front, 1.06f);
        case Shade::Stratum2:
            return Scaled(front, 0.9f);
        case Shade::Stratum3:
            return Scaled(front, 0.77f);
        case Shade::Deep:
            return Scaled(front, 0.62f);
        case Shade::Side:
            return side;
        case Shade::Front:
            return front;
        case Shade::StoneDark:
            return Scaled(front, 0.68f);
        case Shade::StoneLight:
            return Color::Lerp(front, Color::white(), 0.22f);
        case Shade::Glow:
            return Color::FromHex(0xFF7A2Eu);
    }
    // Reached only by a value that is none of the enumerators.
    return front;
}

engine::Mesh ToRenderMesh(const TerrainMesh& data, const TerrainColors& colors) {
    engine::Mesh mesh;
    mesh.name = "Ground";
    std::vector<engine::Color> vertexColors(data.vertices.size(), colors.front);
    for (size_t t = 0; t < data.triangleCount(); ++t) {
        Color c = colors.Of(data.shades[t]);
        for (int k = 0; k < 3; ++k)
            vertexColors[data.triangles[3 * t + static_cast<size_t>(k)]] = c;
    }
    // The source indices are unsigned and the mesh is given ints, so the range is converted
    // element by element.
    std::vector<int> triangles(data.triangles.begin(), data.triangles.end());
    mesh.setVertices(data.vertices);
    mesh.setTriangles(std::move(triangles));
    mesh.setNormals(data.normals);
    mesh.setColors(std::move(vertexColors));
    return mesh;
}

}  // namespace terrain
