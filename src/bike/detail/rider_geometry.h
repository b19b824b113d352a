#pragma once
// Internal: where the seated rider's joints are, in the bike's frame (x forwards, y up, origin
// at the chassis centre), and each part's size. The ragdoll and the rider's look share it.
#include <array>

#include "bike/rider_look.h"
#include "engine/math/vector2.h"

namespace bike::detail {

struct RiderPoints {
    engine::Vector2 hip{-0.22f, 0.30f};
    engine::Vector2 shoulder{0.0f, 0.86f};
    engine::Vector2 neck{0.04f, 0.96f};
    engine::Vector2 headCentre{0.08f, 1.10f};
    engine::Vector2 elbow{0.24f, 0.62f};
    engine::Vector2 hand{0.48f, 0.62f};
    engine::Vector2 knee{0.20f, 0.34f};
    engine::Vector2 foot{0.04f, -0.10f};
};

struct PartShape {
    RiderPart part;
    engine::Vector2 from, to;  // along the part's local x; the head is a disc at `to`
    float thickness;
    float massShare;
};

inline std::array<PartShape, kRiderPartCount> RiderShapes(const RiderPoints& p = {}) {
    return {{{RiderPart::Head, p.neck, p.headCentre, 0.28f, 0.09f},
             {RiderPart::Torso, p.hip, p.shoulder, 0.28f, 0.50f},
             {RiderPart::UpperArm, p.shoulder, p.elbow, 0.10f, 0.06f},
             {RiderPart::LowerArm, p.elbow, p.hand, 0.09f, 0.04f},
             {RiderPart::UpperLeg, p.hip, p.knee, 0.15f, 0.19f},
             {RiderPart::LowerLeg, p.knee, p.foot, 0.12f, 0.12f}}};
}

}  // namespace bike::detail
