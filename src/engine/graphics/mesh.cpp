/*
 * Keeps triangle geometry and works out normals, bounds and triangle runs only when they are asked
 * for. Changes to vertices, triangles or given normals go through Touch(), which marks those
 * results stale, while colour and texture coordinate changes only raise the version. The const
 * getters rebuild stale results into mutable members, so the first read after a change writes to
 * the mesh. Append() and the two shape builders rest on the same streams and setters.
 */
#include "engine/graphics/mesh.h"

#include <algorithm>

namespace engine {

// Nothing is rebuilt here, so several setters in a row cost one rebuild at the next read.
void Mesh::Touch() {
    ++version_;
    normalsStale_ = true;
    boundsStale_ = true;
    runsStale_ = true;
}

void Mesh::setVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    Touch();
}

void Mesh::setTriangles(std::vector<int> t) {
    t.resize(t.size() / 3 * 3);  // a partial triangle cannot be drawn
    triangles_ = std::move(t);
    Touch();
}

// Colours affect neither normals, bounds nor runs, so only the version moves. The length is not
// checked: a list that doesn't match the vertex count is stored, but hasColors() is then false and
// ColorAt() answers white.
void Mesh::setColors(std::vector<Color> c) {
    colors_ = std::move(c);
    ++version_;
}

void Mesh::setNormals(std::vector<Vector3> n) {
    givenNormals_ = std::move(n);
    Touch();
}

void Mesh::setUv(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++version_;
}

Color Mesh::ColorAt(int vertex) const {
    return hasColors() ? colors_[static_cast<size_t>(vertex)] : Color::white();
}

// Given normals win only while their count equals the vertex count; otherwise normals are made
// from the triangles and cached. The result refers to a member, so its contents can change after
// the mesh does.
const std::vector<Vector3>& Mesh::normals() const {
    if (givenNormals_.size() == vertices_.size() && !givenNormals_.empty()) return givenNormals_;
    if (normalsStale_) {
        std::vector<Vector3> sum(vertices_.size());
        const int n = static_cast<int>(vertices_.size());
        // Written as i + 2 < size because size() - 2 would wrap around on an empty list.
        for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
            int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
            // The setters don't check indices against the vertices, so a triangle that points
            // outside them is left out of the sums.
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            // The cross product's length is twice the area: larger faces weigh more.
            Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sum[a] += face;
            sum[b] += face;
            sum[c] += face;
        }
        for (Vector3& s : sum)
            s = s.normalized();
        madeNormals_ = std::move(sum);
        normalsStale_ = false;
    }
    return madeNormals_;
}

// Clearing the given normals first is what makes normals() take the computing path. The result is
// then stored as given, so moving the vertices without changing their count keeps these normals
// until this is called again.
void Mesh::RecalculateNormals() {
    givenNormals_.clear();
    normalsStale_ = true;
    givenNormals_ = normals();
    ++version_;
}

// Bounds are rebuilt at once; the runs are only marked stale and wait for triangleRuns().
void Mesh::RecalculateBounds() {
    boundsStale_ = true;
    runsStale_ = true;
    bounds();
}

const Bounds& Mesh::bounds() const {
    if (boundsStale_) {
        if (vertices_.empty()) {
            bounds_ = Bounds();
        } else {
            Vector3 lo = vertices_[0], hi = vertices_[0];
            // Takes in every vertex, even those no triangle uses, whereas the bounds of a run
            // cover only the vertices its triangles name.
            for (const Vector3& v : vertices_) {
                lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
                hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
            }
            bounds_ = Bounds::FromMinMax(lo, hi);
        }
        boundsStale_ = false;
    }
    return bounds_;
}

// Below 128 triangles (4 * 32) the list stays empty, so an empty result doesn't mean an empty
// mesh. With 130 triangles there are up to five runs, the last holding the remaining 2.
const std::vector<Mesh::TriangleRun>& Mesh::triangleRuns() const {
    if (!runsStale_) return runs_;
    runsStale_ = false;
    runs_.clear();
    const int triangles = triangleCount(), count = vertexCount();
    if (triangles < 4 * kTriangleRun) return runs_;
    for (int first = 0; first < triangles; first += kTriangleRun) {
        TriangleRun run;
        run.firstTriangle = first;
        run.triangleCount = std::min(kTriangleRun, triangles - first);
        // Starting values that any valid index replaces; hi below 0 also means that no usable
        // vertex has been seen yet, so the first one seeds min and max.
        int lo = count, hi = -1;
        Vector3 min, max;
        for (int i = first * 3; i < (first + run.triangleCount) * 3; ++i) {
            int k = triangles_[static_cast<size_t>(i)];
            if (k < 0 || k >= count) continue;  // drawn by nobody
            const Vector3& v = vertices_[static_cast<size_t>(k)];
            if (hi < 0) min = max = v;
            min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
            max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
            lo = std::min(lo, k);
            hi = std::max(hi, k);
        }
        // A run without a single valid index has no bounds and is dropped, so the runs need not
        // cover every triangle number.
        if (hi < 0) continue;
        run.firstVertex = lo;
        run.endVertex = hi + 1;
        run.bounds = Bounds::FromMinMax(min, max);
        runs_.push_back(run);
    }
    return runs_;
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    colors_.clear();
    uv_.clear();
    givenNormals_.clear();
    Touch();
}

namespace {

// Normals go by the inverse transpose, so scaled parts stay lit right.
Vector3 TransformNormal(const Matrix4x4& inverse, Vector3 n) {
    // Reading the inverse with its indices swapped gives the transpose. If x is stretched by 2,
    // the inverse holds 0.5 there and (1, 1, 0) becomes (0.5, 1, 0) before normalising, still at
    // right angles to the stretched slope.
    return Vector3{inverse.at(0, 0) * n.x + inverse.at(1, 0) * n.y + inverse.at(2, 0) * n.z,
                   inverse.at(0, 1) * n.x + inverse.at(1, 1) * n.y + inverse.at(2, 1) * n.z,
                   inverse.at(0, 2) * n.x + inverse.at(1, 2) * n.y + inverse.at(2, 2) * n.z}
        .normalized();
}

}  // namespace

void Mesh::Append(const Mesh& other, const Matrix4x4& placement) {
    // Appending to itself would grow the very vertex list the loop below is reading, so it works
    // from a copy.
    if (&other == this) {
        Mesh copy = other;
        Append(copy, placement);
        return;
    }
    // Taken before any vertex is added: it is both the length the old streams are padded to and
    // the shift for the new indices.
    const size_t base = vertices_.size();
    // Every per-vertex stream stays either complete or empty; normals become explicit so both
    // parts keep the shading they had.
    std::vector<Vector3> n = normals();
    const bool colors = hasColors() || other.hasColors();
    const bool uvs = hasUv() || other.hasUv();
    if (colors) colors_.resize(base, Color::white());
    if (uvs) uv_.resize(base);

    Matrix4x4 inverse = placement.inverse();
    const auto& otherNormals = other.normals();
    for (size_t i = 0; i < other.vertices_.size(); ++i) {
        vertices_.push_back(placement.MultiplyPoint3x4(other.vertices_[i]));
        n.push_back(TransformNormal(inverse, otherNormals[i]));
        if (colors) colors_.push_back(other.ColorAt(static_cast<int>(i)));
        if (uvs) uv_.push_back(other.hasUv() ? other.uv_[i] : Vector2());
    }
    // The new vertices sit after the old ones: with 4 already there, a triangle 0, 2, 3 becomes 4,
    // 6, 7.
    for (int t : other.triangles_)
        triangles_.push_back(t + static_cast<int>(base));
    givenNormals_ = std::move(n);
    Touch();
}

// Fills one entry per vertex present now, so the vertices must be set first. If their count
// changes later, the colours no longer match and the mesh reads as white.
void Mesh::SetColor(Color c) {
    colors_.assign(vertices_.size(), c);
    ++version_;
}

Mesh Mesh::Quad(Vector2 size, Vector2 pivot, Color c) {
    Mesh m;
    // The pivot is the fraction of the size that lands on the origin: size (2, 1) with pivot (0.5,
    // 0) spans x -1 to 1 and y 0 to 1.
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    m.setVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    m.setUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.setColors({c, c, c, c});
    m.setNormals({Vector3::back(), Vector3::back(), Vector3::back(), Vector3::back()});
    m.setTriangles({0, 1, 2, 0, 2, 3});
    m.name = "Quad";
    return m;
}

Mesh Mesh::Box(Vector3 size, Color c) {
    Mesh m;
    Vector3 h = size * 0.5f;
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<int> t;
    // Each face: its normal and two axes that run clockwise seen from outside.
    struct Face {
        Vector3 normal, u, w;
    };
    const Face faces[6] = {
        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        int base = static_cast<int>(v.size());
        // Scaling by the half size moves the unit face out to the box's surface and stretches its
        // axes to half the face's width and height. The corners then run in the same clockwise
        // order as in Quad().
        Vector3 centre = Vector3::Scale(f.normal, h);
        Vector3 du = Vector3::Scale(f.u, h), dw = Vector3::Scale(f.w, h);
        v.push_back(centre - du - dw);
        v.push_back(centre + du - dw);
        v.push_back(centre + du + dw);
        v.push_back(centre - du + dw);
        for (int i = 0; i < 4; ++i)
            n.push_back(f.normal);
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.setVertices(std::move(v));
    m.setNormals(std::move(n));
    m.setTriangles(std::move(t));
    m.SetColor(c);
    m.name = "Box";
    return m;
}

}  // namespace engine
