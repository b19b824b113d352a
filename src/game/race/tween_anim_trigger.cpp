/*
 * Turns the first bike collider to enter into one firing: tweens play, sticks and rails start, and
 * the bike may be handed to a moving carrier. Awake resolves the level's paths and Start gathers
 * the tweens, so Fire depends on both. The count of colliders inside tells when the whole bike has
 * left, while isActive blocks another firing until ResetAnim.
 */
#include "game/race/tween_anim_trigger.h"

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/race/controller_stick_lv19.h"
#include "game/race/hazard_contacts.h"
#include "game/race/iron_road.h"
#include "game/race/level_refs.h"
#include "game/race/tween_component.h"

namespace flipline {

void TweenAnimTrigger::Awake() {
    parentAttached = ResolveRef(*this, parentAttachedPath);
    for (const std::string& path : stickPaths)
        if (engine::Transform* t = ResolveRef(*this, path))
            if (auto* s = t->gameObject()->GetComponent<ControllerSticklv19>())
                _controllerSticklv19.emplace_back(s);
    if (engine::Transform* t = ResolveRef(*this, ironRoadPath))
        _ironRoad = t->gameObject()->GetComponent<IronRoad>();
}

void TweenAnimTrigger::Start() {
    animManager.clear();
    for (TweenComponent* tw : gameObject()->GetComponentsInChildren<TweenComponent>(true)) {
        tw->SetUpdateType(updateType);
        animManager.emplace_back(tw);
    }
}

void TweenAnimTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsBikeCollider(other)) return;
    // Counted even when the piece has already fired, so a later pass still ends in BikeLeft.
    ++inside_;
    if (!isActive) Fire(other);
}

void TweenAnimTrigger::Fire(engine::Collider2D& other) {
    isActive = true;
    bike::BikePhysics* bike = BikeOf(other);
    bikePlayer = bike;
    if (bike && attachedPlayer) {
        // Read before Carry, so that BikeLeft can pass the bike's earlier parent back on exit.
        currentParent = bike->transform()->parent();
        if (engine::Transform* carrier = parentAttached.get()) Carry(*bike, carrier);
    }
    for (auto& tw : animManager)
        if (TweenComponent* t = tw.get()) t->Play();
    for (auto& stick : _controllerSticklv19)
        if (ControllerSticklv19* s = stick.get()) s->ScriptMove();
    if (IronRoad* rails = _ironRoad.get()) rails->ActiveIronRoad();
}

void TweenAnimTrigger::OnTriggerStay2D(engine::Collider2D& other) {
    if (!forceContinue || !IsBikeCollider(other)) return;
    bike::BikePhysics* bike = bikePlayer.get();
    if (!bike) return;
    float step = engine::Time::fixedTime();
    // Two wheels inside give two calls in one step; the second reads the same fixed time and
    // returns.
    if (step == liftedAt_) return;
    liftedAt_ = step;
    bike->ApplyContinuousLift(forceContinueAdd);
}

void TweenAnimTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    // ResetAnim zeroes the count, so a late exit must not take it to -1.
    if (!IsBikeCollider(other) || inside_ == 0) return;
    if (--inside_ == 0) BikeLeft();
}

void TweenAnimTrigger::BikeLeft() {
    bike::BikePhysics* bike = bikePlayer.get();
    if (bike && attachedPlayer && parentAttached) Carry(*bike, currentParent.get());
    if (forceWhenExit) OnAnimEnd();
}

void TweenAnimTrigger::OnAnimEnd() {
    if (!addForce) return;
    if (bike::BikePhysics* bike = bikePlayer.get()) bike->ApplyImpulse(forceToAdd);
}

// False lets a sender such as TweenComponent::SendOnComplete go on to the parent objects.
bool TweenAnimTrigger::OnClipEvent(const std::string& function) {
    if (function != "OnAnimEnd") return false;
    OnAnimEnd();
    return true;
}

void TweenAnimTrigger::ResetAnim() {
    isActive = false;
    // The respawned bike comes in fresh; the old one's colliders never said goodbye.
    inside_ = 0;
    for (auto& tw : animManager)
        if (TweenComponent* t = tw.get()) t->Rewind();
    for (auto& stick : _controllerSticklv19)
        if (ControllerSticklv19* s = stick.get()) s->OnReStartObj();
}

}  // namespace flipline
