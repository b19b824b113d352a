/*
 * Makes a template for the rider's visible model. Its factory walks the same RiderShapes as the
 * ragdoll and creates one bone object per shape, with a description, a mesh and a material, then
 * records the bone in the RiderBoneSet under its part. Because lengths and joints come from the
 * shared shapes, each mesh fits the body it is bound to.
 */
#include "bike/rider_look.h"

#include <cmath>
#include <memory>

#include "bike/bike_visuals.h"
#include "bike/detail/rider_geometry.h"
#include "engine/game_object.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"

namespace bike {

// The ragdoll's objects and the template's bones both take their names from here. A value outside
// the enum gives "?".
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
    return "?";
}

namespace {

// The torso, upper arm and upper leg share the suit's colour through the default case.
engine::Color ColorOf(const RiderLook& look, RiderPart part) {
    switch (part) {
        case RiderPart::Head:
            return look.helmet;
        case RiderPart::LowerArm:
            return look.gloves;
        case RiderPart::LowerLeg:
            return look.boots;
        default:
            return look.suit;
    }
}

// In front of the bike (which spans z -0.3 to 0.3); limbs a little nearer than the body.
engine::Mesh PartMesh(RiderPart part, float length, float thickness, engine::Color color) {
    using engine::Vector2;
    float z0 = part == RiderPart::Torso || part == RiderPart::Head ? -0.5f : -0.6f;
    // Limbs span z -0.6 to -0.38, the torso and head -0.5 to -0.28.
    float z1 = z0 + 0.22f;
    if (part == RiderPart::Head) {
        // For the head, length is the distance from the neck to the disc's centre, matching the
        // offset of the head's collider.
        engine::Mesh m = Slab(DiscOutline({length, 0.0f}, thickness * 0.5f, 20), z0, z1, color);
        // The visor, facing forwards.
        m.Append(Slab(CapsuleOutline({length + thickness * 0.1f, 0.02f},
                                     {length + thickness * 0.42f, -0.02f}, thickness * 0.28f),
                      z0 - 0.01f, z0, engine::Color::FromHex(0x202A33u)));
        return m;
    }
    // Starts at the bone's origin, the joint, and runs along local x; the round ends reach half a
    // thickness past both joints.
    return Slab(CapsuleOutline({0.0f, 0.0f}, {length, 0.0f}, thickness), z0, z1, color);
}

}  // namespace

engine::ObjectTemplate MakeRiderTemplate(const RiderLook& look) {
    // The look is captured by value, so the factory does not depend on the caller's object still
    // existing when it runs.
    return engine::ObjectTemplate::FromFactory(look.name, [look](engine::GameObject& root) {
        auto* set = root.AddComponent<RiderBoneSet>();
        for (const detail::PartShape& shape : detail::RiderShapes()) {
            auto* bone = engine::GameObject::Create(RiderPartName(shape.part), root.transform());
            auto* visual = bone->AddComponent<RiderPartVisual>();
            visual->part = shape.part;
            visual->length = engine::Vector2::Distance(shape.from, shape.to);
            // Only the thickness is scaled; a scaled length would pull the limbs away from their
            // joints. A build of 1.2 draws the upper arm 0.12 thick while its collider stays at
            // 0.10.
            visual->thickness = shape.thickness * look.build;
            visual->color = ColorOf(look, shape.part);
            bone->AddComponent<engine::MeshFilter>()->setSharedMesh(std::make_shared<engine::Mesh>(
                PartMesh(shape.part, visual->length, visual->thickness, visual->color)));
            bone->AddComponent<engine::MeshRenderer>()->setSharedMaterial(
                std::make_shared<engine::Material>(engine::Color::white(),
                                                   RiderPartName(shape.part)));
            // Indexed by the enum's value, which is how RiderBoneSet::bone looks it up.
            set->bones[static_cast<size_t>(shape.part)] = bone->transform();
        }
    });
}

}  // namespace bike
