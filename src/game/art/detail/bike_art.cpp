/*
 * Draws the bikes from the side, facing right, in units where the rear axle is the origin and y
 * points down. DrawBike chooses a routine by style: four off-road styles share DrawOffroad and
 * differ only in the Offroad record they pass, while sport, stunt, cruiser and racer have their
 * own. Each routine paints back to front, starting with the wheels, so moving a call changes what
 * covers what. LayoutOf repeats the wheel radius and wheelbase of the routines, so a change to
 * either has to be made in both places.
 */
#include "game/art/detail/bike_art.h"

#include <cmath>

#include "game/art/detail/bike_parts.h"

namespace flipline::art {

namespace {

const Color kFrame = Hex(0x3A3F48);
const Color kBlackPart = Hex(0x26292F);
const Color kPlate = Hex(0xF4F6F8);

Path Poly(std::initializer_list<Vector2> pts) {
    Path p;
    p.AddPolygon(pts);
    return p;
}

Path Smooth(std::initializer_list<Vector2> pts, float tension = 1.0f) {
    Path p;
    p.AddSmoothClosed(pts, tension);
    return p;
}

// Leaves the path open, which suits strokes and tubes; a single point gives no segment at all.
Path Line(std::initializer_list<Vector2> pts) {
    Path p;
    bool first = true;
    for (Vector2 v : pts) {
        if (first)
            p.MoveTo(v);
        else
            p.LineTo(v);
        first = false;
    }
    return p;
}

// Splits the leg at 45% of the way up from the axle. On the dirt bike the axle (138, 0) and head
// (110, -66) put the joint at (125.4, -29.7). The dark upper tube goes down first so the wider
// lower leg overlaps it at the joint.
void Fork(Canvas& c, Vector2 axle, Vector2 top, float width, Color lower) {
    Vector2 mid = Vector2::Lerp(axle, top, 0.45f);
    DrawTube(c, Line({mid, top}), width * 0.8f, Hex(0x2C3036));
    DrawChrome(c, axle, mid, width, lower);
}

// The stem runs from the clamp to the middle of the bar, and a thicker dark grip covers the first
// 28% from the left end. A bar from (100, -84) to (120, -82) has its grip end at x = 105.6.
void Bars(Canvas& c, Vector2 clamp, Vector2 left, Vector2 right, float width) {
    DrawTube(c, Line({clamp, Vector2::Lerp(left, right, 0.5f)}), width * 0.8f, kBlackPart);
    DrawTube(c, Line({left, right}), width, Hex(0x4A4F57));
    DrawTube(c, Line({left, Vector2::Lerp(left, right, 0.28f)}), width * 1.4f, Hex(0x15171A));
}

// ---- off-road family: dirt, trail, minicross, enduro ------------------------------------

struct Offroad {
    // Wheel sizes are given apart from body because the body transform does not touch the wheels;
    // a smaller bike has to set both.
    float r = 34, wheelbase = 138;
    float frontR = 0;  // 0: the same as the rear
    Affine body;       // where the body sits relative to the rear axle
    TyreLook tyre = TyreLook::KnobbyBlack;
    RimPattern rim = RimPattern::Spokes24;
    Color rimMetal = Hex(0xC9CED6);
    Color forkTint = Hex(0xE8C25A);
    // handGuards also turns the headlight mask off-white, and headlight replaces the front number
    // plate.
    bool headlight = false, lowFender = false, handGuards = false, skidPlate = false,
         tailPlate = false, bigTank = false, rack = false, bag = false;
};

// Works in two coordinate spaces. Wheels, swing tube and fork are drawn in axle units, while the
// body is drawn under s.body inside Save and Restore, in two stretches with the fork between them
// so that the front fender and mask can cover it.
void DrawOffroad(Canvas& c, Color paint, const Offroad& s) {
    // A bigger front wheel sits higher so both touch the ground.
    const float frontR = s.frontR > 0 ? s.frontR : s.r;
    // With radii 32 and 36 the front axle goes to y = 32 - 36 = -4, and both tyres end at y = 32.
    const Vector2 rear{0, 0}, front{s.wheelbase, s.r - frontR};
    const Affine& T = s.body;
    // These body points are used outside the transform, so they are mapped by hand. For the
    // minicross, scaled by 0.84 and shifted by (2, 4), head (110, -66) becomes (94.4, -51.44).
    const Vector2 pivot = T.Apply({52, -14}), head = T.Apply({110, -66});
    DrawWheel(c, rear, s.r, s.tyre, s.rim, s.rimMetal);
    DrawWheel(c, front, frontR, s.tyre, s.rim, s.rimMetal);
    DrawTube(c, Line({rear, pivot}), 7, Hex(0xB9C0C9));
    c.Save();
    c.Transform(T);
    // Engine and frame.
    Path engine = Poly({{40, -26}, {80, -30}, {90, -10}, {76, 8}, {48, 6}, {36, -8}});
    // -30 and 8 are the outline's own smallest and largest y, as in the other DrawEngine calls;
    // keep them matched when reshaping the outline.
    DrawEngine(c, engine, -30, 8, 0);
    Path cylinder = Poly({{60, -46}, {84, -48}, {88, -26}, {62, -24}});
    DrawEngine(c, cylinder, -48, -24, 4);
    Path cover;
    cover.AddCircle({60, -8}, 9);
    c.Fill(cover, Paint::Radial({57, -11}, 11, Hex(0xC7CDD5), Hex(0x5E656F)));
    c.Stroke(cover, 1.5f, Hex(0x14161A));
    if (s.skidPlate) {
        Path plate = Poly({{40, 6}, {82, 8}, {94, -8}, {90, 0}, {80, 12}, {44, 12}});
        DrawPanel(c, plate, Hex(0x9AA1AB), 1.5f);
    }
    DrawTube(c, Line({{110, -62}, {66, -50}, {44, -24}}), 5, kFrame);
    DrawTube(c, Line({{110, -60}, {92, -10}, {78, 8}}), 5, kFrame);
    DrawShock(c, {52, -52}, {46, -18}, 9, Hex(0xF2B21B));
    // Exhaust header sweeping back to the silencer under the seat.
    Path header;
    header.MoveTo({86, -38}).QuadTo({102, -22}, {84, -14}).LineTo({44, -28});
    // Stroked twice on the same path: 7 wide in dark brown, then 4.5 in copper, leaving a rim of
    // 1.25 on either side.
    c.Stroke(header, StrokeStyle{7.0f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Hex(0x5A3A22)));
    c.Stroke(header, StrokeStyle{4.5f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Hex(0xB0825A)));
    DrawChrome(c, {40, -38}, {-14, -50}, 12);
    Path cap;
    cap.AddCircle({-16, -50.5f}, 5);
    c.Fill(cap, Hex(0x2B2E33));
    // Rear fender and side panel.
    DrawPanel(c, Poly({{66, -54}, {-20, -58}, {-48, -66}, {-46, -58}, {-16, -46}, {46, -40}}),
              paint);
    DrawPanel(c, Poly({{50, -54}, {12, -54}, {16, -36}, {44, -32}}), kPlate, 1.5f);
    // Tank and radiator shroud.
    Path tank = s.bigTank
                    ? Smooth({{110, -66}, {76, -70}, {56, -56}, {66, -36}, {104, -40}, {118, -54}})
                    : Poly({{108, -66}, {74, -64}, {58, -52}, {70, -36}, {104, -42}, {116, -54}});
    DrawPanel(c, tank, paint);
    Path stripe = Line({{104, -52}, {72, -50}});
    c.Stroke(stripe, StrokeStyle{4.0f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Color::white().WithAlpha(0.8f)));
    // Painted after the tank so its front part lies over the tank's rear.
    DrawSeat(c, Poly({{92, -66}, {68, -70}, {-14, -64}, {-16, -58}, {70, -60}, {92, -60}}));
    if (s.rack) {
        DrawTube(c, Line({{-4, -66}, {-34, -68}, {-30, -60}}), 3, Hex(0x2A2D33));
    }
    // The bag brings its own, longer rail, so it does not need rack; setting both draws two rails.
    if (s.bag) {
        // A tool bag strapped on a rack over the tail.
        DrawTube(c, Line({{0, -64}, {-44, -68}, {-40, -58}}), 3, Hex(0x2A2D33));
        Path bag;
        bag.AddRoundedRect(-46, -92, 40, 24, 6);
        DrawPanel(c, bag, Hex(0x3A3F47), 2.0f);
        Path strap = Line({{-26, -92}, {-26, -68}});
        c.Stroke(strap, 3.0f, Hex(0xE8C25A));
    }
    if (s.tailPlate) {
        DrawTube(c, Line({{-40, -60}, {-38, -44}}), 3, kBlackPart);
        DrawPanel(c, Poly({{-48, -48}, {-28, -48}, {-28, -34}, {-48, -34}}), kPlate, 1.5f);
        Path tail;
        tail.AddRoundedRect(-48, -66, 10, 5, 2);
        c.Fill(tail, Hex(0xE0322A));
    }
    // The transform must end before Fork: head has already been mapped, and with T still active it
    // would be mapped twice.
    c.Restore();
    Fork(c, front, head, 9, s.forkTint);
    c.Save();
    c.Transform(T);
    // Front fender: a high beak on motocross bikes, hugging the tyre on trail bikes.
    if (s.lowFender)
        DrawPanel(c,
                  Smooth({{112, -40}, {138, -46}, {166, -36}, {162, -30}, {138, -38}, {114, -34}}),
                  paint);
    else
        DrawPanel(c, Poly({{114, -48}, {136, -50}, {168, -44}, {164, -38}, {136, -40}, {116, -40}}),
                  paint);
    if (s.headlight) {
        Path mask = Poly({{110, -76}, {128, -72}, {132, -52}, {118, -46}, {110, -56}});
        // Of the specs below, trail gets a mask in the bike's paint and enduro, which has hand
        // guards, an off-white one.
        DrawPanel(c, mask, s.handGuards ? Hex(0xF2F4F7) : paint);
        DrawHeadlight(c, {124, -60}, 6);
    } else {
        Path plate = Smooth({{112, -76}, {128, -74}, {130, -50}, {116, -48}}, 0.6f);
        DrawPanel(c, plate, kPlate, 1.5f);
    }
    Bars(c, {110, -72}, {100, -84}, {120, -82}, 4);
    if (s.handGuards) {
        Path guard = Smooth({{92, -92}, {106, -94}, {112, -84}, {104, -76}, {94, -80}}, 0.8f);
        DrawPanel(c, guard, paint, 1.5f);
    }
    c.Restore();
}

// ---- street family: sport and racer ------------------------------------------------------

void DrawSport(Canvas& c, Color paint) {
    // Same radius and wheelbase as the Sport case of LayoutOf; equal wheels need no height
    // correction.
    const float r = 31, wb = 136;
    const Vector2 rear{0, 0}, front{wb, 0};
    DrawWheel(c, rear, r, TyreLook::StreetBlack, RimPattern::Star5, Hex(0x3B4048));
    DrawWheel(c, front, r, TyreLook::StreetBlack, RimPattern::Star5, Hex(0x3B4048));
    DrawTube(c, Line({rear, {50, -14}}), 9, Hex(0x7D858F));
    Path engine = Poly({{40, -22}, {86, -26}, {90, -2}, {54, 4}, {38, -8}});
    DrawEngine(c, engine, -26, 4, 3);
    DrawChrome(c, {50, -18}, {8, -38}, 10, Hex(0xB9C0C9));
    Path canEnd;
    canEnd.AddCircle({7, -38.5f}, 4.5f);
    c.Fill(canEnd, Hex(0x1E2024));
    // Drawn ahead of the bodywork so the fairing hides the fork's upper end.
    Fork(c, front, {108, -68}, 9, Hex(0xE8C25A));
    // Tail, seat, tank and the full fairing.
    DrawPanel(c, Poly({{40, -60}, {-16, -78}, {-10, -70}, {28, -46}, {58, -44}}), paint);
    DrawSeat(c, Smooth({{72, -64}, {46, -64}, {24, -58}, {30, -54}, {70, -56}}, 0.5f));
    Path tank = Smooth({{104, -66}, {84, -72}, {66, -64}, {74, -54}, {104, -54}}, 0.8f);
    DrawPanel(c, tank, paint);
    Path fairing = Smooth({{104, -74},
                           {132, -64},
                           {156, -48},
                           {148, -38},
                           {124, -20},
                           {96, -10},
                           {66, -12},
                           {60, -28},
                           {86, -44}},
                          0.8f);
    DrawPanel(c, fairing, paint);
    // A darker lower fairing gives the shape its line.
    c.Save();
    // The clip cuts the dark area to the fairing's outline, so only the polygon's slanted upper
    // edge, from (40, -20) to (150, -44), shapes what is seen.
    c.ClipTo(fairing);
    Path lower = Poly({{40, -20}, {150, -44}, {160, 0}, {40, 0}});
    c.Fill(lower, Darken(paint, 0.28f).WithAlpha(0.85f));
    c.Restore();
    // Belly stripe and vent.
    Path stripe = Line({{64, -16}, {96, -14}, {130, -34}});
    c.Stroke(stripe, StrokeStyle{5.0f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Color::white().WithAlpha(0.85f)));
    Path vent = Poly({{90, -34}, {108, -40}, {104, -30}, {90, -26}});
    c.Fill(vent, Hex(0x16181C));
    Path screen = Smooth({{100, -72}, {120, -88}, {144, -60}, {124, -62}}, 0.6f);
    c.Fill(screen, Hex(0x2B3A4F, 0.85f));
    c.Stroke(screen, 2.0f, Hex(0x12161C));
    Path glint = Line({{108, -76}, {120, -82}});
    c.Stroke(glint, 2.0f, Color::white().WithAlpha(0.6f));
    Path lamp = Poly({{136, -56}, {150, -50}, {148, -44}, {136, -48}});
    c.Fill(lamp, Hex(0xFFF2C2));
    c.Stroke(lamp, 1.5f, Hex(0x1A1C20));
    Bars(c, {104, -70}, {98, -72}, {112, -74}, 3.5f);
    DrawPanel(c, Smooth({{118, -32}, {138, -38}, {158, -30}, {138, -32}}, 0.6f), paint, 1.5f);
}

// The fairing gets the bike's paint first, then a dark belly, a number disc and a red stripe on
// top. Belly and stripe each sit in their own Save and Restore, because a clip left in place would
// also cut the screen and bars.
void DrawRacer(Canvas& c, Color paint) {
    const float r = 31, wb = 134;
    const Vector2 rear{0, 0}, front{wb, 0};
    DrawWheel(c, rear, r, TyreLook::StreetBlack, RimPattern::Split10, Hex(0xE2B43C));
    DrawWheel(c, front, r, TyreLook::StreetBlack, RimPattern::Split10, Hex(0xE2B43C));
    DrawTube(c, Line({rear, {52, -12}}), 10, Hex(0x2E3238));
    DrawChrome(c, {70, 0}, {30, -10}, 11, Hex(0x8E96A1));
    Fork(c, front, {108, -62}, 9, Hex(0xE8C25A));
    // A high rounded tail hump, a bubble screen and a long low nose.
    DrawPanel(c, Smooth({{46, -58}, {10, -66}, {-14, -60}, {-10, -50}, {30, -40}, {60, -42}}, 0.8f),
              paint);
    Path number;
    number.AddCircle({10, -54}, 7);
    c.Fill(number, kPlate);
    c.Stroke(number, 1.5f, OutlineFor(paint));
    DrawSeat(c, Poly({{66, -60}, {46, -60}, {40, -54}, {64, -54}}));
    Path fairing = Smooth({{100, -68},
                           {136, -52},
                           {162, -36},
                           {150, -26},
                           {122, -12},
                           {84, -6},
                           {60, -10},
                           {56, -26},
                           {74, -50}},
                          0.8f);
    DrawPanel(c, fairing, paint);
    // Two-tone livery: a dark belly below a swept line.
    c.Save();
    c.ClipTo(fairing);
    Path belly;
    // The curve is the visible upper edge; the straight sides run out to x = 40 and 170 and down
    // to y = 10, past the fairing, and the clip trims them.
    belly.MoveTo({40, -14}).CubicTo({90, -20}, {130, -30}, {170, -48}).LineTo({170, 10});
    belly.LineTo({40, 10}).Close();
    c.Fill(belly, Hex(0x1E2530));
    c.Restore();
    Path disc;
    disc.AddCircle({96, -30}, 12);
    c.Fill(disc, kPlate);
    c.Stroke(disc, 2.0f, OutlineFor(paint));
    Path slash = Line({{91, -24}, {101, -36}});
    c.Stroke(slash, StrokeStyle{4.0f, LineJoin::Round, LineCap::Round},
             Paint::Solid(OutlineFor(paint)));
    Path wing = Poly({{120, -32}, {140, -36}, {138, -28}, {122, -26}});
    c.Fill(wing, Hex(0x1B1D22));
    Path screen = Smooth({{96, -68}, {114, -78}, {136, -56}, {116, -58}}, 0.7f);
    c.Fill(screen, Hex(0x24344A, 0.85f));
    c.Stroke(screen, 2.0f, Hex(0x101419));
    Path stripe;
    // Follows the belly's edge about 2 units higher, so at 4 wide its lower side meets the seam
    // between paint and belly.
    stripe.MoveTo({52, -16}).CubicTo({90, -22}, {130, -32}, {168, -50});
    c.Save();
    c.ClipTo(fairing);
    c.Stroke(stripe, StrokeStyle{4.0f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Hex(0xE8372C)));
    c.Restore();
    Bars(c, {104, -62}, {98, -62}, {110, -64}, 3);
}

// ---- stunt: naked streetfighter ----------------------------------------------------------

void DrawStunt(Canvas& c, Color paint) {
    const float r = 31, wb = 132;
    const Vector2 rear{0, 0}, front{wb, 0};
    DrawWheel(c, rear, r, TyreLook::StreetBlack, RimPattern::Y6, Hex(0x30343B));
    DrawWheel(c, front, r, TyreLook::StreetBlack, RimPattern::Y6, Hex(0x30343B));
    DrawTube(c, Line({rear, {50, -14}}), 10, Hex(0x9AA2AC));
    Path engine = Poly({{42, -40}, {84, -48}, {96, -20}, {80, 2}, {50, 2}, {38, -16}});
    DrawEngine(c, engine, -48, 2, 5);
    // Trellis frame in the paint colour over the engine.
    Path trellis = Line({{106, -64}, {54, -50}, {78, -34}, {50, -14}, {92, -22}, {106, -64}});
    // The points of trellis start and end at (106, -64), which closes the loop that Line leaves
    // open.
    DrawTube(c, trellis, 4, Hex(0xD23B2C));
    DrawChrome(c, {40, -26}, {14, -36}, 13, Hex(0x4C525B));
    // Crash cage round the engine's front.
    Path cage;
    // The curve's middle lies at x = 96/4 + 122/2 + 94/4 = 108.5, ahead of the engine, whose
    // foremost point is x = 96.
    cage.MoveTo({96, -52}).QuadTo({122, -28}, {94, 2});
    DrawTube(c, cage, 5, Hex(0x1E2126));
    Fork(c, front, {106, -66}, 10, Hex(0xE8C25A));
    DrawPanel(c, Poly({{36, -64}, {-6, -78}, {0, -68}, {30, -54}}), paint);
    DrawSeat(c, Poly({{70, -66}, {32, -66}, {30, -58}, {66, -58}}));
    Path tank = Poly({{104, -68}, {66, -74}, {56, -60}, {72, -50}, {98, -50}});
    DrawPanel(c, tank, paint);
    Path shroud = Poly({{100, -58}, {112, -58}, {104, -42}, {94, -44}});
    DrawPanel(c, shroud, Hex(0x2A2D33), 1.5f);
    DrawHeadlight(c, {122, -60}, 9);
    Path visor = Poly({{114, -74}, {126, -72}, {132, -60}, {124, -64}});
    c.Fill(visor, Hex(0x1E2126));
    Bars(c, {106, -70}, {94, -90}, {118, -88}, 4.5f);
    Path pegs = Line({{-6, -4}, {10, -4}});
    c.Stroke(pegs, StrokeStyle{6.0f, LineJoin::Round, LineCap::Round}, Paint::Solid(Hex(0xB9C0C9)));
}

// ---- cruiser -----------------------------------------------------------------------------

void DrawCruiser(Canvas& c, Color paint) {
    const float r = 31, wb = 162;
    const Vector2 rear{0, 0}, front{wb, 0};
    DrawWheel(c, rear, r, TyreLook::GoldWall, RimPattern::Spokes24, Hex(0xD8DDE3));
    DrawWheel(c, front, r * 0.96f, TyreLook::GoldWall, RimPattern::Spokes24, Hex(0xD8DDE3));
    DrawTube(c, Line({rear, {48, -16}}), 8, Hex(0xB9C0C9));
    // V-twin: two finned cylinders splayed from the crankcase.
    for (float angle : {-0.45f, 0.45f}) {
        c.Save();
        // (84, -14) is the middle of the cylinder's foot, since the box spans x 74 to 94 and ends
        // at y = -14. Turning around it keeps both feet together while the tops lean about 26
        // degrees, one to the rear and one to the front. Save and Restore stop the second turn
        // from adding to the first.
        c.Transform(Affine::RotateAround({84, -14}, angle));
        Path cyl;
        cyl.AddRoundedRect(74, -52, 20, 38, 4);
        DrawEngine(c, cyl, -52, -14, 6);
        Path headCover;
        headCover.AddRoundedRect(72, -56, 24, 8, 3);
        c.Fill(headCover, Hex(0xD6DBE1));
        c.Stroke(headCover, 1.2f, Hex(0x4A5059));
        c.Restore();
    }
    Path crank;
    crank.AddRoundedRect(64, -18, 42, 22, 8);
    // Overlaps the cylinder feet by 4 units, from y = -18 to -14, so it has to follow the loop to
    // cover the joint.
    DrawEngine(c, crank, -18, 4, 0);
    Path cover;
    cover.AddCircle({74, -8}, 9);
    c.Fill(cover, Paint::Radial({71, -11}, 11, Color::white(), Hex(0x8E96A1)));
    // Twin pipes along the bottom.
    DrawChrome(c, {100, -2}, {-20, -6}, 8);
    DrawChrome(c, {96, -12}, {-22, -18}, 8);
    Fork(c, front, {120, -70}, 9, Hex(0xE4E8ED));
    // Valanced fenders, teardrop tank, stepped seat and backrest.
    Path rearFender;
    rearFender.MoveTo({-36, -4})
        .CubicTo({-34, -40}, {10, -50}, {40, -34})
        .LineTo({36, -26})
        .CubicTo({10, -40}, {-24, -32}, {-28, -2})
        .Close();
    DrawPanel(c, rearFender, paint);
    Path frontFender;
    frontFender.MoveTo({132, -16})
        .CubicTo({140, -40}, {182, -40}, {190, -12})
        .LineTo({184, -10})
        .CubicTo({178, -32}, {146, -32}, {138, -12})
        .Close();
    DrawPanel(c, frontFender, paint);
    // The backrest post ends at (-6, -94), inside the pad painted next, so its tip is hidden.
    DrawChrome(c, {6, -50}, {-6, -94}, 4);
    Path pad;
    pad.AddRoundedRect(-14, -98, 16, 20, 6);
    DrawSeat(c, pad);
    DrawSeat(c, Smooth({{76, -52}, {50, -46}, {24, -50}, {6, -52}, {10, -42}, {44, -38}, {74, -42}},
                       0.7f));
    Path tank = Smooth({{122, -60}, {100, -70}, {76, -62}, {76, -50}, {114, -48}}, 0.9f);
    DrawPanel(c, tank, paint);
    Path badge;
    badge.AddEllipse({100, -58}, 8, 4);
    c.Fill(badge, Hex(0xF2D27A));
    // Built by hand instead of through Bars, since this bar rises from the clamp and then bends
    // back.
    Path bars;
    bars.MoveTo({120, -72}).LineTo({116, -92}).LineTo({98, -94});
    DrawTube(c, bars, 4, Hex(0xD0D6DD));
    DrawTube(c, Line({{98, -94}, {92, -94}}), 6, Hex(0x15171A));
    DrawHeadlight(c, {134, -60}, 11);
    Path floorboard = Line({{112, 4}, {130, 4}});
    c.Stroke(floorboard, StrokeStyle{5.0f, LineJoin::Round, LineCap::Round},
             Paint::Solid(Hex(0x2A2D33)));
}

Offroad DirtSpec() {
    Offroad s;
    s.rimMetal = Hex(0x30343B);
    return s;
}

Offroad TrailSpec() {
    Offroad s;
    s.r = 33;
    s.rimMetal = Hex(0xC9CED6);
    s.forkTint = Hex(0xD6DBE1);
    s.headlight = true;
    s.lowFender = true;
    s.bigTank = true;
    s.rack = true;
    s.tyre = TyreLook::KnobbyBlack;
    return s;
}

// The body is scaled by 0.84 while the wheels have their own figures: a plain scale would give a
// wheelbase of 138 * 0.84 = 115.9 and a radius of 28.6, not 112 and 25.
Offroad MinicrossSpec() {
    Offroad s;
    s.r = 25;
    s.wheelbase = 112;
    s.rim = RimPattern::Spokes12;
    s.rimMetal = Hex(0xE2B43C);
    s.body = Affine::Translate(2, 4) * Affine::Scale(0.84f);
    return s;
}

// The only spec with a separate front radius. lowFender stays false, so it keeps the high beak of
// the dirt bike.
Offroad EnduroSpec() {
    Offroad s;
    s.r = 32;
    s.frontR = 36;
    s.bigTank = true;
    s.bag = true;
    s.rimMetal = Hex(0xE2B43C);
    s.headlight = true;
    s.handGuards = true;
    s.skidPlate = true;
    s.tailPlate = true;
    return s;
}

}  // namespace

// For Enduro the first number is the rear radius, 32; the front wheel's 36 appears only in
// EnduroSpec.
BikeLayout LayoutOf(BikeStyle style) {
    switch (style) {
        case BikeStyle::Dirt:
            return {34, 138, -52, 174};
        case BikeStyle::Enduro:
            return {32, 138, -52, 176};
        case BikeStyle::Trail:
            return {33, 138, -52, 174};
        case BikeStyle::Minicross:
            return {25, 112, -42, 142};
        case BikeStyle::Sport:
            return {31, 136, -34, 168};
        case BikeStyle::Stunt:
            return {31, 132, -34, 164};
        case BikeStyle::Cruiser:
            return {31, 162, -40, 192};
        case BikeStyle::Racer:
            return {31, 134, -34, 166};
    }
    // Reached only by a value outside the enumerators; it gets the Dirt figures.
    return {34, 138, -52, 174};
}

// A new BikeStyle needs a case here and in LayoutOf: without one this function draws nothing,
// while LayoutOf answers with the Dirt figures.
void DrawBike(Canvas& c, BikeStyle style, Color paint) {
    switch (style) {
        case BikeStyle::Dirt:
            return DrawOffroad(c, paint, DirtSpec());
        case BikeStyle::Trail:
            return DrawOffroad(c, paint, TrailSpec());
        case BikeStyle::Minicross:
            return DrawOffroad(c, paint, MinicrossSpec());
        case BikeStyle::Enduro:
            return DrawOffroad(c, paint, EnduroSpec());
        case BikeStyle::Sport:
            return DrawSport(c, paint);
        case BikeStyle::Stunt:
            return DrawStunt(c, paint);
        case BikeStyle::Cruiser:
            return DrawCruiser(c, paint);
        case BikeStyle::Racer:
            return DrawRacer(c, paint);
    }
}

}  // namespace flipline::art
