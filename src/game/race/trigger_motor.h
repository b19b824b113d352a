#pragma once
// A motor zone: the bike entering its trigger keeps the zone's motor multiplier from then on
// (the next bike spawned starts with its own).
#include "engine/component.h"
#include "engine/physics/collision2d.h"

namespace flipline {

class TriggerMotor : public engine::Behaviour, public engine::ITriggerHandler2D {
  public:
    // Level file field.
    float Mortor = 1.0f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace flipline
