/*
 * Draws shapes pixel by pixel into new textures and wraps them as sprites. Each public function
 * asks BoxFor for the scale and a margin wide enough for the shadow, builds a signed distance
 * function for its shape and passes both to Paint. Paint evaluates that function at the pixel
 * centres and layers shadow, border and fill from it, so a new shape needs only a distance
 * function. The Vector4 handed along becomes the sprite's border, in texture pixels.
 */
#include "engine/ui/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {

namespace {

// Signed distance in canvas units from a point of the shape's box (origin top-left, y down),
// negative inside.
using Distance = std::function<float(Vector2)>;

// An S-curve from 0 at e0 to 1 at e1; the two must differ, since their difference is the divisor.
float Smooth(float e0, float e1, float x) {
    float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Straight-alpha "over".
Color Over(Color src, Color dst) {
    // Colours are weighted by alpha and divided by the combined alpha, so half-transparent white
    // over fully transparent black stays white at alpha 0.5. When both are transparent, dst is
    // returned, which avoids dividing by zero and keeps its colour.
    float a = src.a + dst.a * (1.0f - src.a);
    if (a <= 0.0f) return dst;
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1.0f - src.a)) / a; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    // q is measured from the centre of the nearest corner's circle. With half size 50 by 20 and
    // radius 10, a point 55 right of the centre gives q = (15, -10) and a distance of 15 - 10 = 5;
    // the centre itself gives -10 - 10 = -20.
    Vector2 q{std::fabs(p.x - centre.x) - half.x + radius,
              std::fabs(p.y - centre.y) - half.y + radius};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    // Clamping t keeps the nearest point on the segment; the tiny minimum turns a zero-length
    // segment into a plain point instead of 0 / 0.
    float t = Mathf::Clamp01(Vector2::Dot(ap, ab) / std::max(1e-12f, ab.sqrMagnitude()));
    return (ap - ab * t).magnitude();
}

// Any simple polygon: the distance to the nearest edge, negative inside (even-odd rule).
float PolygonDistance(Vector2 p, const std::vector<Vector2>& poly) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[j];
        d = std::min(d, SegmentDistance(p, a, b));
        // Counts edges crossed to the right of p. The first test passes only when a.y and b.y
        // differ, so the division after it cannot be by zero, and a corner level with p is not
        // counted twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -d : d;
}

std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner, int points,
                                float rotationDegrees) {
    std::vector<Vector2> out;
    // A positive inner radius alternates outer and inner corners: 5 points give 10 corners, 36
    // degrees apart. Zero gives a plain polygon.
    int corners = inner > 0.0f ? points * 2 : points;
    for (int i = 0; i < corners; ++i) {
        float r = (inner > 0.0f && i % 2 == 1) ? inner : outer;
        // Point up (y down in the box), then clockwise.
        float a = (-90.0f + rotationDegrees + 360.0f * float(i) / float(corners)) * Mathf::Deg2Rad;
        out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return out;
}

struct Canvas2D {
    float width, height;  // shape box, units
    float scale;
    int margin;  // pixels around the box
};

SpritePtr Paint(const Canvas2D& box, const Distance& dist, const ShapeStyle& s, Vector4 border,
                const char* name) {
    int w = std::max(1, int(std::ceil(box.width * box.scale)) + 2 * box.margin);
    int h = std::max(1, int(std::ceil(box.height * box.scale)) + 2 * box.margin);
    auto tex = std::make_shared<Texture>(w, h);
    tex->setName(name);
    auto& px = tex->mutablePixels();
    float aa = 1.0f / box.scale;  // one pixel, in units
    Color outer = s.borderWidth > 0.0f ? s.borderColor : s.fill;
    Vector2 shadowShift{s.shadowOffset.x, -s.shadowOffset.y};  // into the box's y-down space
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vector2 p{(float(x) + 0.5f - float(box.margin)) / box.scale,
                      (float(y) + 0.5f - float(box.margin)) / box.scale};
            // Even a fully transparent pixel carries the colour of the shape or shadow, so
            // filtering at the edges does not blend in an unrelated one.
            Color out = (s.shadow ? s.shadowColor : outer).WithAlpha(0.0f);
            if (s.shadow) {
                float ds = dist(p - shadowShift);
                // At least one pixel wide, which keeps the two edges passed to Smooth apart and
                // softens even a shadow without blur.
                float blur = std::max(aa, s.shadowBlur);
                float a = 1.0f - Smooth(-blur * 0.5f, blur * 0.5f, ds);
                out = Over(s.shadowColor.WithAlpha(s.shadowColor.a * a), out);
            }
            float d = dist(p);
            // Turns distance into pixel coverage: 0.5 on the outline, 1 from half a pixel inside,
            // 0 from half a pixel outside.
            float cover = Mathf::Clamp01(0.5f - d / aa);
            if (cover > 0.0f) {
                float g = box.height > 0 ? Mathf::Clamp01(p.y / box.height) : 0.0f;
                Color fill = s.fillBottom ? Color::Lerp(s.fill, *s.fillBottom, g) : s.fill;
                // The border colour covers the whole shape and the fill goes on top, inset by
                // borderWidth. With a border of 2 and one pixel per unit, d = -1 shows border only
                // and d = -3 is filled. A translucent fill therefore shows the border colour
                // through.
                if (s.borderWidth > 0.0f) {
                    out = Over(s.borderColor.WithAlpha(s.borderColor.a * cover), out);
                    float inner = Mathf::Clamp01(0.5f - (d + s.borderWidth) / aa);
                    out = Over(fill.WithAlpha(fill.a * inner), out);
                } else {
                    out = Over(fill.WithAlpha(fill.a * cover), out);
                }
            }
            uint8_t* q = &px[(size_t(y) * w + x) * 4];
            q[0] = Color::ToByte(out.r);
            q[1] = Color::ToByte(out.g);
            q[2] = Color::ToByte(out.b);
            q[3] = Color::ToByte(out.a);
        }
    auto sprite = Sprite::FromTexture(tex, name, 100.0f * box.scale);
    sprite->border = border;
    return sprite;
}

Canvas2D BoxFor(float width, float height, const ShapeStyle& s) {
    // Paint divides by the scale, so it must stay above zero.
    float scale = std::max(0.1f, s.pixelScale);
    // Half the blur lies outside the shadow's outline. Blur 8 with offset (2, -4) reaches 4 + 4 =
    // 8 units, which at scale 2 makes 16 pixels, plus one for the soft edge.
    float reach = s.shadow ? s.shadowBlur * 0.5f +
                                 std::max(std::fabs(s.shadowOffset.x), std::fabs(s.shadowOffset.y))
                           : 0.0f;
    int margin = int(std::ceil(reach * scale)) + 1;
    return {std::max(0.0f, width), std::max(0.0f, height), scale, margin};
}

}  // namespace

SpritePtr SpritePainter::RoundedRect(float width, float height, float radius,
                                     const ShapeStyle& style) {
    Canvas2D box = BoxFor(width, height, style);
    // A larger radius would make opposite corners overlap; at the limit the short sides become
    // half circles.
    radius = Mathf::Clamp(radius, 0.0f, std::min(width, height) * 0.5f);
    Vector2 centre{width * 0.5f, height * 0.5f}, half{width * 0.5f, height * 0.5f};
    // The slice border must clear the rounded corner, the drawn border and the margin, so that
    // only straight edges stretch: radius 8, border 2, scale 2 and margin 1 give (8 + 1) * 2 + 1 =
    // 19 pixels.
    float edge =
        std::ceil((std::max(radius, style.borderWidth) + 1.0f) * box.scale) + float(box.margin);
    return Paint(
        box, [=](Vector2 p) { return RoundedBox(p, centre, half, radius); }, style,
        Vector4{edge, edge, edge, edge}, "rounded-rect");
}

SpritePtr SpritePainter::Circle(float diameter, const ShapeStyle& style) {
    Canvas2D box = BoxFor(diameter, diameter, style);
    float r = diameter * 0.5f;
    Vector2 centre{r, r};
    // Half the sprite on each side: sliced wider, it becomes a pill.
    float edge = std::floor(float(int(std::ceil(diameter * box.scale)) + 2 * box.margin) * 0.5f);
    return Paint(
        box, [=](Vector2 p) { return (p - centre).magnitude() - r; }, style,
        Vector4{edge, edge, edge, edge}, "circle");
}

SpritePtr SpritePainter::Ring(float diameter, float thickness, const ShapeStyle& style) {
    Canvas2D box = BoxFor(diameter, diameter, style);
    float r = diameter * 0.5f;
    float t = Mathf::Clamp(thickness, 0.0f, r);
    Vector2 centre{r, r};
    // The band is centred on mid: for diameter 100 and thickness 10 that is 45, so 48 from the
    // centre gives 3 - 5 = -2, inside, and 38 gives 7 - 5 = 2, outside.
    float mid = r - t * 0.5f;
    return Paint(
        box, [=](Vector2 p) { return std::fabs((p - centre).magnitude() - mid) - t * 0.5f; }, style,
        Vector4{}, "ring");
}

SpritePtr SpritePainter::RegularPolygon(float size, int sides, float rotationDegrees,
                                        const ShapeStyle& style) {
    Canvas2D box = BoxFor(size, size, style);
    // The corners lie on a circle of diameter size, so the shape stays in its box at any rotation.
    auto poly = StarPoints({size * 0.5f, size * 0.5f}, size * 0.5f, 0.0f, std::max(3, sides),
                           rotationDegrees);
    return Paint(
        box, [poly](Vector2 p) { return PolygonDistance(p, poly); }, style, Vector4{}, "polygon");
}

SpritePtr SpritePainter::Star(float size, int points, float innerRatio, float rotationDegrees,
                              const ShapeStyle& style) {
    Canvas2D box = BoxFor(size, size, style);
    float outer = size * 0.5f;
    // The lower limit on the ratio keeps the inner radius above zero for a positive size; at zero,
    // StarPoints would return a plain polygon.
    auto poly = StarPoints({outer, outer}, outer, outer * Mathf::Clamp(innerRatio, 0.05f, 1.0f),
                           std::max(2, points), rotationDegrees);
    return Paint(
        box, [poly](Vector2 p) { return PolygonDistance(p, poly); }, style, Vector4{}, "star");
}

}  // namespace engine
