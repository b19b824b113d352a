/*
 * Reports a crash when a bike or rider enters the zone, then relies on lock_ to ignore further
 * entries until the timer runs out. Clip events can start that timer too.
 */
#include "game/race/trigger_dead.h"

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/transform.h"
#include "game/race/hazard_contacts.h"
#include "game/race/level_controller.h"

namespace flipline {

void TriggerDead::Start() {
    m_collider = GetComponent<engine::Collider2D>();
}

void TriggerDead::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsBikeOrRider(other) || lock_.locked()) return;
    LevelController* race = RacingController();
    if (!race) return;
    engine::Vector2 touched = other.transform()->position().xy();
    engine::Collider2D* own = m_collider.get();
    // The crash is placed on the zone's own collider at the point nearest the body that entered;
    // without a collider, the body's position is used as it is.
    race->OnDead(OnPlane(own ? own->ClosestPoint(touched) : touched), gameObject()->name());
    lock_.UnlockAfter(*this, kRearmSeconds);
    lock_.Lock();
}

void TriggerDead::Explode() {
    lock_.UnlockAfter(*this, kRearmSeconds);
}

bool TriggerDead::OnClipEvent(const std::string& function) {
    if (function != "Explode") return false;
    Explode();
    return true;
}

}  // namespace flipline
