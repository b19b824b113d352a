/*
 * Turns a kit description into a tree of bones with meshes, and places those bones for a rider
 * shown off the bike. The template hangs the near bones side by side under the root, while the far
 * limbs are chained under the torso, so posing works in two frames: the outfit's for the near
 * bones, the parent's for the far ones. Joint offsets come once from the seated geometry and are
 * shared by every pose. Far limbs must be added before posing, since adding them sets no position
 * or rotation.
 */
#include "bike/rider_look.h"

#include <cmath>
#include <memory>

#include "bike/bike_visuals.h"
#include "bike/detail/rider_geometry.h"
#include "bike/detail/rider_meshes.h"
#include "bike/outline.h"
#include "engine/game_object.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"

namespace bike {

const char* RiderPartName(RiderPart part) {
    switch (part) {
        case RiderPart::Head:
            return "Head";
        case RiderPart::Torso:
            return "Torso";
        case RiderPart::UpperArm:
            return "UpperArm";
        case RiderPart::LowerArm:
            return "LowerArm";
        case RiderPart::UpperLeg:
            return "UpperLeg";
        case RiderPart::LowerLeg:
            return "LowerLeg";
    }
    // Reached only by a value outside the enum.
    return "?";
}

namespace {

engine::Color ColorOf(const RiderLook& look, RiderPart part) {
    switch (part) {
        case RiderPart::Head:
            return look.helmet;
        case RiderPart::LowerArm:
            return look.gloves;
        case RiderPart::LowerLeg:
            return look.boots;
        // Torso, upper arm and upper leg all wear the suit.
        default:
            return look.suit;
    }
}

}  // namespace

engine::ObjectTemplate MakeRiderTemplate(const RiderLook& look) {
    // The look is captured by value, so the factory does not depend on the caller's object staying
    // alive.
    return engine::ObjectTemplate::FromFactory(look.name, [look](engine::GameObject& root) {
        auto* set = root.AddComponent<RiderBoneSet>();
        for (const detail::PartShape& shape : detail::RiderShapes()) {
            auto* bone = engine::GameObject::Create(RiderPartName(shape.part), root.transform());
            auto* visual = bone->AddComponent<RiderPartVisual>();
            visual->part = shape.part;
            visual->length = engine::Vector2::Distance(shape.from, shape.to);
            // Build scales thickness but not length, so the joints in SeatedSkeleton fit riders of
            // every build.
            visual->thickness = shape.thickness * look.build;
            visual->color = ColorOf(look, shape.part);
            detail::RiderPartMeshes meshes =
                detail::BuildRiderPartMeshes(shape.part, visual->length, visual->thickness, look);
            bone->AddComponent<engine::MeshFilter>()->setSharedMesh(
                std::make_shared<engine::Mesh>(std::move(meshes.body)));
            auto* renderer = bone->AddComponent<engine::MeshRenderer>();
            renderer->cullBackFaces = true;
            // The material is white because the kit colours are already in the mesh.
            renderer->setSharedMaterial(std::make_shared<engine::Material>(
                engine::Color::white(), RiderPartName(shape.part)));
            AddOutline(*bone, std::make_shared<engine::Mesh>(std::move(meshes.outline)));
            // The slot is the enum's value, the same index that RiderBoneSet::bone reads.
            set->bones[static_cast<size_t>(shape.part)] = bone->transform();
        }
    });
}

namespace {

using engine::Vector2;

float AngleOf(Vector2 d) {
    return std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
}

// Rotates counter-clockwise for positive degrees: (1, 0) turned by 90 becomes (0, 1).
Vector2 Turn(Vector2 v, float degrees) {
    float a = degrees * engine::Mathf::Deg2Rad;
    return {std::cos(a) * v.x - std::sin(a) * v.y, std::sin(a) * v.x + std::cos(a) * v.y};
}

size_t At(RiderPart p) {
    return static_cast<size_t>(p);
}

// Each part's joint in its parent part's frame, from the seated geometry.
struct Skeleton {
    // Indexed by RiderPart. The torso is its own parent here, so code that walks up must treat it
    // as the root, as PoseRider does.
    std::array<RiderPart, kRiderPartCount> parent{};
    std::array<Vector2, kRiderPartCount> joint{};
    std::array<float, kRiderPartCount> length{};
    // Degrees in the outfit's frame, not relative to the parent part.
    std::array<float, kRiderPartCount> seatedAngle{};
};

// Built on the first call and kept for the rest of the run; callers share one constant object.
const Skeleton& SeatedSkeleton() {
    static const Skeleton skeleton = [] {
        Skeleton k;
        detail::RiderPoints p;
        for (const detail::PartShape& s : detail::RiderShapes(p)) {
            k.length[At(s.part)] = Vector2::Distance(s.from, s.to);
            k.seatedAngle[At(s.part)] = AngleOf(s.to - s.from);
        }
        float torso = k.seatedAngle[At(RiderPart::Torso)];
        // Turning by minus the torso's angle takes out its seated lean. PoseRider later turns the
        // offset by the pose's own torso angle, so neck and shoulder follow the torso however it
        // leans.
        auto inTorso = [&](Vector2 point) { return Turn(point - p.hip, -torso); };
        // The entries follow the enum's order: Head, Torso, UpperArm, LowerArm, UpperLeg,
        // LowerLeg.
        k.parent = {RiderPart::Torso,    RiderPart::Torso, RiderPart::Torso,
                    RiderPart::UpperArm, RiderPart::Torso, RiderPart::UpperLeg};
        k.joint[At(RiderPart::Head)] = inTorso(p.neck);
        k.joint[At(RiderPart::UpperArm)] = inTorso(p.shoulder);
        // The elbow lies at the far end of the upper arm, on its x axis; the knee below is found
        // the same way.
        k.joint[At(RiderPart::LowerArm)] = {k.length[At(RiderPart::UpperArm)], 0.0f};
        // Zero because the thigh starts at the hip, which is the torso's own origin.
        k.joint[At(RiderPart::UpperLeg)] = {};
        k.joint[At(RiderPart::LowerLeg)] = {k.length[At(RiderPart::UpperLeg)], 0.0f};
        return k;
    }();
    return skeleton;
}

// The twins hang from the torso: each arm and leg a chain of two.
constexpr float kFarDepth = 0.3f;
struct Twin {
    RiderPart part;
    RiderPart parent;  // the near bone (Torso) or the twin above it
    const char* name;
};
// Upper limbs must come before lower ones: AddFarLimbs finds a lower limb's parent by looking up
// the twin made in an earlier row. The names must also match the paths in TwinOf.
constexpr Twin kTwins[] = {{RiderPart::UpperArm, RiderPart::Torso, "UpperArmFar"},
                           {RiderPart::LowerArm, RiderPart::UpperArm, "LowerArmFar"},
                           {RiderPart::UpperLeg, RiderPart::Torso, "UpperLegFar"},
                           {RiderPart::LowerLeg, RiderPart::UpperLeg, "LowerLegFar"}};

// Searches by path under the torso bone on each call. The head and torso have no twin and give
// null, as does a rider without a torso bone.
engine::Transform* TwinOf(const RiderBoneSet& bones, RiderPart part) {
    engine::Transform* torso = bones.bone(RiderPart::Torso);
    if (!torso) return nullptr;
    switch (part) {
        case RiderPart::UpperArm:
            return torso->Find("UpperArmFar");
        case RiderPart::LowerArm:
            return torso->Find("UpperArmFar/LowerArmFar");
        case RiderPart::UpperLeg:
            return torso->Find("UpperLegFar");
        case RiderPart::LowerLeg:
            return torso->Find("UpperLegFar/LowerLegFar");
        default:
            return nullptr;
    }
}

}  // namespace

RiderPose RiderPose::Seated() {
    RiderPose pose;
    pose.hip = detail::RiderPoints{}.hip;
    pose.angles = SeatedSkeleton().seatedAngle;
    // Both sides share their angles on the bike, so the far limbs differ only in depth.
    pose.farAngles = pose.angles;
    return pose;
}

RiderPose RiderPose::Standing() {
    RiderPose pose;
    const Skeleton& k = SeatedSkeleton();
    // Takes the near and the far angle, both in the outfit's frame.
    auto set = [&](RiderPart p, float near, float far) {
        pose.angles[At(p)] = near;
        pose.farAngles[At(p)] = far;
    };
    set(RiderPart::Torso, 86.0f, 86.0f);
    set(RiderPart::Head, 76.0f, 76.0f);
    set(RiderPart::UpperArm, -112.0f, -78.0f);
    set(RiderPart::LowerArm, -60.0f, -50.0f);
    set(RiderPart::UpperLeg, -78.0f, -100.0f);
    set(RiderPart::LowerLeg, -92.0f, -86.0f);
    // The standing leg is the far one; its boot's half thickness keeps the sole on the floor.
    auto drop = [&](RiderPart p) {
        // The height a leg part covers from its upper joint to its lower one. Angles pointing down
        // have a negative sine, hence the minus: a 0.4 m part at -100 degrees covers about 0.394
        // m, at -86 about 0.399 m.
        return k.length[At(p)] * -std::sin(pose.farAngles[At(p)] * engine::Mathf::Deg2Rad);
    };
    pose.hip = {0.0f, drop(RiderPart::UpperLeg) + drop(RiderPart::LowerLeg) + 0.06f};
    return pose;
}

void AddFarLimbs(const RiderBoneSet& bones) {
    for (const Twin& twin : kTwins) {
        engine::Transform* bone = bones.bone(twin.part);
        engine::Transform* parent = twin.parent == RiderPart::Torso ? bones.bone(RiderPart::Torso)
                                                                    : TwinOf(bones, twin.parent);
        // A missing upper limb leaves no twin to hang the lower one on, so that whole chain is
        // skipped.
        if (!bone || !parent) continue;
        auto* filter = bone->gameObject()->GetComponent<engine::MeshFilter>();
        auto* renderer = bone->gameObject()->GetComponent<engine::MeshRenderer>();
        if (!filter || !renderer) continue;
        auto* made = engine::GameObject::Create(twin.name, parent);
        // Mesh and material are shared with the near limb, so changing either shows on both sides.
        // The near limb's outline child is not copied.
        made->AddComponent<engine::MeshFilter>()->setSharedMesh(filter->sharedMesh());
        auto* copy = made->AddComponent<engine::MeshRenderer>();
        copy->setSharedMaterial(renderer->sharedMaterial());
        copy->cullBackFaces = true;
    }
}

void PoseRider(const RiderBoneSet& bones, const RiderPose& pose) {
    const Skeleton& k = SeatedSkeleton();
    std::array<Vector2, kRiderPartCount> from{};
    // Torso first, then the parts hanging from it, then those hanging from them.
    const RiderPart order[] = {RiderPart::Torso,    RiderPart::Head,     RiderPart::UpperArm,
                               RiderPart::UpperLeg, RiderPart::LowerArm, RiderPart::LowerLeg};
    // A part's start is computed from its parent's entry in `from`, so the parent must come
    // earlier in this order.
    for (RiderPart part : order) {
        size_t i = At(part);
        if (part == RiderPart::Torso) {
            from[i] = pose.hip;
        } else {
            size_t up = At(k.parent[i]);
            // For a parent starting at (0, 1), pointing down at -90 degrees and 0.4 long, the
            // joint (0.4, 0) turns to (0, -0.4) and the child starts at (0, 0.6).
            from[i] = from[up] + Turn(k.joint[i], pose.angles[up]);
        }
        // A missing bone is skipped only after its start is computed, so the parts below it still
        // land in the right place.
        if (engine::Transform* bone = bones.bone(part)) {
            bone->setLocalPosition({from[i].x, from[i].y, 0.0f});
            bone->setLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, pose.angles[i]));
        }
    }
    // Twins, in the frame of what they hang from.
    for (const Twin& twin : kTwins) {
        engine::Transform* t = TwinOf(bones, twin.part);
        if (!t) continue;
        size_t i = At(twin.part);
        bool onTorso = twin.parent == RiderPart::Torso;
        float parentAngle =
            onTorso ? pose.angles[At(RiderPart::Torso)] : pose.farAngles[At(twin.parent)];
        Vector2 joint = k.joint[i];
        // Only the upper twin is pushed back; the lower one inherits that depth from it, and
        // adding it again would double the offset.
        t->setLocalPosition({joint.x, joint.y, onTorso ? kFarDepth : 0.0f});
        // The pose's angles are absolute but a twin's rotation is local, so the parent's angle is
        // taken off: the standing far forearm at -50 under an upper arm at -78 gets 28 degrees.
        t->setLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, pose.farAngles[i] - parentAngle));
    }
}

}  // namespace bike
