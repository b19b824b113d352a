/*
 * Remembers the bike on entry, writes both multipliers on every stay call and sets them to 1 on
 * exit.
 */
#include "game/race/trigger_speed.h"

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "game/race/hazard_contacts.h"

namespace flipline {

void TriggerSpeed::Awake() {
    // Without a forwarder on the same object this zone receives no trigger calls and does nothing.
    if (auto* f = GetComponent<bike::TriggerForwarder>()) f->SetReceiver(this);
}

void TriggerSpeed::OnForwardedTriggerEnter(bike::TriggerForwarder&, engine::Collider2D& other) {
    bikeControl = BikeOf(other);
}

void TriggerSpeed::OnForwardedTriggerStay(bike::TriggerForwarder&, engine::Collider2D&) {
    bike::BikePhysics* bike = bikeControl.get();
    if (!bike) return;
    bike->speedMultiplier = SpeedMulti;
    bike->motorMultiplier = MotorMulti;
}

void TriggerSpeed::OnForwardedTriggerExit(bike::TriggerForwarder&, engine::Collider2D&) {
    bike::BikePhysics* bike = bikeControl.get();
    if (!bike) return;
    // Writes plain 1 rather than earlier values, so a multiplier from a motor zone is lost here
    // too.
    bike->speedMultiplier = 1.0f;
    bike->motorMultiplier = 1.0f;
}

}  // namespace flipline
