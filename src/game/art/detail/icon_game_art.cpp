// Glyphs of the game itself: controls, rewards, garage parts and settings.
#include <cmath>

#include "game/art/detail/icon_kit.h"

namespace flipline::art {

namespace {

// Draws the game's icons as one-colour silhouettes, with coordinates that fit a square of 128
// units and y pointing down. Painters build a shape from overlapping fills and strokes in kGlyph,
// then make inner detail by erasing from what is already on the canvas. Cuts therefore have to
// follow the shapes they open and come before the parts that must stay whole. Erase mode is set
// between Save and Restore so that later drawing adds again. The table at the end pairs names with
// painters, and AddGameGlyphs passes it on for registration.
StrokeStyle Round(float width) {
    return {width, LineJoin::Round, LineCap::Round};
}

// Round caps reach half the width beyond the end points, so a stroke of 20 covers 10 more units at
// either end. Allow for that when placing a line near another part.
void StrokeGlyph(Canvas& c, const Path& p, float width) {
    c.Stroke(p, Round(width), Paint::Solid(kGlyph));
}

Vector2 Polar(Vector2 centre, float r, float a) {
    return {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
}

void Spin(Canvas& c) {
    const Vector2 o{64, 70};
    Path ring;
    ring.AddCircle(o, 50);
    StrokeGlyph(c, ring, 9);
    Path wedges;
    // Stepping by 2 fills every other one of eight sectors. They stop at radius 41, short of the
    // ring's inner edge at 45.5.
    for (int i = 0; i < 8; i += 2) {
        float a0 = 2 * kPi * float(i) / 8.0f, a1 = a0 + 2 * kPi / 8.0f;
        wedges.MoveTo(o).Arc(o, 41, a0, a1).Close();
    }
    c.Fill(wedges, kGlyph);
    Path hub;
    hub.AddCircle(o, 11);
    // Erasing a stroke of 8 around the hub clears radii 7 to 15; the fill then restores up to 11,
    // leaving a gap of 4 between hub and wedges.
    c.Save();
    c.setBlend(BlendMode::Erase);
    c.Stroke(hub, StrokeStyle{8.0f}, Paint::Solid(kGlyph));
    c.Restore();
    c.Fill(hub, kGlyph);
    Path pointer;
    pointer.AddPolygon({{50, 4}, {78, 4}, {64, 30}});
    // Same method as the hub: the erased stroke reaches 5 units outside the pointer and the final
    // stroke takes back 1.5, so 3.5 stay clear where it overlaps the ring.
    c.Save();
    c.setBlend(BlendMode::Erase);
    c.Stroke(pointer, StrokeStyle{10.0f, LineJoin::Round}, Paint::Solid(kGlyph));
    c.Restore();
    c.Fill(pointer, kGlyph);
    c.Stroke(pointer, StrokeStyle{3.0f, LineJoin::Round}, Paint::Solid(kGlyph));
}

void Video(Canvas& c) {
    Path body;
    body.AddRoundedRect(10, 30, 80, 68, 16);
    c.Fill(body, kGlyph);
    Path lens;
    lens.AddPolygon({{96, 64}, {118, 44}, {118, 84}});
    c.Fill(lens, kGlyph);
    // Stroking a filled shape rounds its corners and grows it by half the width. The tip at 96
    // moves to 92, still 2 clear of the body.
    c.Stroke(lens, StrokeStyle{8.0f, LineJoin::Round}, Paint::Solid(kGlyph));
    Path play;
    play.AddPolygon({{40, 48}, {66, 64}, {40, 80}});
    c.Save();
    c.setBlend(BlendMode::Erase);
    c.Fill(play, kGlyph);
    // The erased stroke rounds the hole's corners and widens it by 2.5.
    c.Stroke(play, StrokeStyle{5.0f, LineJoin::Round}, Paint::Solid(kGlyph));
    c.Restore();
}

void Hand(Canvas& c) {
    Path finger, palm, folded, thumb;
    finger.AddRoundedRect(44, 6, 24, 66, 12);
    palm.AddRoundedRect(38, 56, 66, 54, 18);
    folded.AddRoundedRect(68, 48, 16, 28, 8);
    folded.AddRoundedRect(84, 54, 16, 26, 8);
    c.Fill(finger, kGlyph);
    c.Fill(palm, kGlyph);
    c.Fill(folded, kGlyph);
    thumb.MoveTo({46, 84}).LineTo({24, 66});
    StrokeGlyph(c, thumb, 20);
    // The fingers, palm and thumb merge into one blob, and these cuts part them again. The upright
    // ones lie on the shared finger edges at x 68 and 84, and the slanted one marks the root of
    // the thumb, so they must come after all of those fills.
    Path creases;
    creases.MoveTo({68, 60}).LineTo({68, 74});
    creases.MoveTo({84, 62}).LineTo({84, 76});
    creases.MoveTo({42, 78}).LineTo({54, 90});
    CutStroke(c, creases, 3.5f);
    Path cuff;
    cuff.AddRoundedRect(46, 112, 50, 14, 4);
    c.Fill(cuff, kGlyph);
}

// Shared base of both sound icons. The outline brings its right edge to 68, which sets where waves
// or a cross can begin.
void Speaker(Canvas& c) {
    Path s;
    s.AddPolygon({{18, 50}, {40, 50}, {64, 26}, {64, 102}, {40, 78}, {18, 78}});
    c.Fill(s, kGlyph);
    c.Stroke(s, StrokeStyle{8.0f, LineJoin::Round}, Paint::Solid(kGlyph));
}

void SoundOn(Canvas& c) {
    Speaker(c);
    Path outer;
    // Both waves share the centre (62, 64). At mid height the inner one covers x 81 to 91 and the
    // outer one 101 to 111, so 10 units stay clear between them.
    outer.Arc({62, 64}, 44, -0.3f * kPi, 0.3f * kPi);
    Path inner;
    inner.Arc({62, 64}, 24, -0.28f * kPi, 0.28f * kPi);
    StrokeGlyph(c, inner, 10);
    StrokeGlyph(c, outer, 10);
}

void SoundOff(Canvas& c) {
    Speaker(c);
    Path x;
    x.MoveTo({84, 48}).LineTo({114, 80});
    x.MoveTo({114, 48}).LineTo({84, 80});
    StrokeGlyph(c, x, 11);
}

void Music(Canvas& c) {
    for (Vector2 head : {Vector2{40, 98}, Vector2{92, 86}}) {
        // Tilts each note head about its own centre; Restore keeps the stems upright. A stem ends
        // at its head's centre height, so the head hides the lower end.
        c.Save();
        c.Transform(Affine::RotateAround(head, -0.4f));
        Path h;
        h.AddEllipse(head, 18, 13);
        c.Fill(h, kGlyph);
        c.Restore();
    }
    Path stems;
    stems.AddRect(49, 30, 10, 68);
    stems.AddRect(101, 18, 10, 68);
    c.Fill(stems, kGlyph);
    Path beam;
    // Spans the outer edges of the two stems, 49 to 111, and covers their tops.
    beam.AddPolygon({{49, 22}, {111, 8}, {111, 30}, {49, 44}});
    c.Fill(beam, kGlyph);
}

void Trophy(Canvas& c) {
    Path handles;
    handles.Arc({34, 42}, 20, 0.5f * kPi, 1.5f * kPi);
    // Starts a new subpath at the exact start of the second arc, 20 above its centre. Without it a
    // line would join the two handles.
    handles.MoveTo({94, 22});
    handles.Arc({94, 42}, 20, -0.5f * kPi, 0.5f * kPi);
    StrokeGlyph(c, handles, 9);
    Path cup;
    cup.MoveTo({28, 14}).LineTo({100, 14}).LineTo({98, 42});
    cup.CubicTo({96, 68}, {82, 82}, {64, 82}).CubicTo({46, 82}, {32, 68}, {30, 42}).Close();
    c.Fill(cup, kGlyph);
    Path stand;
    // The parts overlap by a few units, the stem starting at 78 inside a cup that ends at 82, so
    // they read as one solid piece.
    stand.AddRect(56, 78, 16, 22);
    stand.AddRoundedRect(40, 96, 48, 12, 4);
    stand.AddRoundedRect(30, 106, 68, 16, 5);
    c.Fill(stand, kGlyph);
    Path star;
    star.AddStar({64, 44}, 17, 7.5f, 5);
    Cut(c, star);
}

void Flip(Canvas& c) {
    // A loop with its gap at the bottom, as the bike goes round in the air.
    CurvedArrow(c, {64, 62}, 42, 0.5f * kPi + 0.6f, 2.5f * kPi - 0.3f, 15, 28, 40);
    Path axle;
    axle.AddCircle({64, 62}, 12);
    c.Fill(axle, kGlyph);
}

// The chevrons are 38 apart vertically, about 27.6 measured across the slope, so strokes of 19
// leave some 8.6 between them. A wider stroke would soon close that gap.
void Upgrade(Canvas& c) {
    Path up;
    up.MoveTo({28, 62}).LineTo({64, 28}).LineTo({100, 62});
    up.MoveTo({28, 100}).LineTo({64, 66}).LineTo({100, 100});
    StrokeGlyph(c, up, 19);
}

void Speed(Canvas& c) {
    const Vector2 o{64, 72};
    Path gauge;
    // Runs clockwise from lower left over the top to lower right, leaving 0.6 pi open below.
    gauge.Arc(o, 48, 0.8f * kPi, 2.2f * kPi);
    StrokeGlyph(c, gauge, 12);
    Path ticks;
    // Five ticks include both ends of the gauge, 0.35 pi apart, so the middle one, at 1.5 pi,
    // points straight up.
    for (int i = 0; i <= 4; ++i) {
        float a = 0.8f * kPi + 1.4f * kPi * float(i) / 4.0f;
        ticks.MoveTo(Polar(o, 31, a)).LineTo(Polar(o, 36, a));
    }
    StrokeGlyph(c, ticks, 7);
    float a = -0.22f * kPi;
    Vector2 tip = Polar(o, 42, a);
    Path needle;
    // The needle's base is 16 wide across the centre and is hidden by the hub of radius 11. Its
    // tip, at radius 42, just meets the gauge's inner edge.
    needle.AddPolygon({Polar(o, 8, a + kPi * 0.5f), tip, Polar(o, 8, a - kPi * 0.5f)});
    c.Fill(needle, kGlyph);
    Path hub;
    hub.AddCircle(o, 11);
    c.Fill(hub, kGlyph);
}

void Accel(Canvas& c) {
    StraightArrow(c, {50, 64}, {116, 64}, 20, 42, 60);
    // The middle line starts farther left than the other two. With its cap it ends at 39, clear of
    // the arrow's tail at 50.
    Path lines;
    lines.MoveTo({18, 38}).LineTo({40, 38});
    lines.MoveTo({10, 64}).LineTo({34, 64});
    lines.MoveTo({18, 90}).LineTo({40, 90});
    StrokeGlyph(c, lines, 10);
}

void Brake(Canvas& c) {
    const Vector2 o{60, 68};
    Path disc;
    disc.AddCircle(o, 50);
    c.Fill(disc, kGlyph);
    Path holes;
    for (int i = 0; i < 10; ++i)
        holes.AddCircle(Polar(o, 37, 2 * kPi * float(i) / 10.0f), 5);
    holes.AddCircle(o, 15);
    // The holes are cut before the calliper is drawn, so they can't bite into it.
    Cut(c, holes);
    // The calliper grips the disc's edge, set off by a gap.
    c.Save();
    c.Transform(Affine::RotateAround({98, 28}, 0.75f));
    Path calliper;
    calliper.AddRoundedRect(80, 14, 36, 28, 10);
    // A nested Save drops only the erase mode; the tilt must hold for the fill too, or calliper
    // and gap would not line up.
    c.Save();
    c.setBlend(BlendMode::Erase);
    c.Stroke(calliper, StrokeStyle{9.0f}, Paint::Solid(kGlyph));
    c.Restore();
    c.Fill(calliper, kGlyph);
    c.Restore();
}

void Gas(Canvas& c) {
    c.Save();
    c.Transform(Affine::RotateAround({64, 60}, 0.22f));
    Path pedal;
    pedal.AddRoundedRect(38, 8, 52, 92, 14);
    c.Fill(pedal, kGlyph);
    // Cut while the tilt is active so that the grooves lean with the pedal. They keep 12 units
    // from its sides; the hinge is drawn after Restore and stays level.
    Path grooves;
    for (int i = 0; i < 5; ++i) {
        float y = 24 + float(i) * 15;
        grooves.MoveTo({50, y}).LineTo({78, y});
    }
    CutStroke(c, grooves, 5.0f);
    c.Restore();
    Path hinge;
    hinge.AddRoundedRect(26, 106, 76, 16, 6);
    c.Fill(hinge, kGlyph);
}

// Angles fall from just below the right side, over the top, to the left, so the arrow runs
// anticlockwise. It is the exact mirror of RotateRight about x 64, each angle a becoming pi minus
// a; change both together.
void RotateLeft(Canvas& c) {
    CurvedArrow(c, {64, 74}, 42, 0.12f, -kPi, 15, 32, 44);
}

void RotateRight(Canvas& c) {
    CurvedArrow(c, {64, 74}, 42, kPi - 0.12f, 2.0f * kPi, 15, 32, 44);
}

void Shop(Canvas& c) {
    Path frame;
    frame.MoveTo({8, 22}).LineTo({24, 22}).LineTo({38, 86}).LineTo({104, 86});
    StrokeGlyph(c, frame, 9);
    Path basket;
    basket.AddPolygon({{26, 34}, {116, 34}, {104, 76}, {36, 76}});
    c.Fill(basket, kGlyph);
    c.Stroke(basket, StrokeStyle{6.0f, LineJoin::Round}, Paint::Solid(kGlyph));
    // The grid stops short of the basket's top and bottom, so a solid border holds the pieces
    // together.
    Path grid;
    grid.MoveTo({32, 55}).LineTo({110, 55});
    for (float x : {52.0f, 72.0f, 92.0f})
        grid.MoveTo({x, 38}).LineTo({x - 1.5f, 72});
    CutStroke(c, grid, 4.0f);
    Path wheels;
    wheels.AddCircle({46, 104}, 10);
    wheels.AddCircle({96, 104}, 10);
    c.Fill(wheels, kGlyph);
}

void Bike(Canvas& c) {
    Path wheels;
    wheels.AddCircle({28, 88}, 20);
    wheels.AddCircle({100, 88}, 20);
    c.Stroke(wheels, StrokeStyle{9.0f}, Paint::Solid(kGlyph));
    Path hubs;
    hubs.AddCircle({28, 88}, 5);
    hubs.AddCircle({100, 88}, 5);
    c.Fill(hubs, kGlyph);
    Path arms;
    arms.MoveTo({28, 88}).LineTo({56, 72});
    arms.MoveTo({100, 88}).LineTo({84, 38});
    arms.MoveTo({76, 32}).LineTo({92, 30});
    StrokeGlyph(c, arms, 8);
    // Drawn after the arms to cover the inner end of the one that comes from the left wheel.
    Path body;
    body.AddPolygon(
        {{12, 52}, {50, 54}, {60, 44}, {86, 42}, {84, 56}, {70, 78}, {46, 80}, {36, 66}, {16, 62}});
    c.Fill(body, kGlyph);
    c.Stroke(body, StrokeStyle{5.0f, LineJoin::Round}, Paint::Solid(kGlyph));
}

void Rider(Canvas& c) {
    // A motocross helmet facing right: dome, peak, chin bar and the goggle opening.
    Path dome;
    dome.AddCircle({56, 60}, 44);
    Path chin;
    chin.AddPolygon({{60, 70}, {100, 70}, {112, 84}, {98, 108}, {44, 104}});
    Path peak;
    peak.AddPolygon({{62, 20}, {118, 30}, {112, 44}, {70, 40}});
    c.Fill(dome, kGlyph);
    c.Fill(chin, kGlyph);
    c.Stroke(chin, StrokeStyle{8.0f, LineJoin::Round}, Paint::Solid(kGlyph));
    // Clears 4.5 around the peak, of which the later stroke takes back 2. The 2.5 left over
    // separates peak and dome.
    c.Save();
    c.setBlend(BlendMode::Erase);
    c.Stroke(peak, StrokeStyle{9.0f, LineJoin::Round}, Paint::Solid(kGlyph));
    c.Restore();
    c.Fill(peak, kGlyph);
    c.Stroke(peak, StrokeStyle{4.0f, LineJoin::Round}, Paint::Solid(kGlyph));
    // Reaches x 110 while the dome ends at 100, so the opening breaks through the front of the
    // helmet. It is cut last, as the chin's outline reaches up to 66 and would fill its lower
    // edge.
    Path eyes;
    eyes.AddRoundedRect(70, 48, 40, 20, 9);
    Cut(c, eyes);
}

void PaintRoller(Canvas& c) {
    Path roller;
    roller.AddRoundedRect(14, 14, 84, 34, 12);
    c.Fill(roller, kGlyph);
    Path handle;
    handle.MoveTo({98, 31}).LineTo({112, 31}).LineTo({112, 62}).LineTo({64, 68}).LineTo({64, 84});
    // Butt caps let the handle start flush with the roller's side at 98; round ones would bulge
    // into a corner. The other end is hidden in the grip, which starts at 82.
    c.Stroke(handle, StrokeStyle{8.0f, LineJoin::Round, LineCap::Butt}, Paint::Solid(kGlyph));
    Path grip;
    grip.AddRoundedRect(54, 82, 20, 40, 8);
    c.Fill(grip, kGlyph);
    Path drip;
    drip.MoveTo({30, 48}).LineTo({30, 64});
    StrokeGlyph(c, drip, 9);
    Path drop;
    drop.AddCircle({44, 60}, 5);
    c.Fill(drop, kGlyph);
}

void Rim(Canvas& c) {
    const Vector2 o{64, 64};
    Path ring;
    ring.AddCircle(o, 50);
    c.Stroke(ring, StrokeStyle{12.0f}, Paint::Solid(kGlyph));
    Path spokes;
    for (int i = 0; i < 5; ++i) {
        float a = -0.5f * kPi + 2 * kPi * float(i) / 5.0f;
        // The angles narrow from 0.45 at radius 14 to 0.13 at radius 46, which gives about 12
        // units of width at both ends and so nearly parallel sides. The ends tuck under the hub,
        // radius 17, and into the ring, whose inner edge is at 44.
        spokes.AddPolygon({Polar(o, 14, a - 0.45f), Polar(o, 46, a - 0.13f),
                           Polar(o, 46, a + 0.13f), Polar(o, 14, a + 0.45f)});
    }
    c.Fill(spokes, kGlyph);
    Path hub;
    hub.AddCircle(o, 17);
    c.Fill(hub, kGlyph);
    Path nut;
    nut.AddCircle(o, 6);
    Cut(c, nut);
}

void Wheel(Canvas& c) {
    const Vector2 o{64, 64};
    Path tyre;
    tyre.AddCircle(o, 56);
    c.Fill(tyre, kGlyph);
    Path tread;
    for (int i = 0; i < 18; ++i) {
        float a = 2 * kPi * float(i) / 18.0f;
        // Each notch runs past the tyre's edge at 56, so it opens outwards, and stops near 52 to
        // leave the tyre whole inside.
        tread.MoveTo(Polar(o, 52, a)).LineTo(Polar(o, 60, a));
    }
    CutStroke(c, tread, 6.0f);
    // Must precede the rim, hub and spokes, which are drawn inside the cleared disc. The rim's
    // outer edge is at 29.5, so 4.5 stay empty inside the tyre.
    Path inner;
    inner.AddCircle(o, 34);
    Cut(c, inner);
    Path rim;
    rim.AddCircle(o, 26);
    c.Stroke(rim, StrokeStyle{7.0f}, Paint::Solid(kGlyph));
    Path hub;
    hub.AddCircle(o, 9);
    c.Fill(hub, kGlyph);
    Path spokes;
    for (int i = 0; i < 6; ++i) {
        float a = 2 * kPi * float(i) / 6.0f;
        spokes.MoveTo(Polar(o, 8, a)).LineTo(Polar(o, 25, a));
    }
    StrokeGlyph(c, spokes, 4);
}

void Timer(Canvas& c) {
    const Vector2 o{64, 72};
    Path face;
    face.AddCircle(o, 44);
    c.Stroke(face, StrokeStyle{11.0f}, Paint::Solid(kGlyph));
    Path crown;
    crown.AddRoundedRect(50, 6, 28, 12, 4);
    crown.AddRect(59, 16, 10, 12);
    c.Fill(crown, kGlyph);
    c.Save();
    // The button is laid out above the centre and swung 45 degrees clockwise to the upper right.
    // Its inner end, 44 from the centre, overlaps the ring.
    c.Transform(Affine::RotateAround(o, 0.25f * kPi));
    Path side;
    side.AddRoundedRect(58, 14, 12, 14, 3);
    c.Fill(side, kGlyph);
    c.Restore();
    // Elapsed time as a filled slice, and the hand.
    Path slice;
    // From twelve o'clock to just past three, 0.55 pi or about 27 percent of the dial. Radius 32
    // stays 6.5 inside the ring.
    slice.MoveTo(o).Arc(o, 32, -0.5f * kPi, 0.05f * kPi).Close();
    c.Fill(slice, kGlyph);
}

void Language(Canvas& c) {
    const Vector2 o{64, 64};
    Path globe;
    globe.AddCircle(o, 50);
    c.Stroke(globe, StrokeStyle{8.0f}, Paint::Solid(kGlyph));
    c.Save();
    c.ClipTo(globe);
    Path lines;
    lines.AddEllipse(o, 20, 50);
    lines.MoveTo({64, 12}).LineTo({64, 116});
    lines.MoveTo({12, 64}).LineTo({116, 64});
    lines.MoveTo({20, 38}).LineTo({108, 38});
    lines.MoveTo({20, 90}).LineTo({108, 90});
    c.Stroke(lines, StrokeStyle{6.0f}, Paint::Solid(kGlyph));
    c.Restore();
}

// The level list: a grid of levels, the first one starred.
void Levels(Canvas& c) {
    // Tiles of 46 at steps of 50 leave gaps of 4 and fill 16 to 112, centred in the square.
    Path tiles;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            tiles.AddRoundedRect(16.0f + 50.0f * col, 16.0f + 50.0f * row, 46, 46, 11);
    c.Fill(tiles, kGlyph);
    Path star;
    // One unit below the tile's centre at (39, 39), because a star with a point up looks too high
    // when placed exactly there.
    star.AddStar({39, 40}, 16, 7, 5);
    Cut(c, star);
}

// A new icon needs a painter above and a row here; the count passed on follows the table by
// itself.
const GlyphEntry kGameGlyphs[] = {
    {"icon_spin", Spin},
    {"icon_video", Video},
    {"icon_hand", Hand},
    {"icon_sound_on", SoundOn},
    {"icon_sound_off", SoundOff},
    {"icon_music", Music},
    {"icon_trophy", Trophy},
    {"icon_flip", Flip},
    {"icon_upgrade", Upgrade},
    {"icon_speed", Speed},
    {"icon_accel", Accel},
    {"icon_brake", Brake},
    {"icon_gas", Gas},
    {"icon_rotate_left", RotateLeft},
    {"icon_rotate_right", RotateRight},
    {"icon_shop", Shop},
    {"icon_bike", Bike},
    {"icon_rider", Rider},
    {"icon_paint", PaintRoller},
    {"icon_rim", Rim},
    {"icon_wheel", Wheel},
    {"icon_timer", Timer},
    {"icon_language", Language},
    {"icon_levels", Levels},
};

}  // namespace

void AddGameGlyphs(ArtEntries& out) {
    AddGlyphs(out, kGameGlyphs, std::size(kGameGlyphs));
}

}  // namespace flipline::art
