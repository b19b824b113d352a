/*
 * Provides the shared colour helpers, the glossy shape and sheen effects, and the step that turns
 * a finished canvas into a named sprite.
 */
#include "game/art/detail/art_kit.h"

#include <algorithm>

namespace flipline::art {

Color Hex(uint32_t rgb, float alpha) {
    return Color::FromHex(rgb).WithAlpha(alpha);
}

Color Lighten(Color c, float amount) {
    // The target takes c's alpha, so only the colour moves and transparency stays.
    return Color::Lerp(c, Color::white().WithAlpha(c.a), amount);
}

Color Darken(Color c, float amount) {
    return Color::Lerp(c, Color::black().WithAlpha(c.a), amount);
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

float Luma(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

void PaintGlossy(Canvas& c, const Path& shape, Color base, float top, float bottom,
                 const GlossyStyle& s) {
    if (s.shadowAlpha > 0.0f)
        c.Shadow(shape, Color::black().WithAlpha(s.shadowAlpha), s.shadowBlur, s.shadowOffset);
    Color outline = Darken(base, s.outlineDark);
    // A stroke is centred on the path, so the width is doubled and the fill below covers the inner
    // half: an outline of 3 strokes 6 and shows 3 outside the shape.
    if (s.outline > 0.0f)
        c.Stroke(shape, StrokeStyle{s.outline * 2.0f, LineJoin::Round}, Paint::Solid(outline));
    c.Fill(shape, Paint::Linear({0.0f, top}, {0.0f, bottom},
                                {{0.0f, Lighten(base, s.lightTop)},
                                 {0.55f, base},
                                 {1.0f, Darken(base, s.darkBottom)}}));
}

void PaintSheen(Canvas& c, const Path& shape, float top, float bottom, float alpha) {
    c.Save();
    c.ClipTo(shape);
    // Atop keeps the sheen off pixels that are still transparent.
    c.setBlend(BlendMode::Atop);
    Path band;
    // Covers the upper half: top 0 and bottom 40 give a band from -1 to 20.
    band.AddRect(-4096.0f, top - 1.0f, 8192.0f, (bottom - top) * 0.5f + 1.0f);
    c.Fill(band, Paint::Linear({0.0f, top}, {0.0f, top + (bottom - top) * 0.5f},
                               Color::white().WithAlpha(alpha), Color::white().WithAlpha(0.0f)));
    c.Restore();
}

engine::SpritePtr ToSprite(const Canvas& c, const std::string& name, engine::Vector4 border) {
    auto sprite = engine::Sprite::FromTexture(c.ToTexture(name), name);
    sprite->border = border;
    return sprite;
}

}  // namespace flipline::art
