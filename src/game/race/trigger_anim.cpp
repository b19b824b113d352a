/*
 * Drives one animator from a trigger: Awake records the clip and the child poses, OnEnable holds
 * the animator still, and the first bike collider to enter starts the clip at once or through
 * PlayAfterDelay. The bike may be re-parented for the ride, with its old parent kept in
 * currentParent for the exit. isPlay blocks further starts until ResetTransform clears it.
 */
#include "game/race/trigger_anim.h"

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/race/child_poses.h"
#include "game/race/hazard_contacts.h"
#include "game/race/level_refs.h"
#include "game/race/race_waits.h"

namespace flipline {

void TriggerAnim::Awake() {
    engine::Transform* animAt = animPath.empty() ? transform() : ResolveRef(*this, animPath);
    if (animAt) anim = animAt->gameObject()->GetComponent<Animator>();
    // Remembered by name so that PlayClip can start this clip from its beginning whatever the
    // animator did before.
    if (Animator* a = anim.get()) defaultAnim = a->currentClip();
    parentBike = ResolveRef(*this, parentBikePath);
    CaptureChildPoses(*transform(), orgPosition, orgRotation);
}

void TriggerAnim::OnEnable() {
    // The clip waits for the bike.
    if (Animator* a = anim.get()) a->setEnabled(false);
}

void TriggerAnim::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPlay || !IsBikeCollider(other)) return;
    bikePlayer = BikeOf(other);
    bike::BikePhysics* bike = bikePlayer.get();
    if (bike && parentBike) {
        // Must be read before Carry changes it. The isPlay test above keeps the bike's other
        // colliders from coming here and storing parentBike as the parent to return to.
        currentParent = bike->transform()->parent();
        Carry(*bike, parentBike.get());
    }
    isPlay = true;
    StopCoroutine(play_);
    if (delay > 0.0f)
        play_ = StartCoroutine(PlayAfterDelay());
    else
        PlayClip();
}

engine::Routine TriggerAnim::PlayAfterDelay() {
    co_await WaitFixedSeconds(delay);
    PlayClip();
}

void TriggerAnim::PlayClip() {
    Animator* a = anim.get();
    if (!a) return;
    a->setEnabled(true);
    a->Play(defaultAnim, 0.0f);
}

void TriggerAnim::OnTriggerExit2D(engine::Collider2D& other) {
    if (!parentBike || !IsBikeCollider(other)) return;
    bike::BikePhysics* bike = BikeOf(other);
    // Only a bike this piece carries goes back (the other colliders leaving find it done).
    if (!bike || bike->transform()->parent() != parentBike.get()) return;
    Carry(*bike, currentParent.get());
}

// Sent by the clip through OnClipEvent. bikePlayer is still set after the bike has left the
// trigger, so the impulse doesn't depend on it being inside.
void TriggerAnim::OnAnimEnd() {
    if (!addForce) return;
    if (bike::BikePhysics* bike = bikePlayer.get()) bike->ApplyImpulse(ForceToAdd);
}

bool TriggerAnim::OnClipEvent(const std::string& function) {
    if (function != "OnAnimEnd") return false;
    OnAnimEnd();
    return true;
}

void TriggerAnim::ResetTransform() {
    // A delayed start still pending would play the clip on the restored piece.
    StopCoroutine(play_);
    isPlay = false;
    StopAndDisable(anim.get());
    RestoreChildPoses(*transform(), orgPosition, orgRotation);
}

}  // namespace flipline
