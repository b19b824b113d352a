#include "game/race/keep_bike_anim.h"

#include "bike/bike_physics.h"
#include "engine/physics/collider2d.h"
#include "engine/transform.h"
#include "game/race/hazard_contacts.h"

namespace flipline {

void KeepBikeAnim::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (active_.locked() || !collision.collider || !IsBikeCollider(*collision.collider)) return;
    bike::BikePhysics* bike = BikeOf(*collision.collider);
    if (!bike) return;
    active_.Lock();
    bikePlayer = bike;
    lastParent = bike->transform()->parent();
    Carry(*bike, transform());
    bike->SetHoldBike(true);
    holding_ = true;
}

void KeepBikeAnim::OnReleaseBike() {
    // A clip passing its release point with nothing held does nothing.
    if (!active_.locked() || !holding_) return;
    holding_ = false;
    active_.UnlockAfter(*this, kRearmSeconds);
    // A bike replaced while it was held (a restart) only needs the holder to re-arm.
    bike::BikePhysics* bike = bikePlayer.get();
    if (!bike) return;
    bike->SetHoldBike(false);
    Carry(*bike, lastParent.get());
    if (addForce) bike->ApplyImpulse(forceToAdd);
}

bool KeepBikeAnim::OnClipEvent(const std::string& function) {
    if (function != "OnReleaseBike") return false;
    OnReleaseBike();
    return true;
}

}  // namespace flipline
