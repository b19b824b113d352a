/*
 * Counts the bike and rider colliders in a zone and raises one shared event when the first comes
 * in.
 */
#include "game/race/tutorial_trigger.h"

#include "engine/runtime.h"
#include "game/race/hazard_contacts.h"

namespace flipline {

namespace {
struct TutorialZoneEvents {
    engine::Event<TutorialID> entered;
};
}  // namespace

engine::Event<TutorialID>& TutorialZoneEntered() {
    return engine::Runtime::Current().Service<TutorialZoneEvents>().entered;
}

void TutorialTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsBikeOrRider(other)) return;
    isTrigger = true;
    // The test sees the count before the increment: the first collider reads 0 and raises the
    // event, a second reads 1.
    if (inside_++ == 0) TutorialZoneEntered().Invoke(tutorialID);
}

void TutorialTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsBikeOrRider(other)) return;
    isTrigger = false;
    if (inside_ > 0) --inside_;
}

}  // namespace flipline
