/*
 * Puts the level, time and flip badge on the in-race screen, and turns the pause button and the
 * pause key into calls on the current race. Pausing and resuming both end in LevelController,
 * which holds the state; this screen keeps no pause flag and asks the race again on each update.
 * The button and the key share OnPauseClick, so both pause in the same way.
 */
#include "game/race/ui_control.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_controller.h"
#include "game/audio/sound_fx.h"
#include "game/core/helpers.h"
#include "game/race/level_controller.h"
#include "game/race/race_controls.h"
#include "game/race/race_flow.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_anim_base.h"
#include "game/ui/ui_manager.h"

namespace flipline {

namespace {

// Paused by the player (not spawning, not over).
bool PausedByPlayer(const LevelController& race) {
    return race.pausedByPlayer() && !race.isRacing;
}

}  // namespace

void UIControl::Awake() {
    PopupBase::Awake();
    // The first screen to wake keeps the slot; a later one leaves it alone, and OnDestroy clears
    // it only for its holder.
    if (!instance_) instance_ = this;
}

void UIControl::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void UIControl::OnShowFinished() {
    if (AdsController* ads = AdsController::Instance()) ads->HideMrecDefault();
}

void UIControl::Start() {
    if (engine::Button* b = pauseBtn.get()) b->onClick.SetListener([this] { OnPauseClick(); });
}

void UIControl::OnStartGame(int level) {
    // Level 0 is the demo level (ridden on its own, not from the level list).
    if (level > 0)
        Localize(levelText.get(), "LEVEL {0}", {std::to_string(level)});
    else
        Localize(levelText.get(), "DEMO");
    if (engine::Text* t = timerText.get()) t->setText(Helpers::FormatSeconds(0.0f));
    if (UIAnimBase* badge = flipAnim.get()) badge->gameObject()->SetActive(false);
}

void UIControl::SetTimerText(float seconds) {
    if (engine::Text* t = timerText.get()) t->setText(Helpers::FormatSeconds(seconds));
}

void UIControl::FlipAnim() {
    UIAnimBase* badge = flipAnim.get();
    if (!badge) return;
    badge->gameObject()->SetActive(true);
    badge->PreAnimIn();
    engine::Ref<UIAnimBase> held(badge);
    // The callback holds a Ref, not the raw pointer, and tests it because the badge may be gone
    // when the animation ends.
    badge->AnimIn([held] {
        if (held) held->gameObject()->SetActive(false);
    });
}

void UIControl::OnPauseClick() {
    CurrentRaceFlow().OpenSingleAction();
    if (SoundFX* fx = SoundFX::Instance()) fx->ClickSnd();
    if (UIManager* ui = UIManager::Instance()) ui->ShowSetting(true);
    if (LevelController* race = LevelController::Instance()) race->OnPauseClick();
}

void UIControl::OnTutorialDone(TutorialID id) {
    if (LevelController* race = LevelController::Instance()) race->OnTutorialDone(id);
}

void UIControl::OnResumeClick() {
    LevelController* race = LevelController::Instance();
    // With no race there is nothing to resume, so not even the click sounds.
    if (!race) return;
    if (SoundFX* fx = SoundFX::Instance()) fx->ClickSnd();
    race->OnResume();
    if (UIManager* ui = UIManager::Instance()) ui->SetUIActive(UIGameState::Ingame);
}

void UIControl::Update() {
    LevelController* race = LevelController::Instance();
    if (!race) return;
    // The key is asked for last, only in a state that can use it. The else keeps one update from
    // both pausing and resuming.
    if (race->isRacing && !race->isEndGame) {
        if (TakePauseKey()) OnPauseClick();
    } else if (PausedByPlayer(*race) && TakePauseKey()) {
        OnResumeClick();
    }
}

}  // namespace flipline
