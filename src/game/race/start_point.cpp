/*
 * Plays the start sequence and lets the bike go. Begin starts Animate, which ties the bike to the
 * carrier, plays the particles, waits, and starts the clip; the clip's events then come back
 * through OnClipEvent to throw the barrier and release the bike. holding_ marks the time between
 * tying and release. ResetTransform cancels the sequence and restores the poses captured in Awake.
 */
#include "game/race/start_point.h"

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "game/race/child_poses.h"
#include "game/race/level_refs.h"
#include "game/race/race_waits.h"

namespace flipline {

void StartPoint::Awake() {
    bikeKeep = ResolveRef(*this, bikeKeepPath);
    if (!bikeKeep) bikeKeep = transform();
    // An empty path means this object's own animator. A path that does not resolve leaves anim
    // null, and Animate then releases the bike right after the delay.
    engine::Transform* animAt = animPath.empty() ? transform() : ResolveRef(*this, animPath);
    if (animAt) anim = animAt->gameObject()->GetComponent<Animator>();
    if (Animator* a = anim.get()) defaultAnim = a->currentClip();
    if (engine::Transform* t = ResolveRef(*this, objectToMovePath))
        ObjectToMove = t->gameObject()->GetComponent<engine::Rigidbody2D>();
    if (engine::Transform* t = ResolveRef(*this, moveParticlePath))
        MoveParticle = t->gameObject()->GetComponent<engine::ParticleSystem>();
    for (const std::string& path : startParticlePaths)
        if (engine::Transform* t = ResolveRef(*this, path))
            if (auto* ps = t->gameObject()->GetComponent<engine::ParticleSystem>())
                startParticle.emplace_back(ps);
    // Taken before the clip or physics moves a child, because ResetTransform returns to exactly
    // these poses.
    CaptureChildPoses(*transform(), orgPosition, orgRotation);
    if (engine::Rigidbody2D* rb = ObjectToMove.get())
        rb->setBodyType(engine::RigidbodyType2D::Kinematic);
}

void StartPoint::Begin(bike::BikePhysics* bike) {
    if (!bike) return;
    // Stops a sequence still waiting, so that two of them never drive the clip together.
    StopCoroutine(routine_);
    currentBike = bike;
    routine_ = StartCoroutine(Animate());
}

engine::Routine StartPoint::Animate() {
    bike::BikePhysics* bike = currentBike.get();
    if (!bike) co_return;
    // Remembered before re-parenting, so EndAnim can hand the bike back to where it came from.
    currentParent = bike->transform()->parent();
    bike->transform()->SetParent(bikeKeep.get(), true);
    bike->SetBodiesDynamic(false);
    holding_ = true;
    for (auto& ps : startParticle)
        if (ps) ps->Play();
    co_await WaitFixedSeconds(kClipDelay);
    if (Animator* a = anim.get()) {
        // ResetTransform disables the animator, so it has to be enabled again before playing from
        // the start.
        a->setEnabled(true);
        a->Play(defaultAnim, 0.0f);
    } else {
        // Without a clip nothing would ever let go of the bike.
        EndAnim();
    }
}

bool StartPoint::OnClipEvent(const std::string& function) {
    if (function == "ThrowObject") {
        ThrowObject();
        return true;
    }
    if (function == "EndAnim") {
        EndAnim();
        return true;
    }
    return false;
}

void StartPoint::ThrowObject() {
    if (engine::ParticleSystem* ps = MoveParticle.get()) ps->Play();
    if (engine::Rigidbody2D* rb = ObjectToMove.get()) {
        // The body must be dynamic before the push, since forces do not move a kinematic one.
        rb->setBodyType(engine::RigidbodyType2D::Dynamic);
        rb->setFreezeRotation(false);
        rb->AddForce({MoveForce, 0.0f}, engine::ForceMode2D::Force);
    }
}

void StartPoint::EndAnim() {
    bike::BikePhysics* bike = currentBike.get();
    // A repeated EndAnim, or one arriving after a reset, does nothing.
    if (!bike || !holding_) return;
    holding_ = false;
    bike->transform()->SetParent(currentParent.get(), true);
    bike->SetBodiesDynamic(true);
}

void StartPoint::HoldPiece() {
    engine::Rigidbody2D* rb = ObjectToMove.get();
    if (!rb) return;
    rb->setBodyType(engine::RigidbodyType2D::Kinematic);
    // A kinematic body keeps moving at its last velocity, so both velocities are cleared to hold
    // the piece still.
    rb->setVelocity({});
    rb->setAngularVelocity(0.0f);
    rb->setFreezeRotation(true);
}

void StartPoint::ResetTransform() {
    // The order matters: a pending wait could otherwise start the clip after the reset, and a
    // running animator could overwrite the restored poses. The bike's parent and bodies are not
    // changed here.
    StopCoroutine(routine_);
    holding_ = false;
    StopAndDisable(anim.get());
    RestoreChildPoses(*transform(), orgPosition, orgRotation);
    HoldPiece();
}

}  // namespace flipline
