/*
 * Reports a crash to the race controller when a bike or rider hits the body, with lock_ swallowing
 * further contacts meanwhile. A clip event named "Explode" reaches the same re-arm timer without
 * reporting a crash.
 */
#include "game/race/trap_item.h"

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/transform.h"
#include "game/race/hazard_contacts.h"
#include "game/race/level_controller.h"

namespace flipline {

void TrapItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.collider || !IsBikeOrRider(*collision.collider) || lock_.locked()) return;
    LevelController* race = RacingController();
    // Leaving before the lock is touched means a contact without a racing controller doesn't use
    // up the trap.
    if (!race) return;
    engine::Vector2 at = collision.contacts.empty()
                             ? collision.collider->transform()->position().xy()
                             : collision.contacts.front().point;
    race->OnDead(OnPlane(at), gameObject()->name());
    lock_.UnlockAfter(*this, kRearmSeconds);
    lock_.Lock();
}

void TrapItem::Explode() {
    lock_.UnlockAfter(*this, kRearmSeconds);
}

bool TrapItem::OnClipEvent(const std::string& function) {
    if (function != "Explode") return false;
    Explode();
    return true;
}

}  // namespace flipline
