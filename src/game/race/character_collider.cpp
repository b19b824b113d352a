/*
 * Builds crash sensors from the rider's own colliders and reports their contacts to the level
 * controller. Awake finds the bike above this object, copies the solid head and torso shapes
 * through AddSensor, then switches off collisions between the sensors and the bike's bodies. Each
 * sensor's forwarder calls back here, and the contact becomes a death only while a race is
 * running.
 */
#include "game/race/character_collider.h"

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/transform.h"
#include "game/race/level_controller.h"

namespace flipline {

CharacterCollider::CharacterCollider() : crashLayers(1 << engine::LayerMask::kGround) {}

void CharacterCollider::Awake() {
    auto* bike = gameObject()->GetComponentInParent<bike::BikePhysics>(true);
    if (!bike) return;
    for (engine::Rigidbody2D* part : {bike->riderHead(), bike->riderTorso()})
        if (part)
            for (engine::Collider2D* c : part->attachedColliders())
                if (!c->isTrigger()) AddSensor(c);
    // The sensors sit on the rider, inside the bike: keep those pairs out of the contact list.
    for (auto& sensor : sensors_)
        for (engine::Rigidbody2D* body : bike->AllBodies())
            for (engine::Collider2D* c : body->attachedColliders())
                if (c != sensor.get()) engine::Physics2D::IgnoreCollision(sensor.get(), c);
}

// The sensor is a child of the part's transform, so it moves with the part and the copied offset
// stays in the same local space.
void CharacterCollider::AddSensor(engine::Collider2D* part) {
    engine::GameObject* g = engine::GameObject::Create("CrashSensor", part->transform());
    g->setLayer(engine::LayerMask::kPlayer);
    g->setTag("Player");
    engine::Collider2D* sensor = nullptr;
    if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(part)) {
        auto* c = g->AddComponent<engine::CircleCollider2D>();
        c->setRadius(circle->radius());
        sensor = c;
    } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider2D*>(part)) {
        auto* c = g->AddComponent<engine::CapsuleCollider2D>();
        c->setDirection(capsule->direction());
        c->setSize(capsule->size());
        sensor = c;
    } else if (auto* box = dynamic_cast<engine::BoxCollider2D*>(part)) {
        auto* c = g->AddComponent<engine::BoxCollider2D>();
        c->setSize(box->size());
        sensor = c;
    }
    // A shape other than circle, capsule or box gets no sensor. The object created for it is
    // destroyed again, and nothing joins sensors_.
    if (!sensor) {
        engine::Object::Destroy(g);
        return;
    }
    sensor->setOffset(part->offset());
    sensor->setIsTrigger(true);
    auto* forwarder = g->AddComponent<bike::TriggerForwarder>();
    // The mask is copied here, so changing crashLayers later does not reach sensors that already
    // exist.
    forwarder->layerMask = crashLayers;
    forwarder->SetReceiver(this);
    sensors_.emplace_back(sensor);
}

void CharacterCollider::OnForwardedTriggerEnter(bike::TriggerForwarder& from,
                                                engine::Collider2D& other) {
    LevelController* race = LevelController::Instance();
    if (!race || !race->isRacing) return;
    // The place passed on is that of the sensor's object, not the contact point.
    race->OnDead(from.transform()->position(), other.gameObject()->name());
}

}  // namespace flipline
