#pragma once
// Paints UI art procedurally: rounded rectangles (panels, buttons), circles (and pills when
// sliced), rings, regular polygons and stars, with an optional border, a vertical gradient and
// a soft drop shadow. Edges are anti-aliased from exact signed distances (coverage over one
// pixel). Sizes are canvas units; pixelScale paints that many pixels per unit for canvases
// that are scaled up (the sprite's pixelsPerUnit follows, so its native size stays the same).
// Rounded rectangles and circles come with 9-slice borders for Image::Type::Sliced; a shadow
// adds a margin around the shape inside the sprite.
#include <optional>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"

namespace engine {

struct ShapeStyle {
    Color fill = Color::white();
    // A vertical gradient: fill at the top, fillBottom at the bottom.
    std::optional<Color> fillBottom;
    float borderWidth = 0.0f;  // drawn inside the shape's edge
    Color borderColor = Color::black();
    bool shadow = false;
    float shadowBlur = 4.0f;
    Vector2 shadowOffset{0.0f, -2.0f};  // y up, as on the canvas
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
    float pixelScale = 1.0f;
};

class SpritePainter {
  public:
    static SpritePtr RoundedRect(float width, float height, float radius,
                                 const ShapeStyle& style = {});
    static SpritePtr Circle(float diameter, const ShapeStyle& style = {});
    static SpritePtr Ring(float diameter, float thickness, const ShapeStyle& style = {});
    static SpritePtr RegularPolygon(float size, int sides, float rotationDegrees = 0.0f,
                                    const ShapeStyle& style = {});
    // innerRatio: inner radius over outer radius.
    static SpritePtr Star(float size, int points, float innerRatio = 0.5f,
                          float rotationDegrees = 0.0f, const ShapeStyle& style = {});
};

}  // namespace engine
