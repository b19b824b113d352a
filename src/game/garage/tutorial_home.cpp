/*
 * Runs a four-step tour of the garage. Update polls until the tutorial is due and the garage's
 * home is uncovered, then TutorialUpgrade sets stepCount to 4 and starts a fade. When the fade
 * completes, Highlight puts the button's copy, the press area, the hand and the hint in place;
 * OnClick then counts the step down, does the real button's work and starts the next fade.
 * running() ties this together: it stops Update from starting the tour twice and makes a late fade
 * callback do nothing.
 */
#include "game/garage/tutorial_home.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/analytics/firebase_logger.h"
#include "game/core/game_manager.h"
#include "game/core/helpers.h"
#include "game/core/ui_loading.h"
#include "game/data/data_manager.h"
#include "game/garage/bike_customize.h"
#include "game/garage/detail/ui_snapshot.h"
#include "game/garage/ui_gara_home.h"
#include "game/garage/ui_garage.h"
#include "game/garage/upgrade_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/popup_base.h"
#include "game/ui/ui_manager.h"

namespace flipline {

namespace {

constexpr int kSteps = 4;
constexpr float kFirstFade = 1.0f, kStepFade = 1.0f, kLastFade = 0.5f;
// The hint stands this far from the highlighted button.
constexpr float kHintGap = 40.0f;

// The hint of the step about to be pressed (4: the bike button ... 1: race).
const char* HintFor(int step) {
    switch (step) {
        case 4:
            return "Choose your bike";
        case 3:
            return "Open the upgrades";
        case 2:
            return "Upgrade the top speed";
        default:
            return "Now race with it!";
    }
}

// `rt` covers `target` exactly, wherever each is anchored.
void PlaceOver(engine::RectTransform* rt, const engine::RectTransform& target) {
    // The anchors are drawn to a single point first, because only then is the size delta the plain
    // size. The pivot goes before the position, since the position says where the pivot stands.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot(target.pivot());
    rt->setSizeDelta(target.rect().size());
    rt->setPosition(target.position());
}

}  // namespace

// ---- when ----------------------------------------------------------------------------------

bool TutorialHome::UpgradeTutorialDue(DataManager& dm) {
    if (!dm.isLoaded || dm.GetTutorialStatus(TutorialID::Upgrade)) return false;
    const GameData& g = dm.gameData();
    if (g.playerLevel < 2) return false;
    const BikeData& bike = dm.currentBike();
    if (!bike.isOwner || bike.upgrade.empty()) return false;
    const UpgradeItem& speed = bike.upgrade[0];
    // Both limits are exact: at level 3 of 5 with a price of 500, a player holding 500 gold
    // qualifies and one holding 499 does not. At level 5 of 5 the tutorial is not due, whatever
    // the gold.
    return speed.level < speed.maxLevel && g.softCurrency >= bike.itemsPrice.upgradePrice;
}

bool TutorialHome::running() const {
    // All three parts count: stepCount starts at 1 before any tour, so the id has to match too,
    // and hiding the layer ends the tour even with steps left.
    return tutorialID == TutorialID::Upgrade && stepCount > 0 && layer && layer->activeSelf();
}

bool TutorialHome::WantsTheGarage() const {
    if (running()) return true;
    DataManager* dm = DataManager::Instance();
    return autoStart && dm && UpgradeTutorialDue(*dm);
}

bool TutorialHome::GarageHomeFree() const {
    UIManager* ui = UIManager::Instance();
    UIGarage* g = garage.get();
    if (!ui || !g || ui->lastStateActive != UIGameState::Garage || !g->entered()) return false;
    if (g->lastStateActive != UIGaraSelectState::Home || !g->homeUI || !g->homeUI->entered())
        return false;
    for (PopupBase* p :
         {ui->dailyRewardUI.get(), ui->pupSelectLanguage.get(), ui->pupSelectAge.get(),
          ui->popupReward.get(), ui->popupRate.get(), ui->popupSpin.get()})
        if (p && p->isShow()) return false;
    if (UILoading* loading = UILoading::Instance(); loading && loading->isLoading) return false;
    if (AdsController* ads = AdsController::Instance(); ads && ads->isShowingAds) return false;
    GameManager* gm = GameManager::Instance();
    return gm && gm->completeInit && !gm->_isOnRace;
}

void TutorialHome::Start() {
    if (pressBtn) pressBtn->onClick.SetListener([this] { OnClick(); });
}

void TutorialHome::Update() {
    if (!autoStart || running()) return;
    DataManager* dm = DataManager::Instance();
    if (dm && UpgradeTutorialDue(*dm) && GarageHomeFree()) TutorialUpgrade();
}

// ---- the steps -----------------------------------------------------------------------------

void TutorialHome::TutorialUpgrade() {
    tutorialID = TutorialID::Upgrade;
    stepCount = kSteps;
    Show();
    if (layer) layer->SetActive(true);
    if (engine::Image* bg = backGround.get()) {
        // Completing an old fade moves the shade to its end value, so the alpha is cleared after
        // this and not before.
        engine::DOTween::Kill(bg, true);
        engine::Color c = bg->color();
        c.a = 0.0f;
        bg->setColor(c);
    }
    FadeIn(kFirstFade, bikeSelectBtn.get());
}

void TutorialHome::OnClick() {
    if (!running()) {
        Hide();
        return;
    }
    // The press area is gone until the next highlight is in place: a second quick press falls
    // on the dark layer and does nothing.
    const int step = stepCount--;
    // step keeps the count from before the decrement. The first press runs case 4 and leaves
    // stepCount at 3, which is the number HintFor reads when the next highlight appears.
    switch (step) {
        case 4:
            FirebaseLogger::TutLevel1("bike");
            // Cleared before the screen changes, so the copy of the old button does not hang over
            // the new screen. The other steps keep the same order.
            HideContent();
            if (UIGaraHome* home = uiGaraHome.get()) home->OnSelectBike();
            Show();
            FadeIn(kStepFade, engineBtn.get());
            break;
        case 3:
            FirebaseLogger::TutLevel1("engine");
            HideContent();
            if (BikeCustomize* customize = bikeCustomize.get()) customize->OnUpgradeClick();
            Show();
            FadeIn(kStepFade, upgradeSpeedBtn.get());
            break;
        case 2:
            FirebaseLogger::TutLevel1("speed");
            HideContent();
            // Bought through the upgrade screen, with its own checks of gold and maximum.
            if (UpgradeManager* upgrades = upgradeManager.get()) upgrades->OnUpgradeSpeed();
            if (DataManager* dm = DataManager::Instance()) {
                // Marked and saved before the race step, so a player who leaves at this point is
                // not taken through the tour again.
                dm->SetTutorialDone(TutorialID::Upgrade);
                dm->Save();
            }
            Show();
            FadeIn(kLastFade, raceBtn.get());
            break;
        default:
            FirebaseLogger::TutLevel1("play_now");
            // stepCount is already 0 here, so running() is false while the race is being started;
            // the layer itself is closed just below.
            if (GameManager* gm = GameManager::Instance()) gm->OnRace();
            break;
    }
    if (stepCount <= 0) Hide();
}

void TutorialHome::FadeIn(float seconds, engine::RectTransform* next) {
    engine::Image* bg = backGround.get();
    if (!bg) return;
    engine::DOTween::Kill(bg, true);
    // The callback runs up to a second later. By then the tutorial or the button may be destroyed
    // or the tour hidden, so it holds references and tests them again instead of using raw
    // pointers.
    engine::Ref<TutorialHome> self(this);
    engine::Ref<engine::RectTransform> target(next);
    engine::DOFade(bg, bgAlpha, seconds).SetLink(gameObject()).OnComplete([self, target] {
        if (self && target && self->running()) self->Highlight(target.get());
    });
}

void TutorialHome::Highlight(engine::RectTransform* button) {
    SpawnFakeObject(button);
    if (pressBtn) {
        auto* press = static_cast<engine::RectTransform*>(pressBtn->transform());
        PlaceOver(press, *button);
        // Last among its siblings, the press area lies over the shade and the copy and so gets the
        // tap first.
        press->SetAsLastSibling();
        pressBtn->gameObject()->SetActive(true);
    }
    PointAt(button);
}

void TutorialHome::PointAt(engine::RectTransform* button) {
    engine::RectTransform* root = static_cast<engine::RectTransform*>(transform());
    engine::Vector2 middle = button->worldRect().center();
    if (engine::RectTransform* h = hand.get(); h && root) {
        h->gameObject()->SetActive(true);
        // The hand's endless swing from the previous step has to end before the move, or it would
        // pull the hand back to the old button.
        engine::DOKill(h);
        h->setPosition({middle.x, middle.y, 0});
        engine::Vector2 rest = h->anchoredPosition();
        // Near the bottom the hand reaches down from above, so it stays on the screen.
        bool low = rest.y < -root->rect().height * 0.25f;
        // The hand swings 26 units on the side it comes from. With a root 1920 high the limit is
        // -480: at y = -700 the hand is turned over and swings up, at y = 100 it stays upright and
        // swings down.
        h->setLocalEulerAngles({0, 0, low ? 180.0f : 0.0f});
        engine::DOAnchorPos(h, rest + engine::Vector2{0, low ? 26.0f : -26.0f}, 0.45f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::RectTransform* plate = hintPlate.get();
    if (!plate || !root) return;
    // During a highlight stepCount is the step about to be pressed, so it picks the hint directly.
    Localize(hint.get(), HintFor(stepCount));
    plate->gameObject()->SetActive(true);
    // A buy button is read with its line (the upgrade's name and marks): the hint keeps clear
    // of the whole line.
    engine::RectTransform* around =
        button == upgradeSpeedBtn.get() && upgradeSpeedLine ? upgradeSpeedLine.get() : button;
    engine::Vector2 centre = around->worldRect().center();
    // Set in world space and read back as an anchored position, which turns the button's centre
    // into the layer's own units for the sums below.
    plate->setPosition({centre.x, centre.y, 0});
    // Beside a button near a side of the screen, towards the middle; above or below one in
    // the middle; always whole on the screen.
    engine::Vector2 at = plate->anchoredPosition();
    engine::Vector2 size = around->rect().size(), own = plate->rect().size();
    engine::Vector2 half = root->rect().size() * 0.5f;
    // Example: on a root 1080 wide, half is 540 and the limit 243. A button at x = -400, 200 wide,
    // with a hint 820 wide moves the hint right by 100 + 410 + 40 = 550 to x = 150; the clamp
    // below then holds it at 100.
    if (std::fabs(at.x) > half.x * 0.45f)
        at.x += (at.x < 0 ? 1.0f : -1.0f) * (size.x * 0.5f + own.x * 0.5f + kHintGap);
    else
        at.y += (at.y < 0 ? 1.0f : -1.0f) * (size.y * 0.5f + own.y * 0.5f + kHintGap);
    at.x = std::clamp(at.x, -half.x + own.x * 0.5f + 30.0f, half.x - own.x * 0.5f - 30.0f);
    // The margin is 170 at the top against 30 elsewhere. std::clamp needs its low bound no higher
    // than its high one, so the root must be at least the hint's width plus 60 wide and its height
    // plus 200 high.
    at.y = std::clamp(at.y, -half.y + own.y * 0.5f + 30.0f, half.y - own.y * 0.5f - 170.0f);
    plate->setAnchoredPosition(at);
}

// ---- showing -------------------------------------------------------------------------------

void TutorialHome::SpawnFakeObject(engine::RectTransform* button) {
    ClearFakeObject();
    if (!button || !fakeTransform) return;
    fakeObject = garage_detail::CopyLook(*button, fakeTransform.get());
}

void TutorialHome::ClearFakeObject() {
    // The known copy goes first, then the holder is swept, so nothing left in it can stand beside
    // the next copy.
    if (engine::RectTransform* fake = fakeObject.get()) engine::Object::Destroy(fake->gameObject());
    fakeObject = nullptr;
    if (engine::Transform* holder = fakeTransform.get())
        for (engine::Transform* child : holder->children())
            engine::Object::Destroy(child->gameObject());
}

void TutorialHome::Show() {
    // Raises the shade alone. The press area, hand and hint stay off until Highlight turns them
    // on, and the alpha is left to the fade.
    if (pressBtn) pressBtn->gameObject()->SetActive(false);
    if (hand) hand->gameObject()->SetActive(false);
    if (hintPlate) hintPlate->gameObject()->SetActive(false);
    if (backGround) backGround->gameObject()->SetActive(true);
}

void TutorialHome::HideContent() {
    ClearFakeObject();
    if (engine::Image* bg = backGround.get()) {
        // Killed without completing, unlike in FadeIn: completing would run the fade's callback
        // and bring up a highlight in the middle of the clearing.
        engine::DOTween::Kill(bg);
        engine::Color c = bg->color();
        c.a = 0.0f;
        bg->setColor(c);
    }
}

void TutorialHome::Hide() {
    // stepCount and tutorialID keep their values; the inactive layer alone makes running() false.
    // If the tutorial is still due, Update can start it again from step 4.
    HideContent();
    StopAllCoroutines();
    if (layer) layer->SetActive(false);
}

engine::Routine TutorialHome::DoAutoHide(float time) {
    co_await Helpers::GetWait(time);
    // Hide stops this object's coroutines, this one among them, so it has to stay the last step.
    Hide();
}

}  // namespace flipline
