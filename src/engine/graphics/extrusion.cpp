/*
 * Builds a solid mesh from a 2D outline stretched between two z values. Build cleans the points,
 * closes them into a ring, adds the front and back faces, then the walls along each ring edge.
 * Ground shapes start as an open line, and MakeOutline closes them down to baseY. Faces and walls
 * go through one MeshBuilder, which sets the corner order from the normal, so the code here need
 * not care about winding when it adds faces.
 */
#include "engine/graphics/extrusion.h"

#include <algorithm>
#include <utility>

#include "engine/graphics/detail/fill_under.h"
#include "engine/graphics/detail/mesh_builder.h"
#include "engine/graphics/triangulation.h"

namespace engine {

namespace {

using detail::MeshBuilder;

// Each point is compared with the last one kept, and those within 1e-6 of it are dropped. A closed
// outline also loses a last point that repeats the first, since the ring closes itself.
std::vector<Vector2> WithoutRepeats(const std::vector<Vector2>& in, bool closed) {
    std::vector<Vector2> out;
    for (const Vector2& p : in)
        if (out.empty() || (p - out.back()).sqrMagnitude() > 1e-12f) out.push_back(p);
    if (closed && out.size() > 1 && (out.front() - out.back()).sqrMagnitude() <= 1e-12f)
        out.pop_back();
    return out;
}

// Equal neighbouring x values fail both ways, so a line with a vertical step does not count as
// monotone.
bool StrictlyMonotoneInX(const std::vector<Vector2>& p) {
    bool up = true, down = true;
    for (size_t i = 1; i < p.size(); ++i) {
        up = up && p[i].x > p[i - 1].x;
        down = down && p[i].x < p[i - 1].x;
    }
    return up || down;
}

// The closed outline of the shape, and which of its edges belong to the surface (every edge of
// a polygon; only the polyline's own edges of a ground shape, not its ends and bottom).
struct Outline {
    std::vector<Vector2> ring;
    // Entry i belongs to the edge from ring[i] to the next point, the last one wrapping to
    // ring[0].
    std::vector<bool> surface;
};

Outline MakeOutline(const ExtrudedShape& s, const std::vector<Vector2>& pts) {
    Outline o{pts, std::vector<bool>(pts.size(), true)};
    if (!s.closed) {
        o.ring.push_back({pts.back().x, s.baseY});
        o.ring.push_back({pts.front().x, s.baseY});
        o.surface.assign(o.ring.size(), false);
        // Three surface points make a ring of five: edges 0 and 1 are surface, while 2, 3 and 4
        // are the right end, the bottom and the left end when the line runs left to right.
        std::fill(o.surface.begin(), o.surface.begin() + static_cast<long>(pts.size() - 1), true);
    }
    return o;
}

// Adds each flat piece at z0 facing back and at z1 facing forward, as the shape's flags allow. It
// holds references, so the builder and the shape must outlive it.
class Faces {
  public:
    Faces(MeshBuilder& b, const ExtrudedShape& s, float z0, float z1)
        : b_(b), s_(s), z0_(z0), z1_(z1) {}
    void Add(Vector2 a, Vector2 b, Vector2 c, Color color) {
        if (s_.frontFace)
            b_.Triangle({a.x, a.y, z0_}, {b.x, b.y, z0_}, {c.x, c.y, z0_}, Vector3::back(), color);
        if (s_.backFace)
            b_.Triangle({a.x, a.y, z1_}, {b.x, b.y, z1_}, {c.x, c.y, z1_}, Vector3::forward(),
                        color);
    }
    void Add(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
        Add(a, b, c, color);
        Add(a, c, d, color);
    }

  private:
    MeshBuilder& b_;
    const ExtrudedShape& s_;
    float z0_, z1_;
};

// Ground over x: the band under the surface line, then the fill under the band.
void GroundStrips(Faces& faces, const ExtrudedShape& s, const std::vector<Vector2>& pts) {
    // The lowered line stops at baseY: with a band of 0.5 and a base of 0, a point at height 0.3
    // drops to 0, and the band is thinner there.
    const float band = std::max(s.topBand, 0.0f);
    std::vector<Vector2> under = pts;
    for (Vector2& p : under)
        p.y = std::max(p.y - band, s.baseY);
    if (band > 0.0f)
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            faces.Add(pts[i], pts[i + 1], under[i + 1], under[i], s.topColor);
    detail::FillUnder(under, s.baseY, [&](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
        faces.Add(a, b, c, d, s.frontColor);
    });
}

// Strips work only for a ground line that never turns back in x or dips below the base. Other
// shapes are triangulated as a whole ring.
void FrontAndBack(Faces& faces, const ExtrudedShape& s, const std::vector<Vector2>& pts,
                  const Outline& o) {
    const bool baseBelow =
        std::all_of(pts.begin(), pts.end(), [&](Vector2 p) { return p.y >= s.baseY; });
    if (!s.closed && baseBelow && StrictlyMonotoneInX(pts)) {
        GroundStrips(faces, s, pts);
        return;
    }
    std::vector<int> tris = Triangulate(o.ring);
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        faces.Add(o.ring[tris[i]], o.ring[tris[i + 1]], o.ring[tris[i + 2]], s.frontColor);
    if (s.closed || s.topBand <= 0.0f) return;
    Vector2 down{0, s.topBand};
    // Each edge is swept straight down by the band height. A vertical edge sweeps out no area, and
    // MeshBuilder drops it.
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        faces.Add(pts[i], pts[i + 1], pts[i + 1] - down, pts[i] - down, s.topColor);
}

void Walls(MeshBuilder& b, const ExtrudedShape& s, const Outline& o, float z0, float z1) {
    const bool ccw = SignedArea(o.ring) >= 0.0f;
    const int slices = std::max(1, s.depthSlices);
    const size_t n = o.ring.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = o.ring[i], c = o.ring[(i + 1) % n];
        Vector2 d = c - a;
        // A ground line that ends exactly at baseY has an end edge of no length, which has no
        // direction to take a normal from.
        if (d.sqrMagnitude() < 1e-12f) continue;
        // Counter-clockwise outlines have their inside on the left of each edge.
        Vector2 out = (ccw ? Vector2(d.y, -d.x) : Vector2(-d.y, d.x)).normalized();
        // On a counter-clockwise box the top edge runs along -x, so its outward normal is (0, 1).
        // Ends and bottoms of ground shapes keep the side colour whatever their slope.
        Color color = o.surface[i] && out.y >= s.topMinNormalY ? s.topColor : s.sideColor;
        Vector3 normal{out.x, out.y, 0};
        for (int k = 0; k < slices; ++k) {
            // Both ends come from whole slice numbers, so one slice ends exactly where the next
            // begins. Four slices over 0..2 meet at 0.5, 1 and 1.5.
            float za = Mathf::LerpUnclamped(z0, z1, float(k) / slices);
            float zb = Mathf::LerpUnclamped(z0, z1, float(k + 1) / slices);
            b.Quad({a.x, a.y, za}, {c.x, c.y, za}, {c.x, c.y, zb}, {a.x, a.y, zb}, normal, color);
        }
    }
}

}  // namespace

ExtrudedShape ExtrudedShape::Polygon(std::vector<Vector2> outline, float z0, float z1) {
    ExtrudedShape s;
    s.points = std::move(outline);
    s.z0 = z0;
    s.z1 = z1;
    return s;
}

ExtrudedShape ExtrudedShape::Ground(std::vector<Vector2> surface, float baseY, float z0, float z1) {
    ExtrudedShape s;
    s.points = std::move(surface);
    s.closed = false;
    s.baseY = baseY;
    s.z0 = z0;
    s.z1 = z1;
    return s;
}

ExtrudedShape ExtrudedShape::Box(Rect r, float z0, float z1) {
    return Polygon(
        {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}},
        z0, z1);
}

Mesh Extrusion::Build(const ExtrudedShape& s) {
    std::vector<Vector2> pts = WithoutRepeats(s.points, s.closed);
    // Too few distinct points give an empty mesh, which DrawMesh skips.
    if (pts.size() < (s.closed ? 3u : 2u)) return Mesh();
    // Sorted so that the face looking back sits at the smaller z, whichever way round the caller
    // gave them.
    const float z0 = std::min(s.z0, s.z1), z1 = std::max(s.z0, s.z1);
    Outline outline = MakeOutline(s, pts);
    MeshBuilder builder;
    Faces faces(builder, s, z0, z1);
    FrontAndBack(faces, s, pts, outline);
    Walls(builder, s, outline, z0, z1);
    return builder.Finish(s.closed ? "Extrusion" : "Ground");
}

}  // namespace engine
