// The game's emblem (a wheel inside a flip arrow on a round badge) and the wide badge the UI
// writes the game's name on.
#include <cmath>

#include "game/art/detail/art_entries.h"
#include "game/art/detail/bike_parts.h"

namespace flipline::art {

namespace {

const Color kArrowTop = Hex(0xFFE45C);
const Color kArrowBottom = Hex(0xFF7A1A);
const Color kInk = Hex(0x1A0F2E);

// A thick arrow round a circle, in warm colours with a dark rim.
void FlipArrow(Canvas& c, Vector2 o, float r, float width) {
    const float start = -0.5f * kPi + 0.5f, end = 1.5f * kPi - 0.35f;
    const float head = width * 1.6f;
    float baseAngle = end - head * 0.45f / r;
    float tipAngle = baseAngle + head / r;
    auto at = [&](float a, float rr) {
        return Vector2{o.x + rr * std::cos(a), o.y + rr * std::sin(a)};
    };
    Path shaft;
    shaft.Arc(o, r, start, baseAngle + 0.04f);
    Path tip;
    tip.AddPolygon(
        {at(tipAngle, r), at(baseAngle, r + head * 0.62f), at(baseAngle, r - head * 0.62f)});
    c.Stroke(shaft, StrokeStyle{width + 7, LineJoin::Round, LineCap::Round}, Paint::Solid(kInk));
    c.Stroke(tip, StrokeStyle{7, LineJoin::Round}, Paint::Solid(kInk));
    Paint warm = Paint::Linear({o.x, o.y - r}, {o.x, o.y + r}, kArrowTop, kArrowBottom);
    c.Stroke(shaft, StrokeStyle{width, LineJoin::Round, LineCap::Round}, warm);
    c.Fill(tip, warm);
    // A lit edge along the outside of the arrow.
    Path lit;
    lit.Arc(o, r + width * 0.25f, start + 0.15f, baseAngle - 0.05f);
    c.Stroke(lit, StrokeStyle{width * 0.18f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Color::white().WithAlpha(0.55f)));
}

// The emblem centred on `o`, `r` its badge radius.
void Emblem(Canvas& c, Vector2 o, float r) {
    c.Save();
    float k = r / 118.0f;
    c.Transform(Affine::Translate(o) * Affine::Scale(k));
    const Vector2 z{0, 0};
    Path badge;
    badge.AddCircle(z, 118);
    c.Shadow(badge, Color::black().WithAlpha(0.45f), 10, {0, 5});
    c.Fill(badge, kInk);
    Path face;
    face.AddCircle(z, 108);
    c.Fill(face,
           Paint::Radial({-30, -40}, 160,
                         {{0.0f, Hex(0x49A8FF)}, {0.6f, Hex(0x1C5FD0)}, {1.0f, Hex(0x11307A)}}));
    c.Stroke(face, 5, Hex(0xFFD23F));
    DrawWheel(c, z, 54, TyreLook::KnobbyBlack, RimPattern::Star5, Hex(0xD9DEE5));
    FlipArrow(c, z, 84, 14);
    // Gloss over the upper half of the badge.
    c.Save();
    c.ClipTo(face);
    Path gloss;
    gloss.AddEllipse({0, -60}, 96, 56);
    c.Fill(gloss, Paint::Linear({0, -116}, {0, -10}, Color::white().WithAlpha(0.3f),
                                Color::white().WithAlpha(0.0f)));
    c.Restore();
    c.Restore();
}

engine::SpritePtr PaintEmblem() {
    Canvas c(256, 256);
    Emblem(c, {128, 124}, 116);
    return ToSprite(c, "logo_emblem");
}

engine::SpritePtr PaintWordmarkBadge() {
    Canvas c(768, 256);
    // A slanted plate, as if leaning into speed.
    c.Save();
    c.Transform(Affine::Translate(0, 128) * Affine{1, 0, -0.22f, 1, 0, 0} *
                Affine::Translate(0, -128));
    Path plate;
    plate.AddRoundedRect(170, 62, 570, 132, 30);
    c.Shadow(plate, Color::black().WithAlpha(0.45f), 12, {0, 6});
    c.Stroke(plate, StrokeStyle{14, LineJoin::Round}, Paint::Solid(kInk));
    c.Fill(plate,
           Paint::Linear({0, 62}, {0, 194},
                         {{0.0f, Hex(0xFFE45C)}, {0.5f, Hex(0xFFB22E)}, {1.0f, Hex(0xFF6A1A)}}));
    Path gloss;
    gloss.AddRoundedRect(186, 70, 538, 54, 22);
    c.Fill(gloss, Paint::Linear({0, 70}, {0, 124}, Color::white().WithAlpha(0.5f),
                                Color::white().WithAlpha(0.05f)));
    Path inner;
    inner.AddRoundedRect(178, 70, 554, 116, 24);
    c.Stroke(inner, 3, Hex(0xFFF3B0, 0.8f));
    // Speed streaks off the plate's tail end.
    Path streaks;
    streaks.MoveTo({748, 92}).LineTo({762, 92});
    streaks.MoveTo({744, 128}).LineTo({766, 128});
    streaks.MoveTo({748, 164}).LineTo({760, 164});
    c.Stroke(streaks, StrokeStyle{8, LineJoin::Round, LineCap::Round}, Paint::Solid(kInk));
    c.Restore();
    Emblem(c, {128, 128}, 112);
    return ToSprite(c, "logo_flipline");
}

}  // namespace

void AddLogoArt(ArtEntries& out) {
    out.push_back({"logo_flipline", PaintWordmarkBadge});
    out.push_back({"logo_emblem", PaintEmblem});
}

}  // namespace flipline::art
