/*
 * Writes the zone's multiplier to an entering bike and has no exit handler to undo it.
 */
#include "game/race/trigger_motor.h"

#include "bike/bike_physics.h"
#include "game/race/hazard_contacts.h"

namespace flipline {

void TriggerMotor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsBikeCollider(other)) return;
    if (bike::BikePhysics* bike = BikeOf(other)) bike->motorMultiplier = Mortor;
}

}  // namespace flipline
