// Gold coins and blue gems, alone and in heaps.
#include <cmath>

#include "game/art/detail/art_entries.h"
#include "game/art/detail/art_kit.h"
#include "game/art/detail/currency_shapes.h"

namespace flipline::art {

namespace {

// One ramp from highlight to outline, shared by the flat and tilted coins so that they match.
const Color kGoldLight = Hex(0xFFF0A0);
const Color kGold = Hex(0xFFC62E);
const Color kGoldDeep = Hex(0xE38D08);
const Color kGoldEdge = Hex(0xB86A00);
const Color kGoldLine = Hex(0x8A4A00);

// Add blending brightens what is already there, so a sparkle goes on after the art beneath it, and
// the restore keeps that mode from reaching later drawing. alpha scales both layers: 0.8 takes the
// centre of the glow from 0.55 to 0.44.
void Sparkle(Canvas& c, Vector2 at, float size, float alpha = 1.0f) {
    c.Save();
    c.setBlend(BlendMode::Add);
    Path glow;
    glow.AddCircle(at, size * 0.55f);
    c.Fill(glow, Paint::Radial(at, size * 0.55f, Color::white().WithAlpha(0.55f * alpha),
                               Color::white().WithAlpha(0.0f)));
    Path star;
    star.AddStar(at, size, size * 0.16f, 4);
    c.Fill(star, Color::white().WithAlpha(alpha));
    c.Restore();
}

engine::SpritePtr PaintGoldIcon() {
    Canvas c(128, 128);
    c.Save();
    // DrawCoinFace works around the origin, so the canvas is moved to the coin's centre, then put
    // back because the sparkle is placed in canvas pixels.
    c.Translate(64, 62);
    DrawCoinFace(c, 54.0f, true);
    c.Restore();
    Sparkle(c, {98, 26}, 15);
    return ToSprite(c, "icon_gold");
}

engine::SpritePtr PaintDiamondIcon() {
    Canvas c(128, 128);
    // This shift stays in force, so the sparkles are placed relative to the gem: {30, 34} lands at
    // (34, 40) on the canvas.
    c.Translate(4, 6);
    DrawGem(c, 120.0f, true);
    Sparkle(c, {30, 34}, 14);
    Sparkle(c, {96, 76}, 9, 0.8f);
    return ToSprite(c, "icon_diamond");
}

engine::SpritePtr PaintGoldPile() {
    Canvas c(256, 192);
    Path floor;
    floor.AddEllipse({128, 170}, 112, 16);
    c.Shadow(floor, Color::black().WithAlpha(0.45f), 12.0f);
    // Back rows first: the heap rises away from the viewer.
    struct Row {
        float y;
        int count;
        float spacing;
    };
    const Row rows[] = {{70, 1, 0},   {88, 2, 40},  {106, 3, 40},
                        {124, 4, 40}, {142, 5, 40}, {158, 6, 38}};
    for (const Row& r : rows) {
        // Centres the row on x = 128: four coins 40 apart start at 68 and end at 188, before
        // jitter.
        float x0 = 128.0f - r.spacing * float(r.count - 1) * 0.5f;
        for (int i = 0; i < r.count; ++i) {
            // A fixed pattern from -2 to 2, not a random one, so the pile comes out the same each
            // time. In the row of two, the coins shift by -1 and 1.
            float jitter = float((i * 7 + r.count * 3) % 5) - 2.0f;
            DrawCoinTilted(c, {x0 + r.spacing * float(i) + jitter, r.y + jitter * 0.5f}, 24.0f,
                           0.42f, 6.0f);
        }
    }
    // Two coins standing up in front of the heap.
    c.Save();
    c.Transform(Affine::RotateAround({70, 122}, -0.35f) * Affine::Translate(70, 122));
    DrawCoinFace(c, 30.0f, false);
    c.Restore();
    c.Save();
    c.Transform(Affine::RotateAround({190, 128}, 0.3f) * Affine::Translate(190, 128));
    DrawCoinFace(c, 26.0f, false);
    c.Restore();
    Sparkle(c, {118, 66}, 16);
    Sparkle(c, {176, 104}, 10, 0.8f);
    Sparkle(c, {52, 150}, 8, 0.7f);
    return ToSprite(c, "icon_gold_pile");
}

engine::SpritePtr PaintDiamondPile() {
    Canvas c(256, 192);
    Path floor;
    floor.AddEllipse({128, 172}, 108, 14);
    c.Shadow(floor, Color::black().WithAlpha(0.45f), 12.0f);
    struct Gem {
        float x, y, size, angle;
    };
    // A heap: rows from the top (furthest back) to the bottom (nearest), each overlapping the
    // one behind it.
    const Gem gems[] = {{96, 20, 64, 0.05f},  {60, 48, 62, -0.2f},  {132, 50, 62, 0.22f},
                        {26, 80, 62, -0.3f},  {96, 78, 64, 0.0f},   {164, 82, 60, 0.3f},
                        {4, 116, 58, -0.12f}, {66, 114, 60, 0.15f}, {128, 116, 60, -0.1f},
                        {190, 118, 56, 0.2f}};
    for (const Gem& g : gems) {
        c.Save();
        // The pivot lies inside the gem, so changing an angle tilts it nearly in place. The first
        // gem, at (96, 20) with size 64, turns about (128, 48.8).
        Vector2 centre{g.x + g.size * 0.5f, g.y + g.size * 0.45f};
        c.Transform(Affine::RotateAround(centre, g.angle) * Affine::Translate(g.x, g.y));
        DrawGem(c, g.size, false);
        c.Restore();
    }
    Sparkle(c, {118, 30}, 16);
    Sparkle(c, {200, 100}, 11, 0.8f);
    Sparkle(c, {52, 96}, 10, 0.7f);
    Sparkle(c, {150, 132}, 8, 0.7f);
    return ToSprite(c, "icon_diamond_pile");
}

}  // namespace

// Draws round the origin, so callers move the canvas first. Sizes are fractions of r, except that
// the shadow keeps its blur of 7 and drop of 4 for any coin.
void DrawCoinFace(Canvas& c, float r, bool withShadow) {
    Path rim;
    rim.AddCircle({0, 0}, r);
    if (withShadow) c.Shadow(rim, Color::black().WithAlpha(0.4f), 7.0f, {0, 4});
    c.Fill(rim,
           Paint::Linear({0, -r}, {0, r}, {{0.0f, kGold}, {0.5f, kGoldDeep}, {1.0f, kGoldEdge}}));
    c.Stroke(rim, r * 0.06f, kGoldLine);
    // Milled edge: short ticks round the rim.
    Path ticks;
    // The ticks sit 7.5 degrees apart from 0.86 r to 0.95 r, outside the face, which ends at 0.78
    // r.
    for (int i = 0; i < 48; ++i) {
        float a = 2.0f * kPi * float(i) / 48.0f;
        Vector2 d{std::cos(a), std::sin(a)};
        ticks.MoveTo(d * (r * 0.86f)).LineTo(d * (r * 0.95f));
    }
    c.Stroke(ticks, StrokeStyle{r * 0.035f, LineJoin::Round, LineCap::Butt},
             Paint::Solid(kGoldLine.WithAlpha(0.35f)));
    float fr = r * 0.78f;
    Path face;
    face.AddCircle({0, 0}, fr);
    // A bevel round the face: lit above, shaded below.
    c.Stroke(face, StrokeStyle{r * 0.07f}, Paint::Linear({0, -fr}, {0, fr}, kGoldLight, kGoldLine));
    c.Fill(face, Paint::Linear({-fr, -fr}, {fr, fr},
                               {{0.0f, kGoldLight}, {0.45f, kGold}, {1.0f, kGoldDeep}}));
    // Embossed star: lit edge up-left, shaded edge down-right.
    float sr = fr * 0.62f;
    Path star;
    star.AddStar({0, r * 0.02f}, sr, sr * 0.46f, 5);
    // The star is painted three times: dark and shifted down-right, light and shifted up-left,
    // then gold on top, leaving thin slivers of the first two. Each shift is undone before the
    // next, or they would add up.
    c.Save();
    c.Translate(r * 0.035f, r * 0.045f);
    c.Fill(star, kGoldLine.WithAlpha(0.55f));
    c.Restore();
    c.Save();
    c.Translate(-r * 0.03f, -r * 0.035f);
    c.Fill(star, kGoldLight);
    c.Restore();
    c.Fill(star, Paint::Linear({0, -sr}, {0, sr}, kGold, kGoldDeep));
    // Sheen across the upper left of the face.
    c.Save();
    c.ClipTo(face);
    Path sheen;
    sheen.AddEllipse({-fr * 0.35f, -fr * 0.55f}, fr * 0.9f, fr * 0.45f);
    c.Transform(Affine::RotateAround({0, 0}, -0.5f));
    c.Fill(sheen, Paint::Linear({0, -fr}, {0, -fr * 0.1f}, Color::white().WithAlpha(0.55f),
                                Color::white().WithAlpha(0.0f)));
    c.Restore();
}

// squash is the ellipse's height over its width: radius 24 at 0.42 gives a half-height of about
// 10. The face is drawn last with the same squash, so its edge meets the top of the side band.
void DrawCoinTilted(Canvas& c, Vector2 centre, float r, float squash, float thickness) {
    float ry = r * squash;
    // The rim band between the lower halves of the face and of the underside.
    Path side;
    side.MoveTo({centre.x - r, centre.y});
    // Going from pi to 0 passes pi/2, the lowest point, so this follows the near edge of the face;
    // the second arc returns along the underside.
    side.Arc({centre.x, centre.y}, r, ry, kPi, 0.0f);
    side.LineTo({centre.x + r, centre.y + thickness});
    side.Arc({centre.x, centre.y + thickness}, r, ry, 0.0f, kPi);
    side.Close();
    c.Fill(side, Paint::Linear({centre.x - r, 0}, {centre.x + r, 0},
                               {{0.0f, kGoldEdge}, {0.35f, kGoldDeep}, {1.0f, kGoldLine}}));
    c.Stroke(side, r * 0.06f, kGoldLine);
    c.Save();
    c.Translate(centre.x, centre.y);
    c.Scale(1.0f, squash);
    DrawCoinFace(c, r, false);
    c.Restore();
}

void DrawGem(Canvas& c, float size, bool withShadow) {
    c.Save();
    // The coordinates below assume a box 120 wide, so a size of 60 halves them.
    c.Scale(size / 120.0f, size / 120.0f);
    // Girdle at y 44, table at y 18, culet at the bottom.
    const Vector2 t0{34, 18}, tm{60, 18}, t1{86, 18};
    const Vector2 g0{6, 44}, g1{32, 44}, g2{60, 44}, g3{88, 44}, g4{114, 44};
    const Vector2 culet{60, 112};
    Path outline;
    // tm is left out because it lies on the straight line from t0 to t1.
    outline.AddPolygon({t0, t1, g4, culet, g0});
    if (withShadow) c.Shadow(outline, Color::black().WithAlpha(0.4f), 7.0f, {0, 4});
    c.Stroke(outline, StrokeStyle{7.0f, LineJoin::Round}, Paint::Solid(Hex(0x0B3C8C)));
    struct Facet {
        std::vector<Vector2> pts;
        Color top, bottom;
    };
    const Facet facets[] = {
        {{g0, t0, g1}, Hex(0x8FE3FF), Hex(0x49B5F5)},
        {{t0, tm, g1}, Hex(0xD8F7FF), Hex(0x9BE3FF)},
        {{tm, g3, g1}, Hex(0x6CCFFF), Hex(0x3AA2F0)},
        {{tm, t1, g3}, Hex(0xB5EEFF), Hex(0x7CD3FF)},
        {{t1, g4, g3}, Hex(0x3E9DEB), Hex(0x2A78D6)},
        {{g0, g1, culet}, Hex(0x3BA6F2), Hex(0x1F6FD0)},
        {{g1, g2, culet}, Hex(0x7FD6FF), Hex(0x3C95EA)},
        {{g2, g3, culet}, Hex(0x2E86E0), Hex(0x1A5FC4)},
        {{g3, g4, culet}, Hex(0x1E64C8), Hex(0x1548A8)},
    };
    for (const Facet& f : facets) {
        Path p;
        p.AddPolygon(f.pts);
        // The facets share one gradient span, y 18 to 112. Those above the girdle show only the
        // first 28% or so of their colours, (44 - 18) / 94, and those below start from there.
        c.Fill(p, Paint::Linear({0, 18}, {0, 112}, f.top, f.bottom));
    }
    Path lines;
    lines.MoveTo(g0).LineTo(g4);
    for (Vector2 g : {g1, g2, g3})
        lines.MoveTo(g).LineTo(culet);
    lines.MoveTo(t0).LineTo(g1).LineTo(tm).LineTo(g3).LineTo(t1);
    c.Stroke(lines, StrokeStyle{1.6f}, Paint::Solid(Color::white().WithAlpha(0.55f)));
    c.Stroke(outline, StrokeStyle{2.0f, LineJoin::Round},
             Paint::Solid(Hex(0x0B3C8C).WithAlpha(0.6f)));
    // A glint on the table.
    Path glint;
    glint.AddPolygon({{40, 22}, {54, 22}, {36, 38}, {26, 38}});
    c.Fill(glint, Color::white().WithAlpha(0.7f));
    c.Restore();
}

// Stores the paint functions without calling them here. The names repeat those given to ToSprite,
// so change both together.
void AddCurrencyArt(ArtEntries& out) {
    out.push_back({"icon_gold", PaintGoldIcon});
    out.push_back({"icon_diamond", PaintDiamondIcon});
    out.push_back({"icon_gold_pile", PaintGoldPile});
    out.push_back({"icon_diamond_pile", PaintDiamondPile});
}

}  // namespace flipline::art
