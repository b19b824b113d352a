/*
 * Funnels trigger and collision contacts into Launch, which applies the impulse under one shared
 * lock, so a bumper reporting both ways still fires once.
 */
#include "game/race/trigger_force.h"

#include "bike/bike_physics.h"
#include "game/audio/sound_fx.h"
#include "game/race/hazard_contacts.h"

namespace flipline {

void TriggerForce::OnTriggerEnter2D(engine::Collider2D& other) {
    Launch(other);
}

void TriggerForce::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider) Launch(*collision.collider);
}

void TriggerForce::Launch(engine::Collider2D& other) {
    if (lock_.locked() || !IsBikeCollider(other)) return;
    bike::BikePhysics* bike = BikeOf(other);
    // Checked before locking, so a contact that yields no bike leaves the bumper ready.
    if (!bike) return;
    bikeController = bike;
    lock_.Lock();
    lock_.UnlockAfter(*this, kRearmSeconds);
    if (SoundFX* fx = SoundFX::Instance()) fx->HitBikeSnd();
    bike->ApplyImpulse(Force);
}

void TriggerForce::OnDisable() {
    lock_.StopTimer(*this);
}

}  // namespace flipline
