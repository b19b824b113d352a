#pragma once
// Internal: the meshes of one part of the rider's outfit, in its bone's frame (x along the limb
// from the joint nearer the torso): the part in its kit colours, and its outline.
#include "bike/rider_look.h"
#include "engine/graphics/mesh.h"

namespace bike::detail {

struct RiderPartMeshes {
    engine::Mesh body;
    // Flat and white, just behind the part.
    engine::Mesh outline;
};

// `length` and `thickness` as the part's RiderPartVisual has them.
RiderPartMeshes BuildRiderPartMeshes(RiderPart part, float length, float thickness,
                                     const RiderLook& look);

}  // namespace bike::detail
