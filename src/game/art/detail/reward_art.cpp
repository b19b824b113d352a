// The reward screens' pictures: the lucky wheel (sector face, rim with bulbs, hub, pointer),
// the light rays and sparkles of a prize, the reward popup's backdrops and the calendar's and
// level grid's tiles.
#include <cmath>

#include "game/art/detail/art_entries.h"
#include "game/art/detail/art_kit.h"

namespace flipline::art {

namespace {

using engine::Vector4;

// A white disc, lighter in the middle: one sector of the wheel is a radial fill of it, tinted
// with the sector's colour.
engine::SpritePtr PaintSectorFace() {
    constexpr int kSize = 512;
    constexpr float c0 = kSize * 0.5f;
    Canvas c(kSize, kSize);
    Path disc;
    disc.AddCircle({c0, c0}, c0 - 1);
    c.Fill(disc, Paint::Radial({c0, c0}, c0,
                               {{0.0f, Color::white()},
                                {0.55f, Hex(0xF2F2F2)},
                                {0.9f, Hex(0xC8C8C8)},
                                {1.0f, Hex(0xA8A8A8)}}));
    return ToSprite(c, "spin_sector");
}

// The wheel's frame: a gold ring with a row of bulbs, open in the middle where the sectors
// turn.
engine::SpritePtr PaintWheelRim() {
    constexpr int kSize = 768;
    constexpr float c0 = kSize * 0.5f, outer = 372, inner = 322;
    Canvas c(kSize, kSize);
    Path ring;
    ring.AddCircle({c0, c0}, outer);
    ring.AddCircle({c0, c0}, inner);
    c.Shadow(ring, Color::black().WithAlpha(0.5f), 14.0f, {0, 8});
    // The shadow falls outside only: the sectors turn in the open middle.
    c.Save();
    c.setBlend(BlendMode::Erase);
    Path opening;
    opening.AddCircle({c0, c0}, inner + 1);
    c.Fill(opening, Color::white());
    c.Restore();
    c.Fill(ring,
           Paint::Linear({0, c0 - outer}, {0, c0 + outer},
                         {{0.0f, Hex(0xFFE27A)}, {0.45f, Hex(0xE9A92A)}, {1.0f, Hex(0x9A5A10)}}),
           FillRule::EvenOdd);
    // Bevels on both edges of the ring.
    Path outerEdge;
    outerEdge.AddCircle({c0, c0}, outer - 2);
    c.Stroke(outerEdge, 5.0f, Hex(0x5A3306));
    Path innerEdge;
    innerEdge.AddCircle({c0, c0}, inner + 2);
    c.Stroke(innerEdge, 6.0f, Hex(0x5A3306));
    Path shine;
    shine.AddCircle({c0, c0}, outer - 9);
    c.Stroke(shine, 2.5f, Color::white().WithAlpha(0.45f));
    // Bulbs: a glow, the glass and a highlight.
    constexpr int kBulbs = 20;
    const float mid = (outer + inner) * 0.5f;
    for (int i = 0; i < kBulbs; ++i) {
        float a = 2 * kPi * float(i) / kBulbs;
        Vector2 p{c0 + std::cos(a) * mid, c0 + std::sin(a) * mid};
        Path glow;
        glow.AddCircle(p, 13);
        c.Shadow(glow, Hex(0xFFF6C0, 0.9f), 8.0f);
        Path bulb;
        bulb.AddCircle(p, 10);
        c.Fill(bulb, Paint::Radial({p.x - 3, p.y - 3}, 12, Color::white(), Hex(0xFFD84A)));
        c.Stroke(bulb, 2.0f, Hex(0x8A5208));
    }
    return ToSprite(c, "spin_rim");
}

// The cap over the wheel's axle: a red dome in a gold ring with a white star.
engine::SpritePtr PaintWheelHub() {
    constexpr int kSize = 192;
    constexpr float c0 = kSize * 0.5f;
    Canvas c(kSize, kSize);
    Path rim;
    rim.AddCircle({c0, c0}, 86);
    c.Shadow(rim, Color::black().WithAlpha(0.5f), 8.0f, {0, 4});
    PaintGlossy(c, rim, Hex(0xF2B632), c0 - 86, c0 + 86);
    Path dome;
    dome.AddCircle({c0, c0}, 66);
    c.Fill(dome, Paint::Radial({c0 - 16, c0 - 20}, 90, Hex(0xFF7A66), Hex(0xB5121B)));
    c.Stroke(dome, 3.0f, Hex(0x6E0A10));
    Path star;
    star.AddStar({c0, c0 + 3}, 40, 17, 5);
    c.Fill(star, Color::white());
    PaintSheen(c, dome, c0 - 66, c0);
    return ToSprite(c, "spin_hub");
}

// The pointer over the top of the wheel: a round head (its pivot) and a point downwards.
engine::SpritePtr PaintWheelPointer() {
    constexpr int kWidth = 160, kHeight = 224;
    constexpr float cx = kWidth * 0.5f, head = 62, r = 50;
    Canvas c(kWidth, kHeight);
    Path pin;
    pin.MoveTo({cx - r, head})
        .Arc({cx, head}, r, kPi, 2 * kPi)
        .LineTo({cx + r * 0.72f, head + r * 0.9f})
        .LineTo({cx, kHeight - 10})
        .LineTo({cx - r * 0.72f, head + r * 0.9f})
        .Close();
    c.Shadow(pin, Color::black().WithAlpha(0.5f), 7.0f, {0, 5});
    PaintGlossy(c, pin, Hex(0xE8332B), head - r, kHeight - 10);
    Path stud;
    stud.AddCircle({cx, head}, 20);
    c.Fill(stud, Paint::Radial({cx - 6, head - 6}, 24, Hex(0xFFF1B0), Hex(0xD99A1C)));
    c.Stroke(stud, 2.5f, Hex(0x7A4A08));
    return ToSprite(c, "spin_pointer");
}

// Light rays from the middle, fading outwards: tinted and turned slowly behind a prize.
engine::SpritePtr PaintRays() {
    constexpr int kSize = 512, kRays = 14;
    constexpr float c0 = kSize * 0.5f;
    Canvas c(kSize, kSize);
    Path rays;
    for (int i = 0; i < kRays; ++i) {
        float a = 2 * kPi * float(i) / kRays, half = kPi / kRays * 0.55f;
        rays.AddPolygon({{c0, c0},
                         {c0 + std::cos(a - half) * c0, c0 + std::sin(a - half) * c0},
                         {c0 + std::cos(a + half) * c0, c0 + std::sin(a + half) * c0}});
    }
    c.Fill(rays, Paint::Radial({c0, c0}, c0,
                               {{0.0f, Color::white().WithAlpha(0.95f)},
                                {0.6f, Color::white().WithAlpha(0.35f)},
                                {1.0f, Color::white().WithAlpha(0.0f)}}));
    return ToSprite(c, "fx_rays");
}

// A four-pointed glint with a soft halo.
engine::SpritePtr PaintSparkle() {
    constexpr int kSize = 96;
    constexpr float c0 = kSize * 0.5f;
    Canvas c(kSize, kSize);
    Path halo;
    halo.AddCircle({c0, c0}, 20);
    c.Shadow(halo, Color::white().WithAlpha(0.6f), 12.0f);
    Path glint;
    glint.AddStar({c0, c0}, 44, 9, 4);
    c.Fill(glint, Paint::Radial({c0, c0}, 44, Color::white(), Color::white().WithAlpha(0.5f)));
    return ToSprite(c, "fx_sparkle");
}

// A stage for the reward popup's picture: a spotlight on a deep colour.
engine::SpritePtr PaintRewardStage(const std::string& name, Color base) {
    constexpr int kWidth = 512, kHeight = 320;
    Canvas c(kWidth, kHeight);
    Path card;
    card.AddRoundedRect(2, 2, kWidth - 4, kHeight - 4, 30);
    c.Fill(card, Paint::Radial(
                     {kWidth * 0.5f, kHeight * 0.46f}, kWidth * 0.62f,
                     {{0.0f, Lighten(base, 0.45f)}, {0.45f, base}, {1.0f, Darken(base, 0.6f)}}));
    c.Save();
    c.ClipTo(card);
    // A floor the item stands on.
    Path floor;
    floor.AddEllipse({kWidth * 0.5f, kHeight * 0.86f}, kWidth * 0.42f, 34);
    c.Fill(floor, Paint::Radial({kWidth * 0.5f, kHeight * 0.86f}, kWidth * 0.42f,
                                Color::white().WithAlpha(0.3f), Color::white().WithAlpha(0.0f)));
    c.Restore();
    c.Stroke(card, 3.0f, Lighten(base, 0.3f).WithAlpha(0.8f));
    return ToSprite(c, name);
}

// A day of the calendar or a level of the grid: a raised tile, normal or highlighted.
engine::SpritePtr PaintTile(const std::string& name, Color top, Color bottom, Color edge,
                            Color line, Color glow) {
    constexpr float x = 10, y = 8, w = 140, h = 180, r = 26;
    Canvas c(160, 200);
    Path body;
    body.AddRoundedRect(x, y, w, h, r);
    if (glow.a > 0) c.Shadow(body, glow, 9.0f);
    c.Shadow(body, Color::black().WithAlpha(0.45f), 7.0f, {0, 4});
    c.Stroke(body, StrokeStyle{5.0f}, Paint::Solid(edge));
    c.Fill(body, Paint::Linear({0, y}, {0, y + h}, top, bottom));
    Path inner;
    inner.AddRoundedRect(x + 5, y + 5, w - 10, h - 10, r - 5);
    c.Stroke(inner, StrokeStyle{2.0f}, Paint::Solid(line));
    return ToSprite(c, name, Vector4{48, 48, 48, 48});
}

}  // namespace

void AddRewardArt(ArtEntries& out) {
    out.push_back({"spin_sector", PaintSectorFace});
    out.push_back({"spin_rim", PaintWheelRim});
    out.push_back({"spin_hub", PaintWheelHub});
    out.push_back({"spin_pointer", PaintWheelPointer});
    out.push_back({"fx_rays", PaintRays});
    out.push_back({"fx_sparkle", PaintSparkle});
    const std::pair<const char*, uint32_t> stages[] = {
        {"reward_bg_bike", 0x1D5FC4}, {"reward_bg_rider", 0x7A2FC0}, {"reward_bg_item", 0x1E8A55}};
    for (auto [name, rgb] : stages) {
        std::string n = name;
        Color base = Hex(rgb);
        out.push_back({n, [n, base] { return PaintRewardStage(n, base); }});
    }
    out.push_back({"tile_normal", [] {
                       return PaintTile("tile_normal", Hex(0x3C5A86), Hex(0x253955), Hex(0x0E1726),
                                        Hex(0x7C9CCB, 0.55f), Color::clear());
                   }});
    out.push_back({"tile_choose", [] {
                       return PaintTile("tile_choose", Hex(0xFFB648), Hex(0xE0641A), Hex(0x6E2A04),
                                        Hex(0xFFE3A6, 0.8f), Hex(0xFFD35A, 0.85f));
                   }});
}

}  // namespace flipline::art
