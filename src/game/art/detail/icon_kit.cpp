/*
 * Draws the shared shapes of the UI glyphs and turns glyph painters into sprite entries. The arrow
 * functions stroke a shaft and lay a filled head over its end; the cut functions erase what is
 * already painted, so a painter calls them after its fills. AddGlyphs only queues callbacks: the
 * canvas is created, painted and converted when a callback runs.
 */
#include "game/art/detail/icon_kit.h"

#include <cmath>

namespace flipline::art {

Path ArrowHead(Vector2 tip, Vector2 dir, float length, float width) {
    Vector2 d = dir.normalized();
    Vector2 n{-d.y, d.x};
    Vector2 base = tip - d * length;
    Path p;
    p.AddPolygon({tip, base + n * (width * 0.5f), base - n * (width * 0.5f)});
    return p;
}

void CurvedArrow(Canvas& c, Vector2 centre, float radius, float start, float end, float width,
                 float headLength, float headWidth) {
    float dirSign = end > start ? 1.0f : -1.0f;
    // The head's base sits on the circle and its tip further along it, so it follows the curve.
    float baseAngle = end - dirSign * headLength * 0.5f / radius;
    // The head straddles `end`: with radius 40, headLength 20 and a rising arc ending at 1.0, its
    // base is at 0.75 and its tip at 1.25 radians. The radius must not be zero.
    float tipAngle = baseAngle + dirSign * headLength / radius;
    Path arc;
    // Runs the shaft 0.05 radians into the head to hide the seam.
    arc.Arc(centre, radius, start, baseAngle + dirSign * 0.05f);
    c.Stroke(arc, StrokeStyle{width, LineJoin::Round, LineCap::Round}, Paint::Solid(kGlyph));
    auto at = [&](float a) {
        return Vector2{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    };
    Vector2 base = at(baseAngle), tip = at(tipAngle);
    Vector2 d = (tip - base).normalized();
    Vector2 n{-d.y, d.x};
    Path head;
    head.AddPolygon({tip, base + n * (headWidth * 0.5f), base - n * (headWidth * 0.5f)});
    c.Fill(head, kGlyph);
    c.Stroke(head, StrokeStyle{4.0f, LineJoin::Round}, Paint::Solid(kGlyph));
}

void Cut(Canvas& c, const Path& shape) {
    c.Save();
    c.setBlend(BlendMode::Erase);
    c.Fill(shape, Color::white());
    c.Restore();
}

void CutStroke(Canvas& c, const Path& line, float width) {
    c.Save();
    c.setBlend(BlendMode::Erase);
    c.Stroke(line, StrokeStyle{width, LineJoin::Round, LineCap::Round}, Paint::Solid(kGlyph));
    c.Restore();
}

void StraightArrow(Canvas& c, Vector2 from, Vector2 to, float width, float headLength,
                   float headWidth) {
    Vector2 d = (to - from).normalized();
    Path shaft;
    // Ends the shaft inside the head: with headLength 30 it stops 21 short of the tip, while the
    // head reaches back 30.
    shaft.MoveTo(from).LineTo(to - d * (headLength * 0.7f));
    c.Stroke(shaft, StrokeStyle{width, LineJoin::Round, LineCap::Round}, Paint::Solid(kGlyph));
    Path head = ArrowHead(to, d, headLength, headWidth);
    c.Fill(head, kGlyph);
    c.Stroke(head, StrokeStyle{6.0f, LineJoin::Round}, Paint::Solid(kGlyph));
}

engine::SpritePtr GlyphSprite(const Canvas& c, const std::string& name) {
    return ToSprite(c, name);
}

}  // namespace flipline::art

namespace flipline::art {

void AddGlyphs(ArtEntries& out, const GlyphEntry* entries, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // Copied so the callback does not depend on the array; the name is still only a pointer
        // and must outlive the callback.
        GlyphEntry e = entries[i];
        out.push_back({e.name, [e] {
                           Canvas c(kIconSize, kIconSize);
                           e.paint(c);
                           return GlyphSprite(c, e.name);
                       }});
    }
}

}  // namespace flipline::art
