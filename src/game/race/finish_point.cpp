/*
 * Hides the finish effect when the object wakes, then on a trigger touch completes the level and
 * shows the effect with its sound. Touches after the race has ended are ignored, while a scene
 * without a LevelController still plays the effect.
 */
#include "game/race/finish_point.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/audio/sound_fx.h"
#include "game/race/level_controller.h"
#include "game/race/level_refs.h"

namespace flipline {

void FinishPoint::Awake() {
    if (engine::Transform* t = ResolveRef(*this, vfxPath)) finishVFX = t->gameObject();
    if (engine::GameObject* v = finishVFX.get()) v->SetActive(false);
    if (auto* f = GetComponent<bike::TriggerForwarder>()) f->SetReceiver(this);
}

void FinishPoint::CompleteEffect() {
    engine::GameObject* v = finishVFX.get();
    // Without an effect object the confetti sound is skipped too.
    if (!v) return;
    v->SetActive(true);
    if (SoundFX* fx = SoundFX::Instance()) fx->ConfettiSnd();
}

void FinishPoint::OnForwardedTriggerEnter(bike::TriggerForwarder&, engine::Collider2D&) {
    engine::Debug::Log("complete");
    LevelController* race = LevelController::Instance();
    if (race && race->isEndGame) return;
    if (race) race->OnCompleteLevel();
    CompleteEffect();
}

}  // namespace flipline
