#include "bike/rider_look.h"

#include <cmath>

#include "bike/detail/rider_geometry.h"
#include "engine/game_object.h"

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
        default:
            return look.suit;
    }
}

}  // namespace

engine::ObjectTemplate MakeRiderTemplate(const RiderLook& look) {
    return engine::ObjectTemplate::FromFactory(look.name, [look](engine::GameObject& root) {
        auto* set = root.AddComponent<RiderBoneSet>();
        for (const detail::PartShape& shape : detail::RiderShapes()) {
            auto* bone = engine::GameObject::Create(RiderPartName(shape.part), root.transform());
            auto* visual = bone->AddComponent<RiderPartVisual>();
            visual->part = shape.part;
            visual->length = engine::Vector2::Distance(shape.from, shape.to);
            visual->thickness = shape.thickness * look.build;
            visual->color = ColorOf(look, shape.part);
            set->bones[static_cast<size_t>(shape.part)] = bone->transform();
        }
    });
}

}  // namespace bike
