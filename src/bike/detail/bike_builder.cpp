/*
 * Builds the physical bike and its seated rider in one pass: a chassis with two sprung wheels,
 * then a ragdoll of jointed limbs pinned to that chassis. BuildBike reads the root's pose once
 * into a Frame, and the parts are placed through it from coordinates given in the bike's own
 * frame. The two build steps share a BikeParts, and their order matters: the rider's holds connect
 * to the chassis, and the list of ignored collisions needs the bike's colliders to exist.
 */
#include "bike/detail/bike_builder.h"

#include <cmath>

#include "bike/detail/rider_geometry.h"
#include "engine/game_object.h"
#include "engine/physics/joints2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"

namespace bike::detail {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;

namespace {

// The root's pose, to place parts given in the bike's frame.
struct Frame {
    Vector2 origin;
    float angle = 0.0f;  // radians
    // Rotates first, then shifts by the origin. With the angle at 90 degrees, local (1, 0) lands
    // at origin + (0, 1).
    Vector2 Point(Vector2 local) const {
        float c = std::cos(angle), s = std::sin(angle);
        return {origin.x + c * local.x - s * local.y, origin.y + s * local.x + c * local.y};
    }
    // Takes radians but answers in degrees, the unit that the transforms and joints below are
    // given.
    float Degrees(float localRadians) const {
        return (angle + localRadians) * engine::Mathf::Rad2Deg;
    }
};

// Reads the heading from where the root's right vector points in the xy plane, so the root's scale
// plays no part in the layout.
Frame FrameOf(const engine::Transform& t) {
    engine::Vector3 right = t.rotation() * engine::Vector3::right();
    return {t.position().xy(), std::atan2(right.y, right.x)};
}

// The inverse of a body's pose: subtract its position, then turn back by its rotation, which is in
// degrees. For a body at (1, 0) turned 90 degrees, world (1, 2) becomes (2, 0).
Vector2 ToLocal(const Rigidbody2D& body, Vector2 world) {
    float a = -body.rotation() * engine::Mathf::Deg2Rad;
    Vector2 d = world - body.position();
    return {std::cos(a) * d.x - std::sin(a) * d.y, std::sin(a) * d.x + std::cos(a) * d.y};
}

// Position and angle are in the bike's frame, not the parent's. The parent gives its place in the
// tree and its depth.
GameObject* MakePart(const char* name, engine::Transform* parent, const Frame& frame,
                     Vector2 localPos, float localAngle, int layer, const char* tag) {
    auto* g = GameObject::Create(name, parent);
    g->setLayer(layer);
    g->setTag(tag);
    float z = parent->position().z;
    Vector2 p = frame.Point(localPos);
    // The world pose is set before a body is added, because joint anchors are later computed from
    // where the bodies stand.
    g->transform()->SetPositionAndRotation(
        {p.x, p.y, z}, engine::Quaternion::Euler(0, 0, frame.Degrees(localAngle)));
    return g;
}

// Starts with no angular drag; callers that want some set it afterwards.
Rigidbody2D* AddBody(GameObject* g, float mass) {
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->setMass(mass);
    rb->setAngularDrag(0.0f);
    return rb;
}

// Joins two bodies at a world point, which is turned into an anchor local to `own`, the body that
// carries the joint. Both bodies must already be in their rest pose.
engine::HingeJoint2D* Hinge(Rigidbody2D* own, Rigidbody2D* connected, Vector2 worldPoint,
                            float minDeg, float maxDeg, float friction) {
    auto* h = own->gameObject()->AddComponent<engine::HingeJoint2D>();
    h->setAnchor(ToLocal(*own, worldPoint));
    h->setConnectedBody(connected);
    // Equal bounds mean no limits: the hand and foot holds pass 0 and 0 and so can turn freely.
    if (maxDeg > minDeg) {
        h->setLimits({minDeg, maxDeg});
        h->setUseLimits(true);
    }
    // A motor holding still with little torque is joint friction: it calms the ragdoll.
    if (friction > 0.0f) {
        h->setMotor({0.0f, friction});
        h->setUseMotor(true);
    }
    return h;
}

void BuildChassisAndWheels(BikeParts& parts, const BikeTuning& t, const Frame& frame) {
    engine::Transform* root = parts.bikeRoot->transform();
    int bikeLayer = engine::LayerMask::kBike;
    float half = t.wheelbase * 0.5f;
    float axleY = kAxleY;

    GameObject* chassis = MakePart("Chassis", root, frame, {}, 0.0f, bikeLayer, "bike");
    parts.chassis = AddBody(chassis, t.chassisMass);
    parts.chassis->setAngularDrag(0.5f);
    auto* body = chassis->AddComponent<engine::PolygonCollider2D>();
    // Lengths follow half the wheelbase while heights are fixed, so a longer bike gets a longer
    // hull, not a taller one. With a wheelbase of 1.4 the bottom edge starts at x = -0.665.
    body->SetPoints({{-half * 0.95f, -0.12f},
                     {half * 0.8f, -0.16f},
                     {half * 0.95f, 0.22f},
                     {half * 0.4f, 0.36f},
                     {-half * 0.8f, 0.26f}});
    body->setMaterial({t.chassisFriction, 0.0f});
    parts.chassis->setMass(t.chassisMass);

    auto makeWheel = [&](const char* name, float x) {
        GameObject* g = MakePart(name, root, frame, {x, axleY}, 0.0f, bikeLayer, "bike");
        Rigidbody2D* rb = AddBody(g, t.wheelMass);
        rb->setAngularDrag(0.05f);
        // Fast wheels are swept against everything, not only the static ground.
        rb->setCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        auto* tyre = g->AddComponent<engine::CircleCollider2D>();
        tyre->setRadius(t.wheelRadius);
        tyre->setMaterial({t.tyreFriction, 0.05f});
        rb->setMass(t.wheelMass);
        return rb;
    };
    parts.rearWheel = makeWheel("RearWheel", -half);
    parts.frontWheel = makeWheel("FrontWheel", half);

    // The joint sits on the chassis with the wheel as its connected body, so the chassis object
    // carries two of them. The wheel must already be in place, since its position becomes the
    // anchor.
    auto makeAxle = [&](Rigidbody2D* wheel) {
        auto* axle = chassis->AddComponent<engine::WheelJoint2D>();
        axle->setAnchor(ToLocal(*parts.chassis, wheel->position()));
        axle->setSuspension(
            {t.suspensionFrequency, t.suspensionDamping, frame.Degrees(engine::Mathf::PI * 0.5f)});
        axle->setConnectedBody(wheel);
        // The range is lopsided: a travel of 0.2 gives limits of -0.05 and 0.2.
        axle->setLimits({-t.suspensionTravel * 0.25f, t.suspensionTravel});
        axle->setUseLimits(true);
        axle->setSuspension(
            {t.suspensionFrequency, t.suspensionDamping, frame.Degrees(engine::Mathf::PI * 0.5f)});
        return axle;
    };
    parts.rearAxle = makeAxle(parts.rearWheel);
    parts.frontAxle = makeAxle(parts.frontWheel);
}

void BuildRider(BikeParts& parts, const BikeTuning& t, const Frame& frame) {
    GameObject* riderRoot = GameObject::Create("Rider", parts.bikeRoot->transform());
    parts.riderRoot = riderRoot;
    int layer = engine::LayerMask::kPlayer;
    // Each limb's body has its origin at the `from` joint and its local x towards `to`. The mass
    // shares add up to 1, so the limbs together weigh riderMass.
    for (const PartShape& shape : RiderShapes()) {
        Vector2 d = shape.to - shape.from;
        float length = d.magnitude();
        float angle = std::atan2(d.y, d.x);
        GameObject* g = MakePart(RiderPartName(shape.part), riderRoot->transform(), frame,
                                 shape.from, angle, layer, "Player");
        Rigidbody2D* rb = AddBody(g, t.riderMass * shape.massShare);
        rb->setAngularDrag(0.2f);
        if (shape.part == RiderPart::Head) {
            auto* c = g->AddComponent<engine::CircleCollider2D>();
            c->setRadius(shape.thickness * 0.5f);
            c->setOffset({length, 0.0f});
        } else {
            auto* c = g->AddComponent<engine::CapsuleCollider2D>();
            c->setDirection(engine::CapsuleDirection2D::Horizontal);
            // The round ends are part of the size, so adding the thickness puts their centres on
            // the two joints. The lower arm is 0.24 long and 0.09 thick: a capsule of 0.33 by
            // 0.09, centred 0.12 along.
            c->setSize({length + shape.thickness, shape.thickness});
            c->setOffset({length * 0.5f, 0.0f});
            c->setMaterial({0.6f, 0.0f});
        }
        rb->setMass(t.riderMass * shape.massShare);
        // Stored by the enum's value, so the order of RiderShapes doesn't matter to part().
        parts.rider[static_cast<size_t>(shape.part)] = rb;
    }

    RiderPoints p;
    auto at = [&](Vector2 local) { return frame.Point(local); };
    Rigidbody2D* torso = parts.part(RiderPart::Torso);
    const float friction = 4.0f;
    // The joints need every limb body, hence a second pass after the loop. The limb further from
    // the torso owns the joint, and the order matches the one noted on BikeParts::riderJoints.
    parts.riderJoints = {
        Hinge(parts.part(RiderPart::Head), torso, at(p.neck), -35.0f, 35.0f, friction),
        Hinge(parts.part(RiderPart::UpperArm), torso, at(p.shoulder), -110.0f, 110.0f, friction),
        Hinge(parts.part(RiderPart::LowerArm), parts.part(RiderPart::UpperArm), at(p.elbow),
              -130.0f, 30.0f, friction),
        Hinge(parts.part(RiderPart::UpperLeg), torso, at(p.hip), -110.0f, 60.0f, friction),
        Hinge(parts.part(RiderPart::LowerLeg), parts.part(RiderPart::UpperLeg), at(p.knee), -20.0f,
              140.0f, friction),
    };
    // The seat holds the torso's lean with a strong still motor; hands and feet only pin.
    parts.holds = {
        Hinge(torso, parts.chassis, at(p.hip), -15.0f, 15.0f, 400.0f),
        Hinge(parts.part(RiderPart::LowerArm), parts.chassis, at(p.hand), 0.0f, 0.0f, 0.0f),
        Hinge(parts.part(RiderPart::LowerLeg), parts.chassis, at(p.foot), 0.0f, 0.0f, 0.0f),
    };

    // The rider passes through the bike and through itself; only the world stops it.
    std::vector<engine::Collider2D*> riderColliders, bikeColliders;
    // Colliders are gathered once both bodies and shapes are complete; one added later would not
    // be covered by the pairs below.
    for (Rigidbody2D* rb : parts.rider)
        for (engine::Collider2D* c : rb->attachedColliders())
            riderColliders.push_back(c);
    for (Rigidbody2D* rb : parts.bikeBodies())
        for (engine::Collider2D* c : rb->attachedColliders())
            bikeColliders.push_back(c);
    for (size_t i = 0; i < riderColliders.size(); ++i) {
        // Starting at i + 1 skips self-pairs and repeats. Six rider colliders give 15 pairs among
        // themselves and 18 with the bike's three.
        for (size_t j = i + 1; j < riderColliders.size(); ++j)
            engine::Physics2D::IgnoreCollision(riderColliders[i], riderColliders[j]);
        for (engine::Collider2D* b : bikeColliders)
            engine::Physics2D::IgnoreCollision(riderColliders[i], b);
    }

    auto* anchor = GameObject::Create("RiderModel", riderRoot->transform());
    parts.riderModelAnchor = anchor->transform();
}

}  // namespace

// Returns plain pointers to objects and components that live in the scene under `root`; BikeParts
// itself releases nothing.
BikeParts BuildBike(GameObject& root, const BikeTuning& tuning) {
    BikeParts parts;
    parts.bikeRoot = &root;
    Frame frame = FrameOf(*root.transform());
    BuildChassisAndWheels(parts, tuning, frame);
    BuildRider(parts, tuning, frame);
    return parts;
}

}  // namespace bike::detail
