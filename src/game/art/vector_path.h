#pragma once
// Outlines for the vector painter: contours of straight lines, quadratic and cubic Bézier
// curves and arcs, in pixel space (x right, y down; angles turn clockwise on screen). A path is
// flattened into polygons only when it is painted, under the canvas transform of that moment,
// so curves stay smooth at any scale.
#include <vector>

#include "engine/math/vector2.h"
#include "game/art/affine.h"

namespace flipline::art {

using Polygon = std::vector<engine::Vector2>;

class Path {
  public:
    using V = engine::Vector2;

    Path& MoveTo(V p);
    Path& LineTo(V p);
    Path& QuadTo(V control, V p);
    Path& CubicTo(V c1, V c2, V p);
    // An elliptical arc around `centre` from `start` to `end` radians (clockwise when end >
    // start); joined to the open contour by a line, or starting a new one.
    Path& Arc(V centre, float radiusX, float radiusY, float start, float end);
    Path& Arc(V centre, float radius, float start, float end) {
        return Arc(centre, radius, radius, start, end);
    }
    Path& Close();

    // Whole closed contours.
    Path& AddRect(float x, float y, float w, float h);
    Path& AddRoundedRect(float x, float y, float w, float h, float radius);
    Path& AddEllipse(V centre, float radiusX, float radiusY);
    Path& AddCircle(V centre, float radius) { return AddEllipse(centre, radius, radius); }
    Path& AddPolygon(const std::vector<V>& points);
    // Points alternate between outer and inner radius; the first points up.
    Path& AddStar(V centre, float outer, float inner, int points, float rotation = 0.0f);
    Path& AddRegularPolygon(V centre, float radius, int sides, float rotation = 0.0f);
    // A smooth closed curve through the points (Catmull-Rom turned into cubic Béziers).
    Path& AddSmoothClosed(const std::vector<V>& points, float tension = 1.0f);
    // Every contour of `other`, transformed.
    Path& Append(const Path& other, const Affine& t = {});

    bool empty() const { return verbs_.empty(); }
    // A box holding every point, control points included (so never too small).
    struct Box {
        V min, max;
        V size() const { return max - min; }
    };
    Box Bounds() const;
    Path Transformed(const Affine& t) const;

    // The contours as polygons under `t`, curves split until no chord strays further than
    // `tolerance` pixels. Open contours come back as they are (fills close them).
    std::vector<Polygon> Flatten(const Affine& t, float tolerance = 0.08f) const;
    // Which contours are closed, in the order Flatten returns them.
    std::vector<bool> ClosedFlags() const;

  private:
    enum class Verb { Move, Line, Quad, Cubic, Close };
    void EnsureStarted(V p);
    std::vector<Verb> verbs_;
    std::vector<V> points_;
    bool open_ = false;
    V start_{}, last_{};
};

}  // namespace flipline::art
