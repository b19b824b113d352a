/*
 * Builds a mesh from a style by picking one builder function per shape name, then hangs it on a
 * game object with its own material. The builders share a few outline helpers and append swept
 * solids and thin paint slabs into one mesh, with no state kept between calls. The front of a
 * piece is its low z side, so paint is placed at smaller z than the face it covers. A level
 * normally starts from the defaults of a shape, changes what it wants, and passes the style on. A
 * shape name has to agree in the name list, the defaults table and the mesh dispatch.
 */
#include "game/race/piece_looks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/game_object.h"
#include "engine/graphics/extrusion.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"

namespace flipline {

using engine::Color;
using engine::Mesh;
using engine::Vector2;

namespace {

constexpr float kTau = 6.28318530718f;
// Paint on a face: a thin slab this far in front of it, so it sorts after the face.
constexpr float kPaint = 0.012f;

Color Hex(uint32_t rgb) {
    return Color::FromHex(rgb);
}

// A swept outline: `top` on walls that face up, `side` on the others.
Mesh Swept(std::vector<Vector2> outline, float z0, float z1, Color front, Color side, Color top) {
    engine::ExtrudedShape s = engine::ExtrudedShape::Polygon(std::move(outline), z0, z1);
    s.frontColor = front;
    s.sideColor = side;
    s.topColor = top;
    return engine::Extrusion::Build(s);
}

// One colour shaded for all sides: walls drop to 0.74 of it and upward faces rise to 1.18, so an
// edge shows even where front and side have the same paint.
Mesh Solid(std::vector<Vector2> outline, float z0, float z1, Color c) {
    return Swept(std::move(outline), z0, z1, c, c * 0.74f, c * 1.18f);
}

// Corners run counter-clockwise from the lower left. Band and Circle keep the same winding when
// their sizes are positive, so outlines from any of them can be swept alike.
std::vector<Vector2> Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A band of `thickness` along the segment a-b.
std::vector<Vector2> Band(Vector2 a, Vector2 b, float thickness) {
    Vector2 d = b - a;
    float len = d.magnitude();
    // Equal end points have no direction; the empty outline avoids a division by zero below.
    if (len <= 0.0f) return {};
    // The segment's left-hand normal, scaled to half the thickness, so the band lies evenly on
    // both sides of a-b. Its ends are cut square at a and b.
    Vector2 n{-d.y / len * thickness * 0.5f, d.x / len * thickness * 0.5f};
    return {a - n, b - n, b + n, a + n};
}

// A regular polygon with `turn`, in radians, as the angle of its first corner. The first corner is
// not repeated at the end.
std::vector<Vector2> Circle(Vector2 c, float r, int sides, float turn = 0.0f) {
    std::vector<Vector2> out;
    for (int i = 0; i < sides; ++i) {
        float a = turn + kTau * static_cast<float>(i) / static_cast<float>(sides);
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

// A flat paint layer in front of the face at z.
Mesh Paint(std::vector<Vector2> outline, float z, Color c, int layer = 1) {
    // Higher layers lie nearer the viewer. At z = 0, layer 1 fills -0.018 to -0.012 and layer 2
    // fills -0.030 to -0.024, so the layers never share a plane and overlapping paints keep their
    // order.
    float front = z - kPaint * static_cast<float>(layer);
    return Swept(std::move(outline), front - kPaint * 0.5f, front, c, c * 0.8f, c);
}

// An arc of thin bands (ropes hanging in loops).
void Arc(Mesh& m, Vector2 centre, float r, float from, float to, float thickness, float z0,
         float z1, Color c) {
    // Ten straight chords stand in for the curve. Each starts where the previous one ended, so the
    // centre line has no gaps; a zero radius yields only empty bands.
    const int steps = 10;
    Vector2 last{centre.x + r * std::cos(from), centre.y + r * std::sin(from)};
    for (int i = 1; i <= steps; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / steps;
        Vector2 p{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
        m.Append(Solid(Band(last, p, thickness), z0, z1, c));
        last = p;
    }
}

Mesh Crate(const PieceLookStyle& s) {
    float w = s.size.x * 0.5f, h = s.size.y;
    Color wood = s.color, dark = s.color * 0.62f;
    Mesh m = Swept(Rect(-w, 0, w, h), s.z0, s.z1, wood, wood * 0.76f, wood * 1.2f);
    // The frame width follows the shorter of half width and height, so a long, low crate does not
    // get a frame that swallows its face. A 1 by 1 crate gives min(0.5, 1) * 0.16 = 0.08.
    float f = std::min(w, h) * 0.16f;
    // The frame, the diagonal brace, then the red band with its warning diamond.
    for (auto& r :
         {Rect(-w, 0, w, f), Rect(-w, h - f, w, h), Rect(-w, 0, -w + f, h), Rect(w - f, 0, w, h)})
        m.Append(Paint(r, s.z0, dark));
    m.Append(Paint(Band({-w + f, f}, {w - f, h - f}, f * 1.1f), s.z0, dark));
    // Layer 2 puts the band over the frame and brace, and the diamond goes to layer 3. On a crate
    // of height 1 the band spans 0.38 to 0.62 and the diamond 0.34 to 0.66, so its points stick
    // out past the band.
    m.Append(Paint(Rect(-w, h * 0.38f, w, h * 0.62f), s.z0, s.accent, 2));
    float d = h * 0.16f;
    m.Append(Paint({{0, h * 0.5f - d}, {d, h * 0.5f}, {0, h * 0.5f + d}, {-d, h * 0.5f}}, s.z0,
                   Hex(0xF6C945u), 3));
    return m;
}

Mesh Plank(const PieceLookStyle& s) {
    float w = s.size.x * 0.5f, h = s.size.y;
    Mesh m = Solid(Rect(-w, 0, w, h), s.z0, s.z1, s.color);
    m.Append(Paint(Rect(-w, h * 0.35f, w, h * 0.65f), s.z0, s.accent));
    return m;
}

Mesh Spikes(const PieceLookStyle& s) {
    float w = s.size.x * 0.5f, h = s.size.y;
    float base = h * 0.18f;
    Mesh m =
        Swept(Rect(-w, 0, w, base), s.z0, s.z1, Hex(0x3E434Du), Hex(0x2E323Au), Hex(0x6A717Eu));
    // At least one tooth, since the count divides the width. Six teeth on a strip 3 wide are 0.5
    // wide each.
    int n = std::max(1, s.count);
    float tooth = (2.0f * w) / static_cast<float>(n);
    float mid = (s.z0 + s.z1) * 0.5f;
    // Two staggered rows, so the strip has depth.
    for (int row = 0; row < 2; ++row) {
        float za = row == 0 ? s.z0 : mid, zb = row == 0 ? mid : s.z1;
        // The back row moves half a tooth to the right, which puts its points in the gaps of the
        // front row. It is also a little darker, so the rows can be told apart.
        float shift = row == 0 ? 0.0f : tooth * 0.5f;
        Color steel = row == 0 ? s.color : s.color * 0.86f;
        for (int i = 0; i < n; ++i) {
            float x0 = -w + tooth * static_cast<float>(i) + shift;
            // The shifted row would run past the end of the base; the clamp cuts its last tooth at
            // w, and the tip is then centred on what is left.
            float x1 = std::min(w, x0 + tooth);
            if (x1 - x0 < tooth * 0.5f) continue;
            float cx = (x0 + x1) * 0.5f;
            m.Append(Swept({{x0, base}, {x1, base}, {cx, h}}, za, zb, steel, steel * 0.7f,
                           steel * 1.15f));
            if (row == 0) {
                // The coloured tip takes the top 28% of the tooth. The same fraction is used
                // across and down, so its slanted edges lie exactly on those of the tooth. With h
                // = 1 the base is 0.18 high and the tip begins at 1 - 0.82 * 0.28 = 0.77.
                float t = 0.28f;
                m.Append(Paint({{cx - (cx - x0) * t, h - (h - base) * t},
                                {cx + (x1 - cx) * t, h - (h - base) * t},
                                {cx, h}},
                               za, s.accent));
            }
        }
    }
    return m;
}

Mesh Saw(const PieceLookStyle& s) {
    float r = s.size.x * 0.5f;
    // Fewer than six teeth are raised to six. The radius comes from the width alone; the height is
    // not used.
    int teeth = std::max(6, s.count);
    std::vector<Vector2> blade;
    for (int i = 0; i < teeth; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(teeth);
        // Each tooth is a root at 0.8 r and a point at r, placed 62% of the way to the next root.
        // The long rise and short drop give the teeth their lean. With 14 teeth the pitch is 25.7
        // degrees and the point comes 15.9 degrees after its root.
        float b = a + kTau * 0.62f / static_cast<float>(teeth);
        blade.push_back({r * 0.8f * std::cos(a), r * 0.8f * std::sin(a)});
        blade.push_back({r * std::cos(b), r * std::sin(b)});
    }
    // The blade sits in the middle of the depth range and is at most 0.16 thick, however deep the
    // range is. A range shallower than that makes it thinner.
    float mid = (s.z0 + s.z1) * 0.5f, half = std::min(0.08f, (s.z1 - s.z0) * 0.5f);
    Mesh m = Swept(blade, mid - half, mid + half, s.color, s.color * 0.72f, s.color * 1.1f);
    // A brushed ring, the hub and its bolts.
    m.Append(Paint(Circle({}, r * 0.62f, 24), mid - half, s.color * 0.9f));
    // The hub sticks out 0.06 on both sides of the blade, so the bolts below are painted at the
    // hub's front and not at the blade's. They reach 0.19 r from the centre, inside the hub's 0.26
    // r.
    m.Append(Solid(Circle({}, r * 0.26f, 16), mid - half - 0.06f, mid + half + 0.06f, s.accent));
    for (int i = 0; i < 4; ++i) {
        float a = kTau * static_cast<float>(i) / 4.0f + 0.4f;
        m.Append(Paint(Circle({r * 0.15f * std::cos(a), r * 0.15f * std::sin(a)}, r * 0.04f, 8),
                       mid - half - 0.06f, Hex(0x23262Cu)));
    }
    return m;
}

Mesh Pad(const PieceLookStyle& s) {
    float w = s.size.x * 0.5f, h = s.size.y;
    Mesh m = Swept(Rect(-w, 0, w, h * 0.42f), s.z0, s.z1, Hex(0x343A46u), Hex(0x262B33u),
                   Hex(0x525A69u));
    // Springs under the plate.
    for (float x : {-w * 0.55f, w * 0.55f})
        for (int i = 0; i < 3; ++i) {
            // Three slanted bands stacked from 0.42 h to 0.75 h fill the space between the base
            // and the plate, which starts at 0.76 h. Changing the base height or the band step
            // means moving the plate too.
            float y0 = h * (0.42f + 0.11f * static_cast<float>(i));
            m.Append(Solid(Band({x - w * 0.18f, y0}, {x + w * 0.18f, y0 + h * 0.11f}, 0.06f),
                           s.z0 * 0.5f, s.z1 * 0.5f, Hex(0xB8BEC8u)));
        }
    m.Append(Swept(Rect(-w * 1.02f, h * 0.76f, w * 1.02f, h), s.z0, s.z1, s.color, s.color * 0.75f,
                   s.color * 1.25f));
    // The arrow is sized from the height alone and spans 0.08 h to 0.36 h, so it stays on the
    // base, below its top edge at 0.42 h.
    float a = h * 0.14f;
    m.Append(Paint({{-a, h * 0.08f},
                    {a, h * 0.08f},
                    {a, h * 0.2f},
                    {a * 2.0f, h * 0.2f},
                    {0, h * 0.36f},
                    {-a * 2.0f, h * 0.2f},
                    {-a, h * 0.2f}},
                   s.z0, s.accent));
    return m;
}

Mesh Chevrons(const PieceLookStyle& s) {
    float w = s.size.x, h = s.size.y;
    int n = std::max(1, s.count);
    float step = w / static_cast<float>(n);
    // Bar width follows the spacing, but the reach of the point follows the height. Tall, closely
    // set chevrons therefore nest into each other, and the last point can pass the right edge: at
    // 1 by 1 with four of them it ends at x = 0.25 + 0.08 + 0.45 = 0.78, not 0.5.
    float t = step * 0.32f, d = h * 0.45f;
    Mesh m;
    for (int i = 0; i < n; ++i) {
        float x = -w * 0.5f + step * static_cast<float>(i);
        Color c = i % 2 == 0 ? s.color : s.accent;
        m.Append(Swept(
            {{x, 0}, {x + t, 0}, {x + t + d, h * 0.5f}, {x + t, h}, {x, h}, {x + d, h * 0.5f}},
            s.z0, s.z1, c, c * 0.8f, c));
    }
    return m;
}

Mesh Platform(const PieceLookStyle& s) {
    float w = s.size.x * 0.5f, h = s.size.y;
    Mesh m = Swept(Rect(-w, 0, w, h), s.z0, s.z1, s.color, s.color * 0.75f, s.color * 1.35f);
    // The hazard band is at most 0.22 high, so a thick platform keeps a narrow strip along its top
    // edge.
    float band = std::min(h * 0.6f, 0.22f);
    float stripe = band * 1.4f;
    // Stripes and gaps are equally long, and a stripe is started only if more than half of it
    // fits. That leaves over 0.7 band of width for a slant of 0.6 band, so a cut stripe does not
    // fold over itself. A platform 4 by 0.5 has stripes of 0.308 every 0.616; the seventh starts
    // at 1.696 and is cut at 2.
    for (float x = -w; x < w - stripe * 0.5f; x += stripe * 2.0f) {
        float x1 = std::min(w, x + stripe);
        m.Append(Paint({{x, h - band},
                        {x1 - band * 0.6f, h - band},
                        {x1, h - band * 0.05f},
                        {x + band * 0.6f, h - band * 0.05f}},
                       s.z0, s.accent));
    }
    return m;
}

Mesh Claw(const PieceLookStyle& s) {
    float w = s.size.x * 0.5f, h = s.size.y;
    Color steel = s.color, arm = s.accent;
    float zt0 = s.z0, zt1 = s.z1;
    // The tray: a floor, a low lip to ride over and a tall jaw at the far end.
    Mesh m = Swept(Rect(-w, 0, w, 0.18f), zt0, zt1, steel, steel * 0.72f, steel * 1.3f);
    // The ramp reaches 0.7 beyond the tray's left end and rises to the height of the floor, so
    // there is no step at the join. The mesh is therefore wider than the style's width.
    m.Append(Swept({{-w - 0.7f, 0}, {-w, 0}, {-w, 0.18f}}, zt0, zt1, steel, steel * 0.72f,
                   steel * 1.3f));
    m.Append(Swept({{w - 0.16f, 0}, {w + 0.12f, 0}, {w + 0.12f, 1.1f}, {w - 0.3f, 0.9f}}, zt0, zt1,
                   arm, arm * 0.7f, arm * 1.2f));
    // The hanger: two bars from the tray's ends to the hook, behind and in front of the bike.
    Vector2 hook{0, h};
    // The bars lie wholly outside the tray's depth range, one pair on each side, which leaves the
    // space between them clear.
    for (float z : {zt0 - 0.05f, zt1 + 0.05f}) {
        m.Append(Solid(Band({-w + 0.2f, 0.1f}, hook, 0.12f), z - 0.05f, z + 0.05f, arm));
        m.Append(Solid(Band({w - 0.1f, 0.9f}, hook, 0.12f), z - 0.05f, z + 0.05f, arm));
    }
    // The pin is long enough to cross both pairs of bars, which end 0.1 outside the tray, and
    // shows 0.02 beyond each. The cable above it rises 6 units past the style's height.
    m.Append(Solid(Circle(hook, 0.22f, 10), zt0 - 0.12f, zt1 + 0.12f, Hex(0x2C3038u)));
    m.Append(Solid(Rect(-0.08f, h, 0.08f, h + 6.0f), -0.08f, 0.08f, Hex(0x2C3038u)));
    return m;
}

Mesh Rail(const PieceLookStyle& s) {
    float w = s.size.x * 0.5f, h = s.size.y;
    Color wood = s.accent, steel = s.color;
    Mesh m;
    // Rounding down keeps ties at least 0.7 apart once the segment is 1.4 long, and shorter ones
    // still get two. A segment of 3 has 4 ties, 0.75 apart.
    int ties = std::max(2, static_cast<int>(s.size.x / 0.7f));
    float gap = (2.0f * w) / static_cast<float>(ties);
    for (int i = 0; i < ties; ++i) {
        // Each tie is centred in its share of the length, leaving half a gap at both ends.
        // Segments of equal length laid end to end thus keep an even spacing over the join.
        float x = -w + gap * (static_cast<float>(i) + 0.5f);
        m.Append(Swept(Rect(x - gap * 0.3f, 0, x + gap * 0.3f, h * 0.5f), s.z0, s.z1, wood,
                       wood * 0.7f, wood * 1.2f));
    }
    // The beam the wheels run on, and a second rail behind.
    m.Append(Swept(Rect(-w, h * 0.42f, w, h), s.z0 + 0.1f, s.z0 + 0.35f, steel, steel * 0.7f,
                   steel * 1.4f));
    m.Append(Swept(Rect(-w, h * 0.42f, w, h), s.z1 - 0.35f, s.z1 - 0.1f, steel * 0.85f,
                   steel * 0.6f, steel * 1.2f));
    return m;
}

Mesh Rope(const PieceLookStyle& s) {
    Mesh m = Solid(Band({0, 0}, s.size, 0.08f), s.z0, s.z1, s.color);
    // A lighter strand twisted along it.
    float len = s.size.magnitude();
    // Strand pieces are about half a unit long and every second one is painted. A far end at (3,
    // 4) gives a length of 5, so 10 pieces and 5 painted ones.
    int n = std::max(2, static_cast<int>(len / 0.5f));
    for (int i = 0; i < n; i += 2) {
        Vector2 a = s.size * (static_cast<float>(i) / n);
        Vector2 b = s.size * (static_cast<float>(i + 1) / n);
        m.Append(Paint(Band(a, b, 0.04f), s.z0, s.accent));
    }
    return m;
}

Mesh Coil(const PieceLookStyle& s) {
    float r = s.size.x * 0.5f;
    Mesh m;
    int loops = std::max(1, s.count);
    for (int i = 0; i < loops; ++i) {
        // Each loop is 0.16 r smaller than the one before, which keeps the radius positive for up
        // to seven loops (0.04 r for the seventh).
        float ri = r * (1.0f - 0.16f * static_cast<float>(i));
        float z = s.z0 + (s.z1 - s.z0) * static_cast<float>(i) / static_cast<float>(loops);
        // The centre lies one radius below the origin, so the loops all touch at the origin and
        // hang from it. The arc leaves out a tenth of the circle, 36 degrees on the right side.
        Arc(m, {0, -ri}, ri, kTau * 0.05f, kTau * 0.95f, 0.07f, z, z + 0.06f,
            i % 2 == 0 ? s.color : s.accent);
    }
    return m;
}

Mesh Tower(const PieceLookStyle& s) {
    float w = s.size.x * 0.5f, h = s.size.y;
    Color c = s.color;
    Mesh m;
    for (float z : {s.z0, s.z1 - 0.16f}) {
        m.Append(Solid(Band({-w, 0}, {-w * 0.25f, h}, 0.18f), z, z + 0.16f, c));
        // The legs lean inwards from w at the ground to a quarter of w at the top. The brace ends
        // below use the same slope, so both must change together.
        m.Append(Solid(Band({w, 0}, {w * 0.25f, h}, 0.18f), z, z + 0.16f, c));
        // Cross braces between the legs.
        for (float y = 0.0f; y + h * 0.25f <= h * 0.95f; y += h * 0.25f) {
            float a = y / h, b = (y + h * 0.25f) / h;
            float xa = w - (w * 0.75f) * a, xb = w - (w * 0.75f) * b;
            m.Append(
                Solid(Band({-xa, y}, {xb, y + h * 0.25f}, 0.08f), z + 0.04f, z + 0.12f, c * 0.85f));
            m.Append(
                Solid(Band({xa, y}, {-xb, y + h * 0.25f}, 0.08f), z + 0.04f, z + 0.12f, c * 0.85f));
        }
    }
    m.Append(
        Swept(Rect(-w * 0.45f, h, w * 0.45f, h + 0.3f), s.z0, s.z1, c * 0.8f, c * 0.6f, c * 1.2f));
    // The disc stands above the cap at the front only, and its top is 0.73 above the style's
    // height.
    m.Append(Solid(Circle({0, h + 0.45f}, 0.28f, 12), s.z0 - 0.05f, s.z0 + 0.1f, s.accent));
    return m;
}

Mesh Log(const PieceLookStyle& s) {
    float w = s.size.x * 0.5f, h = s.size.y * 0.5f;
    // The cut corners take 0.45 of the half height at each end, and the grooves stop where they
    // begin. Height is measured from the middle, so the log can turn about its origin.
    float c = h * 0.45f;
    Mesh m = Swept({{-w + c, -h},
                    {w - c, -h},
                    {w, -h + c},
                    {w, h - c},
                    {w - c, h},
                    {-w + c, h},
                    {-w, h - c},
                    {-w, -h + c}},
                   s.z0, s.z1, s.color, s.color * 0.72f, s.color * 1.2f);
    // Bark grooves along it and the pale cut rings at the ends.
    for (float y : {-h * 0.45f, h * 0.1f, h * 0.55f})
        m.Append(Paint(Rect(-w + c, y - h * 0.06f, w - c, y + h * 0.06f), s.z0, s.color * 0.6f));
    for (float x : {-w + c * 0.5f, w - c * 0.5f})
        m.Append(Paint(Rect(x - c * 0.35f, -h * 0.8f, x + c * 0.35f, h * 0.8f), s.z0, s.accent, 2));
    return m;
}

Mesh Barrier(const PieceLookStyle& s) {
    float w = s.size.x * 0.5f, h = s.size.y;
    Mesh m;
    for (float x : {-w * 0.8f, w * 0.8f})
        m.Append(Solid(Rect(x - 0.05f, 0, x + 0.05f, h * 0.6f), s.z0, s.z0 + 0.1f, Hex(0x4A4F5Au)));
    // The panel begins where the posts end and sits 0.02 in front of them. The whole barrier hangs
    // on z0 and is 0.14 deep; z1 has no effect.
    m.Append(Swept(Rect(-w, h * 0.6f, w, h), s.z0 - 0.02f, s.z0 + 0.12f, s.color, s.color * 0.7f,
                   s.color * 1.1f));
    float band = (h * 0.4f) * 1.2f;
    for (float x = -w; x < w - band * 0.3f; x += band * 2.0f) {
        float x1 = std::min(w, x + band);
        m.Append(Paint({{x, h * 0.6f}, {x1 - band * 0.5f, h * 0.6f}, {x1, h}, {x + band * 0.5f, h}},
                       s.z0 - 0.02f, s.accent));
    }
    return m;
}

Mesh Boulder(const PieceLookStyle& s) {
    float r = s.size.x * 0.5f;
    // Only the width sets the radius. Both patches lie well inside the outline (they reach 0.72 r
    // and 0.59 r), so no paint hangs over the edge.
    Mesh m = Swept(Circle({}, r, 14, 0.2f), s.z0, s.z1, s.color, s.color * 0.72f, s.color * 1.15f);
    m.Append(Paint(Circle({-r * 0.3f, r * 0.3f}, r * 0.3f, 9), s.z0, s.accent));
    m.Append(Paint(Circle({r * 0.35f, -r * 0.25f}, r * 0.16f, 7), s.z0, s.color * 0.6f));
    return m;
}

Mesh Gate(const PieceLookStyle& s) {
    float w = s.size.x * 0.5f, h = s.size.y;
    Mesh m;
    // The posts are centred on the ends of the width, so the opening is 0.28 narrower than the
    // style says: a gate 4 wide leaves 3.72.
    for (float x : {-w, w})
        m.Append(Swept(Rect(x - 0.14f, 0, x + 0.14f, h), s.z0, s.z1, s.color, s.color * 0.7f,
                       s.color * 1.2f));
    m.Append(Swept(Rect(-w - 0.2f, h - 0.45f, w + 0.2f, h), s.z0, s.z1, s.color, s.color * 0.7f,
                   s.color * 1.3f));
    m.Append(Paint(Rect(-w + 0.1f, h - 0.34f, w - 0.1f, h - 0.11f), s.z0, s.accent));
    return m;
}

Mesh Sign(const PieceLookStyle& s) {
    float w = s.size.x * 0.5f, h = s.size.y;
    float board = h * 0.38f;
    // Post and board have a fixed depth around z = 0, so the sign turns about its own middle; z0
    // and z1 are not used.
    Mesh m = Solid(Rect(-0.07f, 0, 0.07f, h - board), -0.07f, 0.07f, Hex(0x5B616Du));
    m.Append(Swept(Rect(-w, h - board, w, h), -0.05f, 0.05f, s.color, s.color * 0.7f, s.color));
    float y = h - board * 0.5f, a = board * 0.3f;
    std::vector<Vector2> arrow = {{-w * 0.7f, y - a * 0.45f}, {w * 0.2f, y - a * 0.45f},
                                  {w * 0.2f, y - a},          {w * 0.75f, y},
                                  {w * 0.2f, y + a},          {w * 0.2f, y + a * 0.45f},
                                  {-w * 0.7f, y + a * 0.45f}};
    // The arrow on both faces: it shows whichever way the board has turned.
    m.Append(Swept(arrow, -0.05f - kPaint, -0.05f, s.accent, s.accent, s.accent));
    // The same outline is used on the back, so both arrows point to the board's +x. Half a turn of
    // the sign reverses the direction shown.
    m.Append(Swept(arrow, 0.05f, 0.05f + kPaint, s.accent, s.accent, s.accent));
    return m;
}

}  // namespace

const std::vector<std::string>& PieceLookShapes() {
    static const std::vector<std::string> shapes = {
        "crate", "plank", "spikes", "saw", "pad",     "chevrons", "platform", "claw", "rail",
        "rope",  "coil",  "tower",  "log", "barrier", "boulder",  "gate",     "sign"};
    return shapes;
}

// An unknown shape keeps its name but gets the style's plain values, white and a count of 0. Size
// and depth are not set here for any shape.
PieceLookStyle PieceLookDefaults(const std::string& shape) {
    PieceLookStyle s;
    s.shape = shape;
    struct Default {
        const char* shape;
        uint32_t color, accent;
        int count;
    };
    static const Default table[] = {
        {"crate", 0xC8842Fu, 0xD7332Bu, 0},    {"plank", 0xB97A35u, 0x8A5526u, 0},
        {"spikes", 0xC9CED6u, 0xB3261Eu, 6},   {"saw", 0xD5D9E0u, 0xC0392Bu, 14},
        {"pad", 0xFF6A3Du, 0xF6C945u, 0},      {"chevrons", 0xFFD23Fu, 0xFF8A1Fu, 4},
        {"platform", 0x56606Eu, 0xF2C230u, 0}, {"claw", 0x6B7482u, 0xF2B134u, 0},
        {"rail", 0x9AA3B0u, 0x6B4A2Bu, 0},     {"rope", 0x4A3A28u, 0x8C7452u, 0},
        {"coil", 0x4A3A28u, 0x7A6244u, 2},     {"tower", 0x7A5434u, 0xC9CED6u, 0},
        {"log", 0x7B5230u, 0xE0C08Au, 0},      {"barrier", 0xF4F4F4u, 0xD7332Bu, 0},
        {"boulder", 0x8C8A86u, 0xB5B2AAu, 0},  {"gate", 0x343A46u, 0x4FE3FFu, 0},
        {"sign", 0x2F6FD0u, 0xFFFFFFu, 0},
    };
    for (const Default& d : table)
        if (shape == d.shape) {
            s.color = Hex(d.color);
            s.accent = Hex(d.accent);
            s.count = d.count;
        }
    return s;
}

Mesh PieceLookMesh(const PieceLookStyle& s) {
    const std::string& k = s.shape;
    if (k == "crate") return Crate(s);
    if (k == "plank") return Plank(s);
    if (k == "spikes") return Spikes(s);
    if (k == "saw") return Saw(s);
    if (k == "pad") return Pad(s);
    if (k == "chevrons") return Chevrons(s);
    if (k == "platform") return Platform(s);
    if (k == "claw") return Claw(s);
    if (k == "rail") return Rail(s);
    if (k == "rope") return Rope(s);
    if (k == "coil") return Coil(s);
    if (k == "tower") return Tower(s);
    if (k == "log") return Log(s);
    if (k == "barrier") return Barrier(s);
    if (k == "boulder") return Boulder(s);
    if (k == "gate") return Gate(s);
    if (k == "sign") return Sign(s);
    // An unknown shape gives an empty mesh and no error, so a misspelt name shows up only as a
    // missing piece.
    return {};
}

// Adds both components on each call, so call it once per object. Mesh and material are new each
// time: recolouring or relighting one piece does not change another with the same style.
void PutPieceLook(engine::GameObject& g, const PieceLookStyle& style, bool glow) {
    g.AddComponent<engine::MeshFilter>()->setSharedMesh(
        std::make_shared<Mesh>(PieceLookMesh(style)));
    auto material = std::make_shared<engine::Material>();
    material->lit = !glow;
    g.AddComponent<engine::MeshRenderer>()->setSharedMaterial(material);
}

}  // namespace flipline
