#pragma once
// Internal: coin and gem drawings shared by the currency pictures, the reward heaps and the
// logo.
#include "game/art/detail/art_kit.h"

namespace flipline::art {

// A coin seen face-on, centred on the origin.
void DrawCoinFace(Canvas& c, float radius, bool withShadow);
// A coin lying down: its face squashed vertically and its milled edge below.
void DrawCoinTilted(Canvas& c, Vector2 centre, float radius, float squash, float thickness);
// A cut gem `size` units wide with its top-left at the origin (about 0.93 as tall).
void DrawGem(Canvas& c, float size, bool withShadow);

}  // namespace flipline::art
