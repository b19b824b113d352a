#pragma once
// What the vector painter puts inside a shape (a colour or a gradient), how strokes are drawn,
// how overlapping contours count and how new paint meets what is already on the canvas.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace flipline::art {

struct ColorStop {
    float offset = 0.0f;  // 0..1 along the gradient
    engine::Color color;
};

class Paint {
  public:
    enum class Kind { Solid, Linear, Radial };

    static Paint Solid(engine::Color c);
    // Coordinates are those of the path being painted (before the canvas transform).
    static Paint Linear(engine::Vector2 from, engine::Vector2 to, std::vector<ColorStop> stops);
    static Paint Linear(engine::Vector2 from, engine::Vector2 to, engine::Color a, engine::Color b);
    static Paint Radial(engine::Vector2 centre, float radius, std::vector<ColorStop> stops);
    static Paint Radial(engine::Vector2 centre, float radius, engine::Color inner,
                        engine::Color outer);

    Kind kind() const { return kind_; }
    engine::Vector2 from() const { return from_; }
    engine::Vector2 to() const { return to_; }
    float radius() const { return radius_; }
    // Straight-alpha colour at `t` along the stops (clamped to the ends).
    engine::Color At(float t) const;

  private:
    Kind kind_ = Kind::Solid;
    engine::Vector2 from_{}, to_{};
    float radius_ = 1.0f;
    std::vector<ColorStop> stops_;
};

enum class FillRule { NonZero, EvenOdd };

enum class BlendMode {
    Normal,  // paint over
    Add,     // light added (glows, sparkles)
    Erase,   // cuts the shape out of what is there
    Atop,    // paints only where something already is (shading inside a shape)
};

enum class LineJoin { Round, Miter, Bevel };
enum class LineCap { Butt, Round, Square };

struct StrokeStyle {
    float width = 1.0f;
    LineJoin join = LineJoin::Round;
    LineCap cap = LineCap::Round;
    float miterLimit = 4.0f;
};

}  // namespace flipline::art
