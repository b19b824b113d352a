/*
 * Turns polylines into overlapping convex pieces rather than one outline, which avoids having to
 * work out how inner corners intersect. StrokePieces removes repeated points from a line, and
 * StrokeLine then emits a quad per segment, joins at the corners and caps at open ends. The pieces
 * pass through AddPiece, which gives them one winding direction; the non-zero fill relies on that
 * to merge them. Directions are normalized throughout, so the removal of repeats has to come
 * first.
 */
#include "game/art/detail/stroker.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "game/art/detail/rasterizer.h"

namespace flipline::art::detail {

using engine::Vector2;

namespace {

// Largest distance, in pixels, that a flat side may stray from the true arc, until the minimum
// step in ArcStep takes over.
constexpr float kTolerance = 0.08f;

Vector2 Perp(Vector2 d) {
    return {-d.y, d.x};
}

void AddPiece(std::vector<Polygon>& out, Polygon p) {
    if (p.size() < 3) return;
    // Pieces wound in opposite directions would cancel where they overlap and leave holes under
    // the non-zero rule.
    if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    out.push_back(std::move(p));
}

// Angle whose chord lies kTolerance inside the arc. Radius 10 gives about 0.253 radians, so a full
// disc gets 25 sides. The early return keeps the acos argument in range for tiny radii, and the
// 0.05 minimum limits a disc to 126 sides.
float ArcStep(float radius) {
    if (radius <= kTolerance) return engine::Mathf::PI * 0.5f;
    return std::max(0.05f, 2.0f * std::acos(1.0f - kTolerance / radius));
}

void AddDisc(std::vector<Polygon>& out, Vector2 c, float r) {
    int n = std::max(8, int(std::ceil(2.0f * engine::Mathf::PI / ArcStep(r))));
    Polygon p;
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * engine::Mathf::PI * float(i) / float(n);
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    AddPiece(out, std::move(p));
}

// Fills the gap on the outer side of a turn at `p` from direction d0 to d1.
void AddJoin(std::vector<Polygon>& out, Vector2 p, Vector2 d0, Vector2 d1, float hw,
             const StrokeStyle& style) {
    float cross = d0.x * d1.y - d0.y * d1.x;
    float dot = Vector2::Dot(d0, d1);
    // Nearly straight lines leave no gap. The dot test matters because a full turn back also has a
    // cross product near zero, yet still needs its join.
    if (std::fabs(cross) < 1e-4f && dot > 0.0f) return;
    // Picks the outer side. Going right then down, (1,0) to (0,1), the cross product is 1, so the
    // normals are flipped to point up and right, where the gap opens.
    float side = cross > 0.0f ? -1.0f : 1.0f;
    Vector2 a = Perp(d0) * side, b = Perp(d1) * side;
    if (style.join == LineJoin::Round) {
        float a0 = std::atan2(a.y, a.x), a1 = std::atan2(b.y, b.x);
        float delta = a1 - a0;
        // Brings the sweep into -PI to PI so the pie takes the short way round the corner.
        while (delta > engine::Mathf::PI)
            delta -= 2.0f * engine::Mathf::PI;
        while (delta < -engine::Mathf::PI)
            delta += 2.0f * engine::Mathf::PI;
        int n = std::max(1, int(std::ceil(std::fabs(delta) / ArcStep(hw))));
        Polygon pie{p};
        for (int i = 0; i <= n; ++i) {
            float t = a0 + delta * float(i) / float(n);
            pie.push_back({p.x + hw * std::cos(t), p.y + hw * std::sin(t)});
        }
        AddPiece(out, std::move(pie));
        return;
    }
    Vector2 pa = p + a * hw, pb = p + b * hw;
    if (style.join == LineJoin::Miter) {
        Vector2 m = (a + b).normalized();
        float c = Vector2::Dot(m, a);
        // `c` is the cosine of half the turn, so the tip lies hw / c from the corner. A right
        // angle gives a ratio of 1.41. Sharper turns exceed the limit and fall through to the
        // bevel, and the small bound avoids dividing by almost zero.
        if (c > 1e-3f && 1.0f / c <= style.miterLimit) {
            AddPiece(out, {p, pa, p + m * (hw / c), pb});
            return;
        }
    }
    AddPiece(out, {p, pa, pb});
}

// Drops points within 0.0001 pixels of the last one kept, and a closing point that repeats the
// first. A line of identical points shrinks to one, which StrokeLine treats as a dot.
Polygon WithoutRepeats(const Polygon& line, bool closed) {
    Polygon pts;
    for (const Vector2& v : line)
        if (pts.empty() || (v - pts.back()).sqrMagnitude() > 1e-8f) pts.push_back(v);
    if (closed && pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= 1e-8f)
        pts.pop_back();
    return pts;
}

void StrokeLine(std::vector<Polygon>& out, Polygon pts, bool closed, const StrokeStyle& style,
                float hw) {
    // A single point has no direction: it becomes a disc or an upright square depending on the
    // cap, and nothing with any other cap.
    if (pts.size() == 1) {
        if (style.cap == LineCap::Round) AddDisc(out, pts[0], hw);
        if (style.cap == LineCap::Square) {
            Vector2 p = pts[0];
            AddPiece(out, {{p.x - hw, p.y - hw},
                           {p.x + hw, p.y - hw},
                           {p.x + hw, p.y + hw},
                           {p.x - hw, p.y + hw}});
        }
        return;
    }
    if (!closed && style.cap == LineCap::Square) {
        // Square caps just lengthen the end segments by half the width, so this must happen before
        // the quads are built.
        pts.front() = pts.front() - (pts[1] - pts[0]).normalized() * hw;
        size_t n = pts.size();
        pts.back() = pts.back() + (pts[n - 1] - pts[n - 2]).normalized() * hw;
    }
    size_t n = pts.size();
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        Vector2 p0 = pts[i], p1 = pts[(i + 1) % n];
        Vector2 nrm = Perp((p1 - p0).normalized()) * hw;
        AddPiece(out, {p0 + nrm, p1 + nrm, p1 - nrm, p0 - nrm});
    }
    // Open lines have no join at their two ends; closed ones have one at every point, wrapping
    // round.
    size_t firstJoin = closed ? 0 : 1;
    size_t lastJoin = closed ? n : n - 1;
    for (size_t i = firstJoin; i < lastJoin; ++i) {
        Vector2 prev = pts[(i + n - 1) % n], p = pts[i], next = pts[(i + 1) % n];
        AddJoin(out, p, (p - prev).normalized(), (next - p).normalized(), hw, style);
    }
    if (!closed && style.cap == LineCap::Round) {
        AddDisc(out, pts.front(), hw);
        AddDisc(out, pts.back(), hw);
    }
}

}  // namespace

std::vector<Polygon> StrokePieces(const std::vector<Polygon>& lines,
                                  const std::vector<bool>& closed, const StrokeStyle& style,
                                  float width) {
    std::vector<Polygon> out;
    float hw = width * 0.5f;
    if (hw <= 0.0f) return out;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Lines without a matching entry in `closed` are treated as open.
        bool isClosed = i < closed.size() && closed[i];
        Polygon pts = WithoutRepeats(lines[i], isClosed);
        if (pts.empty()) continue;
        StrokeLine(out, std::move(pts), isClosed, style, hw);
    }
    return out;
}

}  // namespace flipline::art::detail
