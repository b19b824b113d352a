// Garage thumbnails painted from the catalogues: bikes, riders, paint swatches, rims, tyres.
#include <cmath>
#include <string>

#include "game/art/detail/art_entries.h"
#include "game/art/detail/bike_art.h"
#include "game/art/detail/bike_parts.h"

namespace flipline::art {

namespace {

void GroundShadow(Canvas& c, Vector2 centre, float rx, float ry) {
    // The soft edge grows with the ellipse's height: ry = 6 gives a blur of 7.2 units.
    Path s;
    s.AddEllipse(centre, rx, ry);
    c.Shadow(s, Color::black().WithAlpha(0.4f), ry * 1.2f);
}

engine::SpritePtr PaintBikeThumb(const std::string& name, const BikeThumbLook& look) {
    Canvas c(256, 160);
    BikeLayout l = LayoutOf(look.style);
    float span = l.maxX - l.minX;
    // The drawing may take up 236 of the 256 pixels, which leaves 10 at each side, and short bikes
    // are enlarged by 1.12 at the most. A span of 295 gives 0.8. A span of 200 would give 1.18 and
    // is held at 1.12.
    float s = std::min(1.12f, 236.0f / span);
    float groundY = 150.0f;
    // x0 is where layout x = 0 lands, chosen so that the middle of minX..maxX falls on 128. With
    // minX = -48 and maxX = 188 the scale is 1 and x0 is 58, so the bike runs from pixel 10 to
    // pixel 246.
    float x0 = 128.0f - (l.minX + l.maxX) * 0.5f * s;
    // Painted before the transform is set, so each length is scaled by hand. The half width runs
    // from the middle of the wheelbase to the outer edge of a wheel.
    GroundShadow(c, {x0 + l.wheelbase * 0.5f * s, groundY - 2},
                 (l.wheelbase * 0.5f + l.wheelRadius) * s, 6);
    c.Save();
    // Points are scaled first and then moved. Layout y = 0 ends up one scaled wheel radius above
    // groundY, so a wheel centred on it just touches the ground line.
    c.Transform(Affine::Translate(x0, groundY - l.wheelRadius * s) * Affine::Scale(s));
    DrawBike(c, look.style, look.paint);
    c.Restore();
    return ToSprite(c, name);
}

// Painted back to front: torso, collar, shell, grille, strap, goggles, peak. Each later part hides
// the edges of those below, so changing the order changes the picture.
engine::SpritePtr PaintRiderThumb(const std::string& name, const RiderThumbLook& look) {
    Canvas c(192, 192);
    const Color suit = look.suit, helmet = look.helmet;
    // Shoulders in the riding jersey.
    Path torso;
    torso.MoveTo({14, 192})
        .CubicTo({16, 152}, {40, 132}, {76, 128})
        .LineTo({124, 128})
        .CubicTo({154, 132}, {176, 152}, {180, 192})
        .Close();
    c.Shadow(torso, Color::black().WithAlpha(0.35f), 8, {0, 2});
    DrawPanel(c, torso, suit, 3.0f);
    c.Save();
    // The clip comes after the panel is drawn, so it trims the stripes and chest patch but not the
    // torso's own outline.
    c.ClipTo(torso);
    Path sleeveStripe;
    // Each MoveTo opens its own contour, so no line joins the two sleeves. Both stripes start
    // outside the torso and are cut at its edge by the clip.
    sleeveStripe.MoveTo({10, 168}).CubicTo({30, 146}, {56, 138}, {78, 140});
    sleeveStripe.MoveTo({182, 168}).CubicTo({164, 146}, {140, 138}, {120, 140});
    // The accent must stand out from the suit: a suit with luma above 0.6 gets a darker one, any
    // other a lighter one. The strap mark uses it again below.
    Color accent = Luma(suit) > 0.6f ? Darken(suit, 0.45f) : Lighten(suit, 0.75f);
    c.Stroke(sleeveStripe, StrokeStyle{9.0f, LineJoin::Round, LineCap::Butt}, Paint::Solid(accent));
    Path chest;
    chest.AddRoundedRect(84, 150, 30, 22, 6);
    c.Fill(chest, accent.WithAlpha(0.9f));
    c.Restore();
    Path collar;
    collar.MoveTo({80, 128}).LineTo({98, 150}).LineTo({118, 128});
    c.Stroke(collar, StrokeStyle{8.0f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Darken(suit, 0.45f)));
    // Helmet: one shell with the chin bar jutting forward, goggles in the eye port, a peak.
    Path shell;
    shell.MoveTo({50, 142})
        .CubicTo({26, 112}, {30, 42}, {90, 24})
        .CubicTo({130, 14}, {160, 38}, {162, 64})
        .LineTo({166, 100})
        .LineTo({180, 124})
        .CubicTo({170, 140}, {140, 148}, {110, 144})
        .Close();
    c.Shadow(shell, Color::black().WithAlpha(0.35f), 8, {0, 3});
    DrawPanel(c, shell, helmet, 3.0f);
    Color mark = (Luma(helmet) > 0.6f ? Darken(helmet, 0.55f) : Color::white()).WithAlpha(0.85f);
    c.Save();
    c.ClipTo(shell);
    Path graphic;
    // The band reaches x = 170, past the front of the shell there, and the clip gives it the
    // shell's contour.
    graphic.MoveTo({40, 60}).CubicTo({70, 40}, {110, 34}, {170, 40});
    graphic.LineTo({170, 52}).CubicTo({112, 48}, {76, 54}, {44, 76}).Close();
    c.Fill(graphic, mark);
    Path chinBand;
    chinBand.MoveTo({120, 106}).LineTo({178, 128});
    c.Stroke(chinBand, StrokeStyle{10.0f, LineJoin::Round, LineCap::Butt},
             Paint::Solid(Darken(helmet, 0.3f)));
    c.Restore();
    Path grille;
    for (int i = 0; i < 3; ++i) {
        // Three slanted bars, each 9 further right and a little lower. The first runs from (142,
        // 124) to (148, 136), the last from (160, 128) to (166, 139).
        float x = 142 + float(i) * 9;
        grille.MoveTo({x, 124 + float(i) * 2}).LineTo({x + 6, 136 + float(i) * 1.5f});
    }
    c.Stroke(grille, StrokeStyle{3.0f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Hex(0x15171B)));
    // The strap runs back round the shell at eye level.
    c.Save();
    // The Restore above dropped the shell clip so that the grille could be painted freely, so it
    // is set again here. The strap's rear end passes the shell and is cut there. Its front end at
    // x = 116 is hidden by the goggles painted next.
    c.ClipTo(shell);
    Path strap;
    strap.MoveTo({116, 82}).CubicTo({90, 82}, {60, 88}, {26, 102});
    c.Stroke(strap, StrokeStyle{11.0f, LineJoin::Round, LineCap::Butt},
             Paint::Solid(Hex(0x1B1D22)));
    Path strapMark;
    strapMark.MoveTo({64, 89}).LineTo({84, 85});
    c.Stroke(strapMark, StrokeStyle{3.0f, LineJoin::Round, LineCap::Round}, Paint::Solid(accent));
    c.Restore();
    Path port;
    port.AddRoundedRect(108, 62, 60, 40, 16);
    c.Fill(port, Hex(0x15171B));
    Path lens;
    // Smaller than the port, which stays visible as a dark frame: 5 units at the left and top, 3
    // at the right, 6 at the bottom.
    lens.AddRoundedRect(113, 67, 52, 29, 12);
    c.Fill(lens,
           Paint::Linear({113, 67}, {165, 96},
                         {{0.0f, Hex(0x7FE0FF)}, {0.5f, Hex(0x3C7BF0)}, {1.0f, Hex(0x8E3CE8)}}));
    Path glint;
    glint.MoveTo({121, 75}).LineTo({138, 73});
    c.Stroke(glint, StrokeStyle{4.0f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Color::white().WithAlpha(0.75f)));
    c.Stroke(lens, 3.0f, Hex(0x0B0C0E));
    Path peak;
    peak.MoveTo({92, 34}).CubicTo({130, 22}, {168, 26}, {186, 40}).LineTo({178, 56});
    peak.CubicTo({154, 48}, {128, 48}, {104, 54}).Close();
    DrawPanel(c, peak, helmet, 3.0f);
    return ToSprite(c, name);
}

engine::SpritePtr PaintSwatch(const std::string& name, Color paint) {
    Canvas c(160, 160);
    Path blob;
    // One radius for each of the 12 points below, 30 degrees apart, so the array length and the
    // loop count must change together. The first point is (78 + 56 * 0.92, 72) = (129.52, 72).
    const float radii[] = {56, 62, 52, 60, 55, 63, 50, 58, 61, 52, 59, 54};
    std::vector<Vector2> pts;
    for (int i = 0; i < 12; ++i) {
        float a = 2 * kPi * float(i) / 12.0f;
        pts.push_back({78 + radii[i] * 0.92f * std::cos(a), 72 + radii[i] * 0.86f * std::sin(a)});
    }
    // The blob and the rounded drips run round in the same direction, so under the non-zero rule
    // their overlaps add up and stay filled instead of cancelling.
    blob.AddSmoothClosed(pts);
    // Drips running down from the blob.
    blob.AddRoundedRect(52, 96, 14, 50, 7);
    blob.AddRoundedRect(96, 100, 11, 36, 5.5f);
    blob.AddCircle({122, 132}, 6);
    blob.AddCircle({34, 124}, 4.5f);
    c.Shadow(blob, Color::black().WithAlpha(0.35f), 7, {0, 3});
    Color edge = OutlineFor(paint);
    // Stroked before the fill: the stroke follows each contour on its own, also where a drip
    // crosses the blob. The fill then covers those inner lines and half of the width, leaving a
    // rim of 2.5 units.
    c.Stroke(blob, StrokeStyle{5.0f, LineJoin::Round}, Paint::Solid(edge));
    c.Fill(blob,
           Paint::Radial(
               {60, 48}, 110,
               {{0.0f, Lighten(paint, 0.35f)}, {0.45f, paint}, {1.0f, Darken(paint, 0.35f)}}));
    Path gloss;
    gloss.AddEllipse({58, 44}, 24, 13);
    c.Save();
    c.Transform(Affine::RotateAround({58, 44}, -0.5f));
    // The gradient spans the ellipse's height, 44 - 13 to 44 + 13. It is given in path units, so
    // it tilts with the ellipse.
    c.Fill(gloss, Paint::Linear({0, 31}, {0, 57}, Color::white().WithAlpha(0.65f),
                                Color::white().WithAlpha(0.0f)));
    c.Restore();
    Path dot;
    dot.AddCircle({92, 34}, 5);
    c.Fill(dot, Color::white().WithAlpha(0.7f));
    return ToSprite(c, name);
}

engine::SpritePtr PaintRimThumb(const std::string& name, RimPattern pattern) {
    Canvas c(160, 160);
    const Vector2 o{80, 78};
    Path outer;
    outer.AddCircle(o, 72);
    c.Shadow(outer, Color::black().WithAlpha(0.4f), 8, {0, 3});
    // A dark disc stands in for the tyre: the rim has radius 64, which leaves a ring 8 wide with
    // the bead line inside it.
    c.Fill(outer, Hex(0x1E2024));
    Path bead;
    bead.AddCircle(o, 66);
    c.Stroke(bead, 3.0f, Hex(0x34373D));
    DrawRim(c, o, 64, pattern, Hex(0xCBD1D9));
    return ToSprite(c, name);
}

engine::SpritePtr PaintWheelThumb(const std::string& name, TyreLook tyre) {
    Canvas c(160, 160);
    const Vector2 o{80, 78};
    Path outer;
    outer.AddCircle(o, 72);
    c.Shadow(outer, Color::black().WithAlpha(0.4f), 8, {0, 3});
    // Rim pattern and colour are fixed, so these thumbnails differ only by tyre.
    DrawWheel(c, o, 69, tyre, RimPattern::Spokes12, Hex(0x9EA6B1));
    return ToSprite(c, name);
}

}  // namespace

// Adds names with painting functions and paints nothing itself. The functions outlive the loops,
// so each captures its name and look by value instead of referring to `looks`. The name ends in
// the catalogue index, so index 3 of the bikes becomes thumb_bike_3. Indices must differ within a
// catalogue for the names to differ.
void AddThumbnailArt(ArtEntries& out, const ArtLooks& looks) {
    for (const BikeThumbLook& b : looks.bikes) {
        std::string n = "thumb_bike_" + std::to_string(b.index);
        out.push_back({n, [n, b] { return PaintBikeThumb(n, b); }});
    }
    for (const RiderThumbLook& r : looks.riders) {
        std::string n = "thumb_rider_" + std::to_string(r.index);
        out.push_back({n, [n, r] { return PaintRiderThumb(n, r); }});
    }
    for (const SwatchLook& s : looks.colors) {
        std::string n = "thumb_color_" + std::to_string(s.index);
        out.push_back({n, [n, s] { return PaintSwatch(n, s.color); }});
    }
    for (const RimThumbLook& r : looks.rims) {
        std::string n = "thumb_rim_" + std::to_string(r.index);
        out.push_back({n, [n, r] { return PaintRimThumb(n, r.pattern); }});
    }
    for (const WheelThumbLook& w : looks.wheels) {
        std::string n = "thumb_wheel_" + std::to_string(w.index);
        out.push_back({n, [n, w] { return PaintWheelThumb(n, w.tyre); }});
    }
}

}  // namespace flipline::art
