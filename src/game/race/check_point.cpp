/*
 * Keeps a checkpoint's state in its forwarder's enabled flag: SetupStart turns it on, a valid
 * touch turns it off, and spent reads it back. Awake must resolve the marker and forwarder first,
 * as the other methods work through those refs.
 */
#include "game/race/check_point.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/audio/sound_fx.h"
#include "game/race/level_controller.h"
#include "game/race/level_refs.h"

namespace flipline {

void CheckPoint::Awake() {
    if (engine::Transform* t = ResolveRef(*this, activePath)) CheckpointActive = t->gameObject();
    currentTrigger = GetComponent<bike::TriggerForwarder>();
    if (bike::TriggerForwarder* f = currentTrigger.get()) f->SetReceiver(this);
}

void CheckPoint::SetupStart() {
    if (engine::GameObject* m = CheckpointActive.get()) m->SetActive(false);
    if (bike::TriggerForwarder* f = currentTrigger.get()) f->setEnabled(true);
}

bool CheckPoint::spent() const {
    bike::TriggerForwarder* f = currentTrigger.get();
    return f && !f->enabled();
}

void CheckPoint::OnForwardedTriggerEnter(bike::TriggerForwarder&, engine::Collider2D&) {
    LevelController* race = LevelController::Instance();
    // Leaving before any change means that a touch outside a live run does not use up the
    // checkpoint.
    if (!race || !race->isRacing || race->isEndGame) return;
    if (engine::GameObject* m = CheckpointActive.get()) m->SetActive(true);
    if (SoundFX* fx = SoundFX::Instance()) fx->CheckPointSnd();
    race->SavePoint(transform());
    if (bike::TriggerForwarder* f = currentTrigger.get()) f->setEnabled(false);
}

}  // namespace flipline
