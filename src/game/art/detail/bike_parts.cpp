/*
 * Draws the parts a motorbike picture is assembled from: tyres, rims, tubes, chrome, body panels,
 * engine, shock and headlight. The parts are layered back to front on the caller's canvas, so the
 * order of strokes and fills matters. Many shapes are stroked dark first and filled afterwards;
 * the fill hides the inner half of the stroke and leaves a thin outline outside. Wheel details are
 * sized as fractions of the radius, so they scale with the wheel. DrawWheel joins a tyre and a rim
 * through the shared RimRadiusFor ratio. TyreColorsFor supplies the colours and tread flags that
 * DrawTyre follows.
 */
#include "game/art/detail/bike_parts.h"

#include <cmath>

namespace flipline::art {

namespace {

// With y pointing down, angles grow clockwise on screen and -kPi * 0.5f points straight up, which
// is where several rim patterns place their first arm.
Vector2 Polar(Vector2 o, float r, float a) {
    return {o.x + r * std::cos(a), o.y + r * std::sin(a)};
}

// Starts a separate line with MoveTo, so many spokes can share one path and be stroked together.
void Spoke(Path& p, Vector2 a, Vector2 b) {
    p.MoveTo(a).LineTo(b);
}

}  // namespace

// Paint that is already dark gets a fixed near-black outline instead of a darkened copy of itself.
Color OutlineFor(Color paint) {
    return Luma(paint) < 0.25f ? Hex(0x05070A) : Darken(paint, 0.6f);
}

}  // namespace flipline::art

namespace flipline {

// The values are rubber, tread, knobby, grooves and wall, in that order. SlickGrey sets neither
// tread flag, so DrawTyre never uses its tread colour. The return after the switch covers values
// outside the enum and matches KnobbyBlack.
TyreColors TyreColorsFor(TyreLook look) {
    using art::Hex;
    switch (look) {
        case TyreLook::KnobbyBlack:
            return {Hex(0x2A2C31), Hex(0x1A1B1F), true, false, std::nullopt};
        case TyreLook::StreetBlack:
            return {Hex(0x26282D), Hex(0x3A3D44), false, true, std::nullopt};
        case TyreLook::KnobbyRed:
            return {Hex(0xB52A23), Hex(0x7E1914), true, false, std::nullopt};
        case TyreLook::SlickGrey:
            return {Hex(0x7D838C), Hex(0x646A73), false, false, std::nullopt};
        case TyreLook::KnobbyWhite:
            return {Hex(0xE9ECEF), Hex(0xB9BEC6), true, false, std::nullopt};
        case TyreLook::GoldWall:
            return {Hex(0x232529), Hex(0x35383E), false, true, Hex(0xF2C230)};
    }
    return {Hex(0x2A2C31), Hex(0x1A1B1F), true, false, std::nullopt};
}

}  // namespace flipline

namespace flipline::art {

// DrawTyre measures its sidewall from this radius and DrawWheel sizes the rim with it, so the two
// meet without a gap. A wheel of radius 50 has a rim of 37.
float RimRadiusFor(float wheelRadius) {
    return wheelRadius * 0.74f;
}

void DrawTyre(Canvas& c, Vector2 o, float r, TyreLook look) {
    TyreColors t = TyreColorsFor(look);
    Color edge = Luma(t.rubber) > 0.6f ? Darken(t.rubber, 0.45f) : Hex(0x0C0D10);
    float inner = RimRadiusFor(r);
    if (t.knobby) {
        // Blocks stand out past the round carcass.
        Path knobs;
        // The count follows the radius, so blocks keep a similar size on any wheel: radius 40
        // gives 34. Each block's base spans 55 percent of its share of the circle, and its top is
        // a little narrower.
        int count = int(std::round(r * 0.85f));
        for (int i = 0; i < count; ++i) {
            float a = 2 * kPi * float(i) / float(count);
            float half = kPi / float(count) * 0.55f;
            knobs.AddPolygon({Polar(o, r * 0.9f, a - half), Polar(o, r * 1.05f, a - half * 0.8f),
                              Polar(o, r * 1.05f, a + half * 0.8f), Polar(o, r * 0.9f, a + half)});
        }
        c.Stroke(knobs, StrokeStyle{r * 0.06f, LineJoin::Round}, Paint::Solid(edge));
        c.Fill(knobs, t.tread);
    }
    // Painted over the knobs, whose bases start at 0.9 r, so only the part from r to 1.05 r shows.
    // The gradient stops begin at 0.70, just inside the 0.74 where the rim takes over.
    Path carcass;
    carcass.AddCircle(o, r);
    c.Stroke(carcass, r * 0.07f, edge);
    c.Fill(carcass, Paint::Radial(o, r,
                                  {{0.70f, Lighten(t.rubber, 0.15f)},
                                   {0.86f, t.rubber},
                                   {1.0f, Darken(t.rubber, 0.35f)}}));
    if (t.grooves) {
        Path grooves;
        grooves.AddCircle(o, r * 0.9f);
        c.Stroke(grooves, r * 0.025f, t.tread);
        Path sipes;
        int count = int(std::round(r * 0.5f));
        for (int i = 0; i < count; ++i) {
            float a = 2 * kPi * float(i) / float(count);
            // The small angle added at the outer end slants each cut.
            sipes.MoveTo(Polar(o, r * 0.92f, a)).LineTo(Polar(o, r * 0.98f, a + 0.08f));
        }
        c.Stroke(sipes, StrokeStyle{r * 0.025f, LineJoin::Round, LineCap::Round},
                 Paint::Solid(t.tread));
    }
    if (t.knobby) {
        Path ring;
        ring.AddCircle(o, r * 0.84f);
        c.Stroke(ring, r * 0.02f, Darken(t.rubber, 0.3f).WithAlpha(0.7f));
    }
    if (t.wall) {
        Path wall;
        // The ring covers about 24 to 52 percent of the sidewall's depth. With r 50 and inner 37
        // it is centred at 41.94 and 3.64 wide.
        wall.AddCircle(o, inner + (r - inner) * 0.38f);
        c.Stroke(wall, (r - inner) * 0.28f, *t.wall);
    }
    // Light catching the upper sidewall.
    Path sheen;
    sheen.Arc(o, (r + inner) * 0.5f, kPi * 1.1f, kPi * 1.55f);
    // White shows less on pale rubber, so the sheen is stronger there.
    c.Stroke(sheen, StrokeStyle{(r - inner) * 0.22f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Color::white().WithAlpha(Luma(t.rubber) > 0.6f ? 0.5f : 0.16f)));
}

// Paints the shadowed well, then the pattern, then the outer band, hub and axle. The band and hub
// come last because they cover the ends of the spokes, which may therefore overrun a little. Line
// patterns are stroked inside their own case; Star5, Disc and the stems of Y6 only collect shapes
// there and are painted after the switch.
void DrawRim(Canvas& c, Vector2 o, float r, RimPattern pattern, Color metal) {
    Color dark = Darken(metal, 0.55f), light = Lighten(metal, 0.45f);
    // The space behind the spokes: the far side of the wheel, in shadow.
    Path well;
    well.AddCircle(o, r);
    c.Fill(well, Paint::Radial(o, r, Hex(0x2E3238), Hex(0x15171B)));
    float hub = r * 0.2f, band = r * 0.86f;
    Path spokes;
    StrokeStyle thin{r * 0.035f, LineJoin::Round, LineCap::Round};
    switch (pattern) {
        case RimPattern::Spokes24:
            for (int i = 0; i < 24; ++i) {
                float a = 2 * kPi * float(i) / 24.0f;
                // Neighbouring spokes lean opposite ways at the hub. The half-radian lean exceeds
                // the spacing of about 0.26, so they cross as on a laced wheel.
                float lace = (i % 2 == 0 ? 1.0f : -1.0f) * 0.5f;
                Spoke(spokes, Polar(o, hub * 0.8f, a + lace), Polar(o, band, a));
            }
            c.Stroke(spokes, thin, Paint::Solid(light));
            break;
        case RimPattern::Spokes12:
            for (int i = 0; i < 12; ++i) {
                float a = 2 * kPi * float(i) / 12.0f;
                Spoke(spokes, Polar(o, hub * 0.8f, a + 0.25f), Polar(o, band, a));
            }
            // The same path is stroked twice, and the narrower light stroke leaves a dark edge of
            // 0.0125 r on each side.
            c.Stroke(spokes, StrokeStyle{r * 0.07f, LineJoin::Round, LineCap::Round},
                     Paint::Solid(dark));
            c.Stroke(spokes, StrokeStyle{r * 0.045f, LineJoin::Round, LineCap::Round},
                     Paint::Solid(light));
            break;
        case RimPattern::Star5:
            for (int i = 0; i < 5; ++i) {
                float a = -kPi * 0.5f + 2 * kPi * float(i) / 5.0f;
                spokes.AddPolygon({Polar(o, hub, a - 0.5f), Polar(o, band, a - 0.12f),
                                   Polar(o, band, a + 0.12f), Polar(o, hub, a + 0.5f)});
            }
            break;
        case RimPattern::Disc: {
            spokes.AddCircle(o, band);
            break;
        }
        case RimPattern::Y6:
            for (int i = 0; i < 6; ++i) {
                float a = -kPi * 0.5f + 2 * kPi * float(i) / 6.0f;
                Vector2 fork = Polar(o, r * 0.5f, a);
                spokes.AddPolygon({Polar(o, hub, a - 0.3f), Polar(o, r * 0.5f, a - 0.09f),
                                   Polar(o, r * 0.5f, a + 0.09f), Polar(o, hub, a + 0.3f)});
                // The two prongs are stroked at once, while the stem waits in spokes until after
                // the switch, so the stem covers the point where the prongs join it.
                Path y;
                y.MoveTo(fork).LineTo(Polar(o, band, a - 0.24f));
                y.MoveTo(fork).LineTo(Polar(o, band, a + 0.24f));
                auto pieces = StrokeStyle{r * 0.1f, LineJoin::Round, LineCap::Round};
                c.Stroke(y, StrokeStyle{r * 0.14f, LineJoin::Round, LineCap::Round},
                         Paint::Solid(dark));
                c.Stroke(y, pieces, Paint::Linear({o.x, o.y - r}, {o.x, o.y + r}, light, metal));
            }
            break;
        case RimPattern::Split10:
            for (int i = 0; i < 5; ++i) {
                float a = -kPi * 0.5f + 2 * kPi * float(i) / 5.0f;
                for (float side : {-1.0f, 1.0f}) {
                    // n is at right angles to the arm and shifts each spoke of a pair by 0.07 r,
                    // putting the two 0.14 r apart. The 0.02 added to the outer angle leans them
                    // slightly further apart towards the band.
                    Vector2 n{-std::sin(a) * side * r * 0.07f, std::cos(a) * side * r * 0.07f};
                    Spoke(spokes, Polar(o, hub, a) + n, Polar(o, band, a + side * 0.02f) + n);
                }
            }
            c.Stroke(spokes, StrokeStyle{r * 0.085f, LineJoin::Round, LineCap::Round},
                     Paint::Solid(dark));
            c.Stroke(spokes, StrokeStyle{r * 0.055f, LineJoin::Round, LineCap::Round},
                     Paint::Linear({o.x, o.y - r}, {o.x, o.y + r}, light, metal));
            break;
    }
    // These patterns are closed areas, so they need a fill over the dark stroke. The spoke
    // patterns are open lines and are already finished.
    if (pattern == RimPattern::Star5 || pattern == RimPattern::Y6 || pattern == RimPattern::Disc) {
        c.Stroke(spokes, StrokeStyle{r * 0.04f, LineJoin::Round}, Paint::Solid(dark));
        c.Fill(spokes, Paint::Linear({o.x - r, o.y - r}, {o.x + r, o.y + r}, light, metal));
    }
    if (pattern == RimPattern::Disc) {
        // Turbine dimples and a lit rim on the cover.
        Path dimples;
        for (int i = 0; i < 8; ++i)
            dimples.AddCircle(Polar(o, r * 0.55f, 2 * kPi * float(i) / 8.0f), r * 0.09f);
        c.Fill(dimples, Darken(metal, 0.35f));
        Path ring;
        ring.AddCircle(o, r * 0.72f);
        c.Stroke(ring, r * 0.03f, light);
    }
    Path rim;
    rim.AddCircle(o, (r + band) * 0.5f);
    // Centred at 0.93 r and 0.16 r wide, the dark stroke runs from 0.85 r to 1.01 r, just over the
    // spoke ends at 0.86 r. The lighter stroke on top is 0.112 r wide and leaves a dark line on
    // both edges.
    c.Stroke(rim, (r - band) + r * 0.02f, dark);
    c.Stroke(rim, StrokeStyle{(r - band) * 0.8f},
             Paint::Linear({o.x, o.y - r}, {o.x, o.y + r}, light, Darken(metal, 0.15f)));
    Path hubDisc;
    hubDisc.AddCircle(o, hub);
    c.Fill(hubDisc, Paint::Radial({o.x - hub * 0.3f, o.y - hub * 0.3f}, hub * 1.3f, light, dark));
    c.Stroke(hubDisc, r * 0.025f, Darken(metal, 0.7f));
    Path axle;
    axle.AddCircle(o, hub * 0.35f);
    c.Fill(axle, Darken(metal, 0.6f));
}

void DrawWheel(Canvas& c, Vector2 o, float r, TyreLook tyre, RimPattern rim, Color metal) {
    // The tyre must come first: its carcass is a full disc, not a ring, and would hide the rim.
    // Knobs reach 1.05 r, slightly past the radius passed in.
    DrawTyre(c, o, r, tyre);
    DrawRim(c, o, RimRadiusFor(r), rim, metal);
}

void DrawTube(Canvas& c, const Path& line, float width, Color color) {
    // The extra 2 is shared by both sides, leaving a one-unit edge. Stroking the whole path dark
    // before any colour keeps outlines from cutting across bends and joints.
    c.Stroke(line, StrokeStyle{width + 2.0f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Darken(color, 0.6f)));
    c.Stroke(line, StrokeStyle{width, LineJoin::Round, LineCap::Round}, Paint::Solid(color));
}

void DrawChrome(Canvas& c, Vector2 from, Vector2 to, float width, Color tint) {
    Vector2 d = (to - from).normalized();
    Vector2 n{-d.y, d.x};
    // The gradient runs from the n side to the opposite side, so this flip keeps the highlight on
    // top whichever end is given first. A tube from (0, 0) to (10, 0) starts with n at (0, 1) and
    // ends with (0, -1). For an exactly vertical tube n.y is 0, and the order of the ends decides
    // which side is lit.
    if (n.y > 0) n = n * -1.0f;  // n points up the screen
    Path line;
    line.MoveTo(from).LineTo(to);
    c.Stroke(line, StrokeStyle{width + 2.0f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Darken(tint, 0.65f)));
    Vector2 mid = (from + to) * 0.5f;
    c.Stroke(line, StrokeStyle{width, LineJoin::Round, LineCap::Round},
             Paint::Linear(mid + n * (width * 0.5f), mid - n * (width * 0.5f),
                           {{0.0f, Lighten(tint, 0.2f)},
                            {0.3f, Color::white()},
                            {0.6f, Darken(tint, 0.25f)},
                            {1.0f, Darken(tint, 0.5f)}}));
}

void DrawPanel(Canvas& c, const Path& shape, Color paint, float outline) {
    auto box = shape.Bounds();
    float top = box.min.y, bottom = box.max.y;
    // Stroked at double width because the fill then covers the inner half, leaving `outline` units
    // visible. Zero or less draws no outline.
    if (outline > 0)
        c.Stroke(shape, StrokeStyle{outline * 2.0f, LineJoin::Round},
                 Paint::Solid(OutlineFor(paint)));
    bool dark = Luma(paint) < 0.25f;
    c.Fill(shape, Paint::Linear({0, top}, {0, bottom},
                                {{0.0f, Lighten(paint, dark ? 0.3f : 0.35f)},
                                 {0.45f, paint},
                                 {1.0f, Darken(paint, dark ? 0.2f : 0.3f)}}));
    PaintSheen(c, shape, top, top + (bottom - top) * 0.7f, dark ? 0.3f : 0.4f);
}

void DrawSeat(Canvas& c, const Path& shape) {
    c.Stroke(shape, StrokeStyle{3.0f, LineJoin::Round}, Paint::Solid(Hex(0x07080A)));
    c.Fill(shape, Hex(0x24262B));
}

void DrawEngine(Canvas& c, const Path& block, float top, float bottom, int fins) {
    c.Stroke(block, StrokeStyle{3.0f, LineJoin::Round}, Paint::Solid(Hex(0x0E1013)));
    c.Fill(block, Paint::Linear({0, top}, {0, bottom}, Hex(0x8A929D), Hex(0x3C424B)));
    // The fin lines run far past the block and rely on the clip to trim them. Save and Restore
    // keep that clip from affecting later drawing.
    c.Save();
    c.ClipTo(block);
    Path lines;
    // Dividing by fins + 1 leaves equal gaps above the first line and below the last: three fins
    // between 0 and 40 fall at 10, 20 and 30.
    float step = (bottom - top) / float(fins + 1);
    for (int i = 1; i <= fins; ++i)
        lines.MoveTo({-1000, top + step * float(i)}).LineTo({1000, top + step * float(i)});
    c.Stroke(lines, 1.4f, Hex(0x23272D, 0.8f));
    c.Restore();
}

void DrawShock(Canvas& c, Vector2 top, Vector2 bottom, float width, Color spring) {
    DrawChrome(c, top, bottom, width * 0.45f);
    // d keeps its full length, so multiplying it by 0 to 1 gives a point along the shock, while n
    // is half the width across it. The coil zigzags between the two sides from 12 to 88 percent of
    // the length, leaving the chrome rod bare at both ends.
    Vector2 d = bottom - top;
    Vector2 n = Vector2{-d.y, d.x}.normalized() * (width * 0.5f);
    Path coil;
    const int turns = 7;
    coil.MoveTo(top + d * 0.12f - n);
    for (int i = 0; i < turns; ++i) {
        float t0 = 0.12f + 0.76f * (float(i) + 0.5f) / float(turns);
        float t1 = 0.12f + 0.76f * (float(i) + 1.0f) / float(turns);
        coil.LineTo(top + d * t0 + n).LineTo(top + d * t1 - n);
    }
    c.Stroke(coil, StrokeStyle{width * 0.42f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Darken(spring, 0.5f)));
    c.Stroke(coil, StrokeStyle{width * 0.26f, LineJoin::Round, LineCap::Round},
             Paint::Solid(spring));
}

void DrawHeadlight(Canvas& c, Vector2 o, float r) {
    Path lamp;
    lamp.AddCircle(o, r);
    // The lamp's fill hides the inner half of this stroke, leaving a bezel 0.15 r wide.
    c.Stroke(lamp, r * 0.3f, Hex(0x202328));
    c.Fill(lamp,
           Paint::Radial({o.x - r * 0.25f, o.y - r * 0.25f}, r, Hex(0xFFFFFF), Hex(0xFFE9A6)));
}

}  // namespace flipline::art
