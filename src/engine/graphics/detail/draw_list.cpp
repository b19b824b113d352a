#include "engine/graphics/detail/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Enough room for a triangle clipped by the near and far planes and then the guard band.
constexpr int kMaxPolygon = 12;

ViewVertex Lerp(const ViewVertex& a, const ViewVertex& b, float t) {
    return {Vector3::LerpUnclamped(a.position, b.position, t),
            Color::LerpUnclamped(a.color, b.color, t), Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

Vertex2D Lerp(const Vertex2D& a, const Vertex2D& b, float t) {
    return {Vector2::LerpUnclamped(a.position, b.position, t),
            Color::LerpUnclamped(a.color, b.color, t), Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

// Sutherland-Hodgman against one plane; `inside(v)` is >= 0 on the kept side.
template <class V, class Fn>
int ClipPolygon(const V* in, int n, V* out, Fn inside) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const V& cur = in[i];
        const V& next = in[(i + 1) % n];
        float dc = inside(cur), dn = inside(next);
        if (dc >= 0.0f && m < kMaxPolygon) out[m++] = cur;
        if ((dc >= 0.0f) != (dn >= 0.0f) && m < kMaxPolygon)
            out[m++] = Lerp(cur, next, dc / (dc - dn));
    }
    return m;
}

float Cross2(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The software renderer turns two flat-coloured triangles that make an upright rectangle cut
// from top-left to bottom-right into a rectangle fill, which blends every pixel and rounds
// the far edges inwards (a crack between neighbours). Cut the other way it draws them as
// triangles: the same pixels, faster, and watertight.
void RecutRectangle(Vertex2D* v) {
    for (int i = 1; i < 6; ++i)
        if (!(v[i].color == v[0].color)) return;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    auto on = [&](const Vertex2D& p, float x, float y) {
        return p.position.x == x && p.position.y == y;
    };
    // Both triangles need the top-left and bottom-right corners, and the rest must be the
    // other two corners: then the pair is exactly that rectangle.
    for (int t = 0; t < 6; t += 3) {
        bool tl = false, br = false, other = false;
        for (int i = t; i < t + 3; ++i) {
            tl = tl || on(v[i], x0, y0);
            br = br || on(v[i], x1, y1);
            other = other || on(v[i], x1, y0) || on(v[i], x0, y1);
        }
        if (!tl || !br || !other) return;
    }
    const Color c = v[0].color;
    const Vertex2D tl{{x0, y0}, c, {}}, tr{{x1, y0}, c, {}}, bl{{x0, y1}, c, {}},
        br{{x1, y1}, c, {}};
    v[0] = tl, v[1] = tr, v[2] = bl;
    v[3] = tr, v[4] = br, v[5] = bl;
}

}  // namespace

void DrawList::Begin(const View& view) {
    view_ = &view;
    triangles_.clear();
    keys_.clear();
    states_.clear();
    submitted_ = 0;
}

uint16_t DrawList::StateFor(Texture* texture, BlendMode blend) {
    // Few distinct states per frame, and runs of the same one: the last match is the usual hit.
    for (size_t i = states_.size(); i-- > 0;)
        if (states_[i].texture == texture && states_[i].blend == blend)
            return static_cast<uint16_t>(i);
    states_.push_back({texture, blend});
    return static_cast<uint16_t>(states_.size() - 1);
}

Vertex2D DrawList::Project(const ViewVertex& v) const {
    const View& w = *view_;
    float inv = 1.0f / v.position.z;
    return {{w.width * 0.5f + v.position.x * w.focalX * inv,
             w.height * 0.5f - v.position.y * w.focalY * inv},
            v.color,
            v.uv};
}

void DrawList::AddTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                           const DrawState& state) {
    AddTriangle(a, b, c, state, std::max({a.position.z, b.position.z, c.position.z}));
}

void DrawList::AddQuad(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                       const ViewVertex& d, const DrawState& state, float depth) {
    AddTriangle(a, b, c, state, depth);
    AddTriangle(a, c, d, state, depth);
}

void DrawList::AddTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                           const DrawState& state, float depth) {
    ++submitted_;
    // The camera sits at the view origin: a front face's normal points back towards it.
    Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
    const bool backFacing = Vector3::Dot(n, a.position) >= 0.0f;
    if (backFacing && state.cullBackFaces) return;
    const View& w = *view_;
    float zMin = std::min({a.position.z, b.position.z, c.position.z});
    float zMax = std::max({a.position.z, b.position.z, c.position.z});
    if (zMax < w.nearPlane || zMin > w.farPlane) return;

    ViewVertex bufA[kMaxPolygon] = {a, b, c};
    ViewVertex bufB[kMaxPolygon];
    ViewVertex* poly = bufA;
    int count = 3;
    if (zMin < w.nearPlane) {
        count = ClipPolygon(poly, count, bufB,
                            [&](const ViewVertex& v) { return v.position.z - w.nearPlane; });
        poly = bufB;
    }
    if (zMax > w.farPlane && count >= 3) {
        ViewVertex* out = poly == bufA ? bufB : bufA;
        count = ClipPolygon(poly, count, out,
                            [&](const ViewVertex& v) { return w.farPlane - v.position.z; });
        poly = out;
    }
    if (count < 3) return;

    BlendMode blend = state.blend;
    if (!state.texture && blend == BlendMode::Alpha &&
        std::min({a.color.a, b.color.a, c.color.a}) >= 0.999f)
        blend = BlendMode::None;  // opaque: no need to blend, and much cheaper
    Emit(poly, count, StateFor(state.texture, blend), state.sortingOrder, depth + state.depthBias,
         backFacing);
}

void DrawList::Emit(const ViewVertex* poly, int n, uint16_t state, int order, float depth,
                    bool backFacing) {
    const View& w = *view_;
    Vertex2D bufA[kMaxPolygon], bufB[kMaxPolygon];
    float xMin = 1e30f, xMax = -1e30f, yMin = 1e30f, yMax = -1e30f;
    for (int i = 0; i < n; ++i) {
        bufA[i] = Project(poly[i]);
        xMin = std::min(xMin, bufA[i].position.x);
        xMax = std::max(xMax, bufA[i].position.x);
        yMin = std::min(yMin, bufA[i].position.y);
        yMax = std::max(yMax, bufA[i].position.y);
    }
    const float W = float(w.width), H = float(w.height);
    if (xMax < 0.0f || yMax < 0.0f || xMin > W || yMin > H) return;

    Vertex2D* out = bufA;
    // Far outside the screen the rasteriser's fixed-point maths runs out of range: cut there.
    const float guard = std::max(W, H);
    if (xMin < -guard || yMin < -guard || xMax > W + guard || yMax > H + guard) {
        n = ClipPolygon(bufA, n, bufB, [&](const Vertex2D& v) { return v.position.x + guard; });
        n = ClipPolygon(bufB, n, bufA, [&](const Vertex2D& v) { return W + guard - v.position.x; });
        n = ClipPolygon(bufA, n, bufB, [&](const Vertex2D& v) { return v.position.y + guard; });
        n = ClipPolygon(bufB, n, bufA, [&](const Vertex2D& v) { return H + guard - v.position.y; });
    }
    for (int i = 1; i + 1 < n; ++i) {
        if (std::fabs(Cross2(out[0].position, out[i].position, out[i + 1].position)) < 1e-6f)
            continue;
        keys_.push_back({order, depth, static_cast<uint32_t>(triangles_.size()), backFacing});
        triangles_.push_back({{out[0], out[i], out[i + 1]}, state});
    }
}

bool DrawList::MayBeVisible(const Vector3* corners, int count) const {
    const View& w = *view_;
    // Out of sight when every corner is beyond the same plane of the view.
    bool allNear = true, allFar = true, allLeft = true, allRight = true, allBelow = true,
         allAbove = true;
    for (int i = 0; i < count; ++i) {
        const Vector3& p = corners[i];
        allNear = allNear && p.z < w.nearPlane;
        allFar = allFar && p.z > w.farPlane;
        allLeft = allLeft && p.x < -p.z * w.tanHalfX;
        allRight = allRight && p.x > p.z * w.tanHalfX;
        allBelow = allBelow && p.y < -p.z * w.tanHalfY;
        allAbove = allAbove && p.y > p.z * w.tanHalfY;
    }
    return !(allNear || allFar || allLeft || allRight || allBelow || allAbove);
}

void DrawList::Submit(GraphicsDevice& device, RenderStats& stats) {
    stats.trianglesSubmitted += submitted_;
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // far first
        if (a.backFacing != b.backFacing) return a.backFacing;
        return a.index < b.index;
    });
    batch_.clear();
    int current = -1;
    auto flush = [&] {
        if (batch_.empty()) return;
        const Batch& s = states_[static_cast<size_t>(current)];
        device.DrawGeometry(batch_.data(), static_cast<int>(batch_.size()), nullptr, 0, s.texture,
                            s.blend);
        ++stats.drawCalls;
        batch_.clear();
    };
    for (const Key& k : keys_) {
        const Triangle& t = triangles_[k.index];
        if (t.state != current) {
            flush();
            current = t.state;
        }
        batch_.insert(batch_.end(), t.v, t.v + 3);
        if (batch_.size() >= 6 && !states_[t.state].texture)
            RecutRectangle(&batch_[batch_.size() - 6]);
    }
    flush();
    stats.trianglesDrawn += static_cast<int>(triangles_.size());
}

}  // namespace engine::detail
