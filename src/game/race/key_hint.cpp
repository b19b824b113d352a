/*
 * Shows a key reminder by driving the alpha of a CanvasGroup through three states. Update spots a
 * changed race controller, which may show the hint, then moves it from Shown to Fading to Gone by
 * time or by a key press. A stored count carries the limit across races.
 */
#include "game/race/key_hint.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "game/race/level_controller.h"
#include "game/race/race_controls.h"

namespace flipline {

namespace {

bool AnyRaceControlUsed() {
    for (RaceControl c :
         {RaceControl::Gas, RaceControl::Brake, RaceControl::LeanBack, RaceControl::LeanForward})
        if (KeysHold(c) || PadHolds(c)) return true;
    return false;
}

}  // namespace

void KeyHint::Awake() {
    group_ = GetComponent<engine::CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<engine::CanvasGroup>();
    // Lets touches pass through the hint to whatever lies beneath it.
    group_->setBlocksRaycasts(false);
    SetAlpha(0.0f);
}

void KeyHint::Update() {
    LevelController* race = LevelController::Instance();
    // Losing the controller also updates race_, but only a new non-null one counts as a race.
    if (race != race_.get()) {
        race_ = race;
        if (race) OnNewRace();
    }
    if (state_ == State::Gone) return;
    if (AnyRaceControlUsed()) {
        // Whoever has found the keys needs no reminder, in this race or a later one.
        engine::PlayerPrefs::SetInt(kShownRacesKey, kRaces);
        if (state_ == State::Shown) StartFading();
    }
    clock_ += engine::Time::unscaledDeltaTime();
    if (state_ == State::Shown) {
        if (clock_ >= kShownSeconds) StartFading();
        return;
    }
    // Fading 0.15 s into the 0.6 s gives an alpha of 0.75.
    float left = 1.0f - clock_ / kFadeSeconds;
    SetAlpha(std::max(0.0f, left));
    if (left <= 0.0f) state_ = State::Gone;
}

void KeyHint::OnNewRace() {
    int shown = engine::PlayerPrefs::GetInt(kShownRacesKey, 0);
    if (shown >= kRaces) {
        state_ = State::Gone;
        SetAlpha(0.0f);
        return;
    }
    engine::PlayerPrefs::SetInt(kShownRacesKey, shown + 1);
    state_ = State::Shown;
    clock_ = 0.0f;
    SetAlpha(1.0f);
}

void KeyHint::StartFading() {
    // The clock restarts because both timed states share it.
    state_ = State::Fading;
    clock_ = 0.0f;
}

void KeyHint::SetAlpha(float alpha) {
    if (group_) group_->setAlpha(alpha);
}

}  // namespace flipline
