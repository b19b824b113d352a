/*
 * Records contours as a list of verbs with a matching list of points, and later turns them into
 * polygons. Each drawing call appends one verb and its points, one for a move or line, two for a
 * quad, three for a cubic and none for a close, and readers walk both lists in step. The shape
 * helpers are built from these same calls. Flattening yields one polygon per contour, and the
 * closed flags follow the same order.
 */
#include "game/art/vector_path.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace flipline::art {

using engine::Vector2;

namespace {

int SegmentsFor(float deviation, float tolerance) {
    // The error of a chord falls with the square of the number of pieces, hence the root. A
    // deviation of 4 with a tolerance of 0.25 needs 4 segments. The clamp keeps at least one
    // segment and caps the cost of huge curves.
    int n = int(std::ceil(std::sqrt(deviation / std::max(1e-3f, tolerance))));
    return std::clamp(n, 1, 256);
}

void FlattenQuad(Polygon& out, Vector2 p0, Vector2 p1, Vector2 p2, float tol) {
    // The largest distance between the curve and a single chord: an eighth of the second
    // derivative, which is twice this difference.
    float dev = (p0 - p1 * 2.0f + p2).magnitude() * 0.25f;
    int n = SegmentsFor(dev, tol);
    // Starts at 1 because p0 is already the last point in `out`.
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / float(n), u = 1.0f - t;
        out.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
    }
}

void FlattenCubic(Polygon& out, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float tol) {
    // The same bound for a cubic. Its second derivative is at most six times the larger
    // difference, and 6/8 is 0.75.
    float dev =
        std::max((p0 - p1 * 2.0f + p2).magnitude(), (p1 - p2 * 2.0f + p3).magnitude()) * 0.75f;
    int n = SegmentsFor(dev, tol);
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / float(n), u = 1.0f - t;
        out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                      p3 * (t * t * t));
    }
}

}  // namespace

void Path::EnsureStarted(V p) {
    // Drawing on after Close opens a new contour at the point where the last one began, so each
    // drawn verb has a Move before it.
    if (!open_) MoveTo(p);
}

Path& Path::MoveTo(V p) {
    verbs_.push_back(Verb::Move);
    points_.push_back(p);
    open_ = true;
    start_ = last_ = p;
    return *this;
}

Path& Path::LineTo(V p) {
    EnsureStarted(last_);
    verbs_.push_back(Verb::Line);
    points_.push_back(p);
    last_ = p;
    return *this;
}

Path& Path::QuadTo(V control, V p) {
    EnsureStarted(last_);
    verbs_.push_back(Verb::Quad);
    points_.push_back(control);
    points_.push_back(p);
    last_ = p;
    return *this;
}

Path& Path::CubicTo(V c1, V c2, V p) {
    EnsureStarted(last_);
    verbs_.push_back(Verb::Cubic);
    points_.push_back(c1);
    points_.push_back(c2);
    points_.push_back(p);
    last_ = p;
    return *this;
}

Path& Path::Arc(V centre, float rx, float ry, float start, float end) {
    auto at = [&](float a) { return V{centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)}; };
    // An open contour is joined to the arc by a straight line. Otherwise the arc starts its own
    // contour.
    if (open_)
        LineTo(at(start));
    else
        MoveTo(at(start));
    float sweep = end - start;
    // No piece spans more than about a quarter turn, where one cubic still follows the arc
    // closely. A sweep of 3 radians gives 2 pieces of 1.5 each.
    int pieces = std::max(1, int(std::ceil(std::fabs(sweep) / (engine::Mathf::PI * 0.5f))));
    float step = sweep / float(pieces);
    // Handle length for a cubic that imitates an arc, about 0.5523 of the radius for a quarter
    // turn. A backward sweep makes step and k negative, which turns the handles round.
    float k = 4.0f / 3.0f * std::tan(step / 4.0f);
    for (int i = 0; i < pieces; ++i) {
        float a0 = start + step * float(i), a1 = a0 + step;
        V p0 = at(a0), p3 = at(a1);
        V t0{-rx * std::sin(a0), ry * std::cos(a0)}, t1{-rx * std::sin(a1), ry * std::cos(a1)};
        CubicTo(p0 + t0 * k, p3 - t1 * k, p3);
    }
    return *this;
}

Path& Path::Close() {
    if (open_) {
        verbs_.push_back(Verb::Close);
        open_ = false;
        // The pen returns to the contour's start, from which a following LineTo sets off.
        last_ = start_;
    }
    return *this;
}

Path& Path::AddRect(float x, float y, float w, float h) {
    return MoveTo({x, y}).LineTo({x + w, y}).LineTo({x + w, y + h}).LineTo({x, y + h}).Close();
}

Path& Path::AddRoundedRect(float x, float y, float w, float h, float r) {
    // A radius above half the shorter side would make the corners overlap. A 10 by 30 rectangle
    // with r = 20 gets r = 5, which rounds its short ends fully.
    r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
    if (r <= 0.0f) return AddRect(x, y, w, h);
    const float pi = engine::Mathf::PI;
    // Ends any open contour, so the first Arc starts a fresh one. The other three join on by
    // lines, which form the straight sides.
    Close();
    Arc({x + w - r, y + r}, r, -pi * 0.5f, 0.0f);
    Arc({x + w - r, y + h - r}, r, 0.0f, pi * 0.5f);
    Arc({x + r, y + h - r}, r, pi * 0.5f, pi);
    Arc({x + r, y + r}, r, pi, pi * 1.5f);
    return Close();
}

Path& Path::AddEllipse(V centre, float rx, float ry) {
    Close();
    Arc(centre, rx, ry, 0.0f, engine::Mathf::PI * 2.0f);
    return Close();
}

Path& Path::AddPolygon(const std::vector<V>& pts) {
    if (pts.empty()) return *this;
    Close();
    MoveTo(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i)
        LineTo(pts[i]);
    return Close();
}

Path& Path::AddStar(V centre, float outer, float inner, int points, float rotation) {
    std::vector<V> pts;
    int corners = std::max(2, points) * 2;
    for (int i = 0; i < corners; ++i) {
        // Even corners lie on the outer radius, odd ones on the inner. Five points make ten
        // corners 36 degrees apart, the first straight up since y grows downwards.
        float r = i % 2 == 0 ? outer : inner;
        float a = -engine::Mathf::PI * 0.5f + rotation +
                  2.0f * engine::Mathf::PI * float(i) / float(corners);
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return AddPolygon(pts);
}

Path& Path::AddRegularPolygon(V centre, float radius, int sides, float rotation) {
    std::vector<V> pts;
    sides = std::max(3, sides);
    for (int i = 0; i < sides; ++i) {
        float a = -engine::Mathf::PI * 0.5f + rotation +
                  2.0f * engine::Mathf::PI * float(i) / float(sides);
        pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return AddPolygon(pts);
}

Path& Path::AddSmoothClosed(const std::vector<V>& pts, float tension) {
    size_t n = pts.size();
    if (n < 3) return AddPolygon(pts);
    Close();
    MoveTo(pts[0]);
    for (size_t i = 0; i < n; ++i) {
        // Indices wrap round the ring. Adding n before subtracting 1 keeps the unsigned index from
        // going below zero at i = 0.
        V p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
        // Each handle runs parallel to the line between the point's two neighbours, so the curve
        // passes through without a kink. With tension 1 and neighbours 60 apart it is 10 long, and
        // with tension 0 the sides are straight.
        V c1 = p1 + (p2 - p0) * (tension / 6.0f);
        V c2 = p2 - (p3 - p1) * (tension / 6.0f);
        CubicTo(c1, c2, p2);
    }
    return Close();
}

Path& Path::Append(const Path& other, const Affine& t) {
    Close();
    size_t k = 0;
    for (Verb v : other.verbs_) {
        switch (v) {
            case Verb::Move:
                MoveTo(t.Apply(other.points_[k++]));
                break;
            case Verb::Line:
                LineTo(t.Apply(other.points_[k++]));
                break;
            case Verb::Quad:
                QuadTo(t.Apply(other.points_[k]), t.Apply(other.points_[k + 1]));
                k += 2;
                break;
            case Verb::Cubic:
                CubicTo(t.Apply(other.points_[k]), t.Apply(other.points_[k + 1]),
                        t.Apply(other.points_[k + 2]));
                k += 3;
                break;
            case Verb::Close:
                Close();
                break;
        }
    }
    return Close();
}

Path::Box Path::Bounds() const {
    if (points_.empty()) return {};
    Box b{points_[0], points_[0]};
    // Control points count too, so the box may be larger than the curve but does not cut it off.
    for (const V& p : points_) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

Path Path::Transformed(const Affine& t) const {
    Path p;
    p.Append(*this, t);
    return p;
}

// Points are transformed before the curves are split, so `tol` is measured in the target's units
// and an enlarged shape gets more segments.
std::vector<Polygon> Path::Flatten(const Affine& t, float tol) const {
    std::vector<Polygon> out;
    size_t k = 0;
    Vector2 cur{};
    for (Verb v : verbs_) {
        switch (v) {
            case Verb::Move:
                out.emplace_back();
                cur = t.Apply(points_[k++]);
                out.back().push_back(cur);
                break;
            case Verb::Line:
                cur = t.Apply(points_[k++]);
                out.back().push_back(cur);
                break;
            case Verb::Quad: {
                Vector2 c = t.Apply(points_[k]), p = t.Apply(points_[k + 1]);
                FlattenQuad(out.back(), cur, c, p, tol);
                cur = p;
                k += 2;
                break;
            }
            case Verb::Cubic: {
                Vector2 c1 = t.Apply(points_[k]), c2 = t.Apply(points_[k + 1]),
                        p = t.Apply(points_[k + 2]);
                FlattenCubic(out.back(), cur, c1, c2, p, tol);
                cur = p;
                k += 3;
                break;
            }
            case Verb::Close:
                // Adds no point. Whether a contour is closed is told only by ClosedFlags.
                break;
        }
    }
    return out;
}

std::vector<bool> Path::ClosedFlags() const {
    std::vector<bool> flags;
    for (Verb v : verbs_) {
        // One flag per Move, just as Flatten starts one polygon per Move, so the two results can
        // be read by the same index.
        if (v == Verb::Move) flags.push_back(false);
        if (v == Verb::Close && !flags.empty()) flags.back() = true;
    }
    return flags;
}

}  // namespace flipline::art
