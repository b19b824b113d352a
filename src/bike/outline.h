#pragma once
// Outlines that keep the bike and the rider readable on any backdrop: each piece has a flat
// silhouette a little larger than itself just behind it, drawn unlit in one colour that the
// race picks to stand out from the level (dark on bright levels, light on dark ones).
#include <memory>
#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace bike {

// How far an outline stands out of its piece, in metres.
inline constexpr float kOutlineWidth = 0.022f;
// The outline's colour until the race picks one.
inline const engine::Color kDarkOutline = engine::Color::FromHex(0x141519u);

// The polygon grown outwards by `by` (each corner moved out along its bisector).
std::vector<engine::Vector2> GrownOutline(const std::vector<engine::Vector2>& outline, float by);
// A flat white polygon at depth z (appended to `into`).
void AppendFlat(engine::Mesh& into, const std::vector<engine::Vector2>& outline, float z);
// A flat white ring between radii r0 and r1 around `centre`, at depth z.
void AppendFlatRing(engine::Mesh& into, engine::Vector2 centre, float r0, float r1, float z,
                    int segments = 24);
// Puts `mesh` on a child "Outline" of `owner`, unlit, in kDarkOutline.
engine::MeshRenderer* AddOutline(engine::GameObject& owner, std::shared_ptr<engine::Mesh> mesh);
// The colour of every outline under `root`.
void SetOutlineColor(engine::GameObject& root, engine::Color color);
// An outline colour that stands out from a sky whose upper colour is `skyTop`: a pale rim on
// dark skies (night, dusk, smoke), a dark line on the others.
engine::Color OutlineFor(engine::Color skyTop);

}  // namespace bike
