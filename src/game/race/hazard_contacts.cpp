/*
 * Answers a level piece's questions about a contact: whose collider it is, which bike it belongs
 * to, and whether a race is running to react in. A tag counts on the collider's object or on its
 * body's, so an untagged child collider still passes.
 */
#include "game/race/hazard_contacts.h"

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "game/race/level_controller.h"

namespace flipline {

bool HasTag(const engine::Collider2D& c, const std::string& tag) {
    if (c.gameObject()->CompareTag(tag)) return true;
    engine::Rigidbody2D* body = c.attachedRigidbody();
    return body && body->gameObject()->CompareTag(tag);
}

bool IsBikeCollider(const engine::Collider2D& c) {
    return HasTag(c, kBikeTag);
}

bool IsBikeOrRider(const engine::Collider2D& c) {
    return HasTag(c, kBikeTag) || HasTag(c, kRiderTag);
}

bike::BikePhysics* BikeOf(const engine::Collider2D& c) {
    return c.gameObject()->GetComponentInParent<bike::BikePhysics>(true);
}

// Null stands both for no controller and for a pause or a spawn, when isRacing is false.
LevelController* RacingController() {
    LevelController* race = LevelController::Instance();
    return race && race->isRacing ? race : nullptr;
}

void Carry(bike::BikePhysics& bike, engine::Transform* parent) {
    bike.transform()->SetParent(parent, true);
}

}  // namespace flipline
