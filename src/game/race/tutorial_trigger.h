#pragma once
// A tutorial zone in a level: it knows whether a bike or rider collider is inside, and tells
// listeners when one enters it, with the zone's tutorial step.
//
//   TutorialZoneEntered().Add([](TutorialID id) { ... }, this);   // while a race runs
//   TutorialZoneEntered().RemoveOwner(this);
#include "engine/component.h"
#include "engine/event.h"
#include "engine/physics/collision2d.h"
#include "game/core/enums.h"

namespace flipline {

// Raised when a bike or rider collider enters a tutorial zone that had none inside (one event
// per pass, however many of the bike's colliders cross it). One per run.
engine::Event<TutorialID>& TutorialZoneEntered();

class TutorialTrigger : public engine::Behaviour, public engine::ITriggerHandler2D {
  public:
    // Level file field.
    TutorialID tutorialID = TutorialID::None;
    // A "Player" or "bike" collider came in; cleared when one leaves.
    bool isTrigger = false;

    // Bike and rider colliders inside now.
    int inside() const { return inside_; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    int inside_ = 0;
};

}  // namespace flipline
