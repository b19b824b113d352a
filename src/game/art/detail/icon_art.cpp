// The general UI glyphs: white shapes on transparent, 128 pixels, tinted by the UI.
#include <cmath>

#include "game/art/detail/art_entries.h"
#include "game/art/detail/icon_kit.h"

namespace flipline::art {

namespace {

// Draws the menu symbols by filling and stroking white paths, then taking detail out with Cut,
// CutStroke or the Erase blend. Order therefore matters: erasing affects what is already painted,
// and a part that must stand inside an erased gap is drawn afterwards. Painters keep nothing
// between calls and restore the canvas when they change its transform or blend. The table at the
// end ties names to painters; AddIconArt hands it to AddGlyphs and then adds the game's own
// glyphs, so one call registers both sets.
void Star(Canvas& c) {
    Path s;
    s.AddStar({64, 68}, 52, 22, 5);
    c.Fill(s, kGlyph);
    c.Stroke(s, StrokeStyle{10.0f, LineJoin::Round}, Paint::Solid(kGlyph));
}

// The outline reaches 55.5 from the centre against 57 for the filled star, so the two read as the
// same size when swapped.
void StarEmpty(Canvas& c) {
    Path s;
    s.AddStar({64, 68}, 50, 21, 5);
    c.Stroke(s, StrokeStyle{11.0f, LineJoin::Round}, Paint::Solid(kGlyph));
}

void Lock(Canvas& c) {
    Path shackle;
    // The arc runs over the top from x 40 to 88, meeting both legs. The legs end at 62, inside the
    // body that starts at 56, which hides their flat ends.
    shackle.MoveTo({40, 62}).LineTo({40, 44}).Arc({64, 44}, 24, kPi, 2 * kPi).LineTo({88, 62});
    c.Stroke(shackle, StrokeStyle{13.0f, LineJoin::Round, LineCap::Butt}, Paint::Solid(kGlyph));
    Path body;
    body.AddRoundedRect(24, 56, 80, 60, 14);
    c.Fill(body, kGlyph);
    Path hole;
    hole.AddCircle({64, 80}, 9);
    hole.AddRoundedRect(59.5f, 82, 9, 20, 4.5f);
    Cut(c, hole);
}

void Play(Canvas& c) {
    Path p;
    p.AddPolygon({{42, 26}, {102, 64}, {42, 102}});
    c.Fill(p, kGlyph);
    // The stroke adds 7 units all round and rounds the corners, so the tip reaches 109 rather than
    // 102.
    c.Stroke(p, StrokeStyle{14.0f, LineJoin::Round}, Paint::Solid(kGlyph));
}

void Pause(Canvas& c) {
    Path p;
    p.AddRoundedRect(32, 24, 24, 80, 8);
    p.AddRoundedRect(72, 24, 24, 80, 8);
    c.Fill(p, kGlyph);
}

void Home(Canvas& c) {
    Path chimney;
    chimney.AddRoundedRect(82, 22, 14, 30, 3);
    c.Fill(chimney, kGlyph);
    Path roof;
    roof.AddPolygon({{64, 16}, {116, 62}, {12, 62}});
    c.Fill(roof, kGlyph);
    c.Stroke(roof, StrokeStyle{8.0f, LineJoin::Round}, Paint::Solid(kGlyph));
    Path walls;
    walls.AddRoundedRect(26, 54, 76, 58, 6);
    c.Fill(walls, kGlyph);
    Path door;
    door.AddRoundedRect(53, 76, 22, 36, 5);
    // The door is cut after roof and walls are filled; a later fill would close it again.
    Cut(c, door);
    // A gap under the eaves reads as a roof over walls.
    Path eaves;
    eaves.MoveTo({12, 66}).LineTo({26, 66});
    eaves.MoveTo({102, 66}).LineTo({116, 66});
    CutStroke(c, eaves, 4.0f);
}

void Settings(Canvas& c) {
    std::vector<Vector2> pts;
    const int teeth = 8;
    const float tip = 56, root = 44;
    for (int i = 0; i < teeth; ++i) {
        float a = 2 * kPi * float(i) / float(teeth);
        float step = 2 * kPi / float(teeth);
        for (auto [da, r] : {std::pair{-0.27f, root}, std::pair{-0.15f, tip}, std::pair{0.15f, tip},
                             std::pair{0.27f, root}}) {
            // A tooth spans 0.432 of a step either side of its middle at the root and 0.24 at the
            // tip. Staying below half a step keeps neighbours apart, with a short valley between
            // them.
            float t = a + da * step * 1.6f;
            pts.push_back({64 + r * std::cos(t), 64 + r * std::sin(t)});
        }
    }
    Path gear;
    gear.AddPolygon(pts);
    c.Fill(gear, kGlyph);
    c.Stroke(gear, StrokeStyle{4.0f, LineJoin::Round}, Paint::Solid(kGlyph));
    Path hole;
    hole.AddCircle({64, 64}, 18);
    Cut(c, hole);
}

void Retry(Canvas& c) {
    // Clockwise round the circle, the gap and the head at the top.
    CurvedArrow(c, {64, 66}, 38, -0.5f * kPi + 0.45f, 1.5f * kPi - 0.2f, 14, 30, 40);
}

void Next(Canvas& c) {
    StraightArrow(c, {22, 64}, {108, 64}, 20, 44, 64);
}

void Back(Canvas& c) {
    // Next mirrored about x 64: 22 becomes 106 and 108 becomes 20. Change the two together.
    StraightArrow(c, {106, 64}, {20, 64}, 20, 44, 64);
}

void Close(Canvas& c) {
    Path x;
    x.MoveTo({32, 32}).LineTo({96, 96});
    x.MoveTo({96, 32}).LineTo({32, 96});
    c.Stroke(x, StrokeStyle{22.0f, LineJoin::Round, LineCap::Round}, Paint::Solid(kGlyph));
}

void Check(Canvas& c) {
    Path v;
    v.MoveTo({24, 66}).LineTo({52, 94}).LineTo({104, 36});
    c.Stroke(v, StrokeStyle{22.0f, LineJoin::Round, LineCap::Round}, Paint::Solid(kGlyph));
}

void Gift(Canvas& c) {
    Path bow;
    c.Save();
    // Each loop tilts about its own centre, by opposite angles, so the bow stays symmetrical about
    // x 64.
    c.Transform(Affine::RotateAround({48, 30}, -0.45f));
    bow.AddEllipse({48, 30}, 17, 10);
    c.Stroke(bow, StrokeStyle{8.0f}, Paint::Solid(kGlyph));
    c.Restore();
    Path bow2;
    c.Save();
    c.Transform(Affine::RotateAround({80, 30}, 0.45f));
    bow2.AddEllipse({80, 30}, 17, 10);
    c.Stroke(bow2, StrokeStyle{8.0f}, Paint::Solid(kGlyph));
    c.Restore();
    Path lid, box;
    lid.AddRoundedRect(16, 42, 96, 24, 6);
    box.AddRoundedRect(24, 70, 80, 44, 6);
    c.Fill(lid, kGlyph);
    c.Fill(box, kGlyph);
    // The ribbon shows as two cut lines down the middle.
    Path ribbon;
    ribbon.MoveTo({55, 44}).LineTo({55, 112});
    ribbon.MoveTo({73, 44}).LineTo({73, 112});
    CutStroke(c, ribbon, 4.0f);
}

void Calendar(Canvas& c) {
    Path body;
    body.AddRoundedRect(16, 24, 96, 90, 14);
    c.Fill(body, kGlyph);
    Path band;
    band.MoveTo({16, 50}).LineTo({112, 50});
    CutStroke(c, band, 5.0f);
    // Binding rings stand proud of the top edge, with a gap round them.
    Path rings;
    rings.AddRoundedRect(34, 10, 14, 28, 7);
    rings.AddRoundedRect(80, 10, 14, 28, 7);
    c.Save();
    c.setBlend(BlendMode::Erase);
    // The erasing stroke clears 4 units outside the rings and also eats 4 inside them, which the
    // fill after the Restore puts back.
    c.Stroke(rings, StrokeStyle{8.0f}, Paint::Solid(kGlyph));
    c.Restore();
    c.Fill(rings, kGlyph);
    Path cells;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            cells.AddRoundedRect(26 + float(col) * 20, 60 + float(row) * 16, 14, 10, 2.5f);
    Cut(c, cells);
}

// A new symbol needs a painter and a row here; the count follows from the array's size.
const GlyphEntry kUiGlyphs[] = {
    {"icon_star", Star},         {"icon_star_empty", StarEmpty}, {"icon_lock", Lock},
    {"icon_play", Play},         {"icon_pause", Pause},          {"icon_home", Home},
    {"icon_settings", Settings}, {"icon_retry", Retry},          {"icon_next", Next},
    {"icon_back", Back},         {"icon_close", Close},          {"icon_check", Check},
    {"icon_gift", Gift},         {"icon_calendar", Calendar},
};

}  // namespace

void AddIconArt(ArtEntries& out) {
    AddGlyphs(out, kUiGlyphs, std::size(kUiGlyphs));
    AddGameGlyphs(out);
}

}  // namespace flipline::art
