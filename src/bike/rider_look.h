#pragma once
// The rider's look. A rider race template is an object tree whose RiderBoneSet names one bone
// Transform per ragdoll part; dressing a rider binds each bone to its part, so the bone (and
// whatever visual hangs under it) follows the body. RiderLook describes a simple rider that
// MakeRiderTemplate turns into such a tree.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/object_template.h"

namespace engine {
class Transform;
}

namespace bike {

enum class RiderPart { Head, Torso, UpperArm, LowerArm, UpperLeg, LowerLeg };
inline constexpr int kRiderPartCount = 6;
const char* RiderPartName(RiderPart part);

// The bones of a rider template; a bone's local x runs along its limb from the joint nearer
// the torso, as the ragdoll part's does.
class RiderBoneSet : public engine::Component {
  public:
    std::array<engine::Transform*, kRiderPartCount> bones{};
    engine::Transform* bone(RiderPart p) const { return bones[static_cast<size_t>(p)]; }
};

// What one visual piece of the rider looks like: a capsule (a disc for the head) in the bone's
// frame. MakeRiderTemplate also puts its mesh on the bone.
class RiderPartVisual : public engine::Component {
  public:
    RiderPart part = RiderPart::Torso;
    float length = 0.5f;
    float thickness = 0.2f;
    engine::Color color = engine::Color::white();
};

struct RiderLook {
    std::string name = "rider";
    // Scales the limbs' thickness (the ragdoll's size is the bike's).
    float build = 1.0f;
    engine::Color helmet = engine::Color::FromHex(0xD23C2Du);
    engine::Color suit = engine::Color::FromHex(0x26324Au);
    engine::Color gloves = engine::Color::FromHex(0x1A1A1Au);
    engine::Color boots = engine::Color::FromHex(0x3B2A1Eu);
};

// A template of a rider with one bone per part, each carrying its RiderPartVisual and a mesh.
engine::ObjectTemplate MakeRiderTemplate(const RiderLook& look);

// Where the parts of a rider that is on no ragdoll (a show piece) point: the hip's place in
// the outfit's frame and each part's angle in degrees (0 along +x, 90 up), by RiderPart; the
// far-side twins of the limbs (AddFarLimbs) take `farAngles`.
struct RiderPose {
    engine::Vector2 hip;
    std::array<float, kRiderPartCount> angles{};
    std::array<float, kRiderPartCount> farAngles{};
    // As on the bike, the outfit's origin at the chassis' centre.
    static RiderPose Seated();
    // On its feet, facing +x, the boots' soles on the outfit's origin, weight on one leg.
    static RiderPose Standing();
};
// Gives the arms and legs a twin on the far side of the body, for a rider seen all round
// (posed with the rest by PoseRider).
void AddFarLimbs(const RiderBoneSet& bones);
// Places the bones of an outfit made by MakeRiderTemplate, each joint where its parent part
// ends, so the limbs keep their lengths; and the twins, if it has them.
void PoseRider(const RiderBoneSet& bones, const RiderPose& pose);

}  // namespace bike
