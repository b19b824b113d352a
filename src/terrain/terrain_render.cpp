/*
 * Converts the ground data into an engine mesh, choosing one colour per triangle and writing it to
 * that triangle's own three vertices.
 */
#include "terrain/terrain_render.h"

#include <cmath>

namespace terrain {

engine::Mesh ToRenderMesh(const TerrainMesh& data, const TerrainColors& colors) {
    engine::Mesh mesh;
    mesh.name = "Ground";
    std::vector<engine::Color> vertexColors(data.vertices.size(), colors.front);
    for (size_t t = 0; t < data.triangleCount(); ++t) {
        // Front faces have the normal (0, 0, -1) and swept bands have z = 0, so -0.5 separates
        // them. The topStrip flag is tested first, giving the front lip the top colour.
        bool front = data.normals[data.triangles[3 * t]].z < -0.5f;
        engine::Color c = data.topStrip[t] ? colors.top : (front ? colors.front : colors.side);
        for (int k = 0; k < 3; ++k)
            vertexColors[data.triangles[3 * t + static_cast<size_t>(k)]] = c;
    }
    std::vector<int> triangles(data.triangles.begin(), data.triangles.end());
    mesh.setVertices(data.vertices);
    mesh.setTriangles(std::move(triangles));
    mesh.setNormals(data.normals);
    mesh.setColors(std::move(vertexColors));
    return mesh;
}

}  // namespace terrain
