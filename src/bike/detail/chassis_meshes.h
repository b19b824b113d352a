#pragma once
// Internal: the meshes that ride on the bike's chassis, in its frame (x forwards, y up, origin
// at the chassis' centre; the near side, seen by the camera, at negative z).
#include "engine/graphics/mesh.h"

namespace bike {
struct BikeLook;
struct BikeTuning;
}  // namespace bike

namespace bike::detail {

struct ChassisMeshes {
    // Frame, engine, exhaust, fork, swingarm, shock, chain, seat and bars in their own colours.
    engine::Mesh hardware;
    // Tank and shrouds, side panels and fenders in white: the renderer's colour is the paint.
    engine::Mesh paint;
    // The number boards and their number.
    engine::Mesh plates;
    // The silhouette of all of it, flat and white, just behind the bike.
    engine::Mesh outline;
};

ChassisMeshes BuildChassisMeshes(const BikeTuning& tuning, const BikeLook& look);
// The depth of the bike's outlines: just behind the far side of everything on it.
inline constexpr float ChassisMeshesBehind() {
    return 0.34f;
}

}  // namespace bike::detail
