/*
 * Both contact callbacks lead into Launch, which pushes the bike and locks the bumper for
 * kRearmSeconds. Contacts that come while it is locked return early, so a bike touching with
 * several colliders at once gets a single impulse.
 */
#include "game/race/trigger_force.h"

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/audio/sound_fx.h"
#include "game/race/hazard_contacts.h"
#include "game/race/level_animator.h"
#include "game/race/level_refs.h"

namespace flipline {

void TriggerForce::Awake() {
    if (engine::Transform* t = ResolveRef(*this, animPath))
        anim = t->gameObject()->GetComponent<Animator>();
}

void TriggerForce::OnTriggerEnter2D(engine::Collider2D& other) {
    Launch(other);
}

void TriggerForce::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider) Launch(*collision.collider);
}

void TriggerForce::Launch(engine::Collider2D& other) {
    if (lock_.locked() || !IsBikeCollider(other)) return;
    bike::BikePhysics* bike = BikeOf(other);
    // Checked before the lock is taken: a collider with no bike behind it leaves the bumper armed.
    if (!bike) return;
    bikeController = bike;
    lock_.Lock();
    lock_.UnlockAfter(*this, kRearmSeconds);
    if (SoundFX* fx = SoundFX::Instance()) fx->HitBikeSnd();
    bike->ApplyImpulse(Force);
    if (Animator* a = anim.get()) a->Play(kBounceClip);
}

void TriggerForce::OnDisable() {
    lock_.StopTimer(*this);
}

}  // namespace flipline
