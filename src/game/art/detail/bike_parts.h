#pragma once
// Internal: the pieces motorbikes are drawn from — tyres, rims, tubes, chrome, engines,
// seats, painted panels — shared by the bike, rim and wheel thumbnails.
#include <vector>

#include "game/art/art_looks.h"
#include "game/art/detail/art_kit.h"

namespace flipline::art {

// A tyre from `radius` in to about 0.72 of it.
void DrawTyre(Canvas& c, Vector2 centre, float radius, TyreLook look);
// A rim filling `radius` (the inside of the tyre), spokes in its pattern.
void DrawRim(Canvas& c, Vector2 centre, float radius, RimPattern pattern, Color metal);
// Tyre and rim together; the rim sits inside the tyre's inner edge.
void DrawWheel(Canvas& c, Vector2 centre, float radius, TyreLook tyre, RimPattern rim, Color metal);
float RimRadiusFor(float wheelRadius);

// A tube with a darker edge, round-capped.
void DrawTube(Canvas& c, const Path& line, float width, Color color);
// A shiny metal tube (exhausts, forks), lit along its upper side.
void DrawChrome(Canvas& c, Vector2 from, Vector2 to, float width, Color tint = Hex(0xDDE3EA));
// A painted body panel: gradient, outline and a sheen along its top.
void DrawPanel(Canvas& c, const Path& shape, Color paint, float outline = 2.0f);
// A black seat with a soft highlight.
void DrawSeat(Canvas& c, const Path& shape);
// An engine block: dark metal with cooling fins across it.
void DrawEngine(Canvas& c, const Path& block, float top, float bottom, int fins);
// A coil-spring shock absorber from `top` to `bottom`.
void DrawShock(Canvas& c, Vector2 top, Vector2 bottom, float width, Color spring);
void DrawHeadlight(Canvas& c, Vector2 centre, float radius);

// The outline colour used for a paint (dark paints get a lighter rim so they still read).
Color OutlineFor(Color paint);

}  // namespace flipline::art
