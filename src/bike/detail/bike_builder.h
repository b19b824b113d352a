#pragma once
// Internal: makes the bodies, colliders and joints of a bike and its seated rider under a root
// object, posed by the root's Transform.
#include <array>
#include <vector>

#include "bike/bike_tuning.h"
#include "bike/rider_look.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class WheelJoint2D;
class HingeJoint2D;
class Transform;
}  // namespace engine

namespace bike::detail {

// Height of the axles below the chassis' centre, at rest.
inline constexpr float kAxleY = -0.42f;

struct BikeParts {
    engine::Rigidbody2D* chassis = nullptr;
    engine::Rigidbody2D* rearWheel = nullptr;
    engine::Rigidbody2D* frontWheel = nullptr;
    engine::WheelJoint2D* rearAxle = nullptr;
    engine::WheelJoint2D* frontAxle = nullptr;
    std::array<engine::Rigidbody2D*, kRiderPartCount> rider{};
    // Neck, shoulder, elbow, hip, knee.
    std::vector<engine::HingeJoint2D*> riderJoints;
    // Seat, hand, foot: what holds the rider on the bike.
    std::vector<engine::HingeJoint2D*> holds;
    engine::Transform* riderModelAnchor = nullptr;
    engine::GameObject* bikeRoot = nullptr;
    engine::GameObject* riderRoot = nullptr;

    std::vector<engine::Rigidbody2D*> bikeBodies() const {
        return {chassis, rearWheel, frontWheel};
    }
    engine::Rigidbody2D* part(RiderPart p) const { return rider[static_cast<size_t>(p)]; }
};

BikeParts BuildBike(engine::GameObject& root, const BikeTuning& tuning);

}  // namespace bike::detail
