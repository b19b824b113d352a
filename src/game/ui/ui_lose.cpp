/*
 * Builds the crash screen and handles its ways out: revive by advertisement, revive free, or home
 * to the garage. The advertisement revive takes two steps: OnRevive asks for the reward and
 * OnReward resumes the race when the ads controller reports it, which it can do only while the
 * screen is enabled and subscribed. The free revive goes straight to ReviveRace, where both paths
 * meet. PrepareData and ShowReviveBtn choose the buttons to offer, and the home button's entry
 * animation follows the showing of the popup.
 */
#include "game/ui/ui_lose.h"
#include "game/ui/pad_buttons.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/ads/rewarded_button.h"
#include "game/ads/ui_button_ads.h"
#include "game/audio/sound_fx.h"
#include "game/core/game_manager.h"
#include "game/data/data_manager.h"
#include "game/race/level_controller.h"
#include "game/race/race_flow.h"
#include "game/ui/icon_label.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_anim_base.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"

namespace flipline {

using namespace ui_kit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

namespace {

// From this player level the way home passes an interstitial.
constexpr int kHomeInterFromLevel = 4;

void Click() {
    if (SoundFX* fx = SoundFX::Instance()) fx->ClickSnd();
}

void GoToGarage() {
    if (GameManager* gm = GameManager::Instance()) gm->ShowGarage();
}

}  // namespace

// Binds the buttons held in the fields at this moment, so they must be assigned before the screen
// is first activated, as MakeLoseScreen does.
void UILose::Awake() {
    PopupBase::Awake();
    if (engine::Button* b = homeBtn.get()) b->onClick.SetListener([this] { OnClickHome(); });
    if (engine::Button* b = reviveBtn.get()) b->onClick.SetListener([this] { OnRevive(); });
    if (engine::Button* b = reviveFreeBtn.get()) b->onClick.SetListener([this] { OnReviveFree(); });
    onShowStart.Add([this] { OnEntryStarting(); }, this);
}

void UILose::OnEnable() {
    AdsController* ads = AdsController::Instance();
    // Already listening to this controller: adding the handler again would resume the race twice
    // for one reward.
    if (!ads || rewardAds_.get() == ads) return;
    rewardAds_ = ads;
    rewardListener_ = ads->OnRewardComplete.Add([this](bool, RewardType type) { OnReward(type); });
}

void UILose::OnDisable() {
    // Removes the handler from the controller it was added to, which need not be the current
    // instance; if that one is gone there is nothing to undo.
    if (AdsController* ads = rewardAds_.get()) ads->OnRewardComplete.Remove(rewardListener_);
    rewardAds_.reset();
    rewardListener_ = 0;
}

void UILose::PrepareData(bool ads, int level) {
    useAds = ads;
    // After a crash on level 1 there is no way home, only a revive. The flag also keeps the hidden
    // button out of the entry animation.
    useHomeBtn = level != 1;
    if (engine::Button* b = homeBtn.get()) b->gameObject()->SetActive(useHomeBtn);
}

void UILose::ShowReviveBtn() {
    // Exactly one kind of revive is offered: with at least one free revive left, the free button
    // replaces the advertisement one at the same spot.
    bool free = CurrentRaceFlow().reviveFreeCount() > 0;
    if (engine::Button* b = reviveBtn.get())
        if (engine::Transform* parent = b->transform()->parent())
            parent->gameObject()->SetActive(!free);
    if (engine::Button* b = reviveFreeBtn.get()) b->gameObject()->SetActive(free);
    ShowRevivePlace();
}

void UILose::ShowRevivePlace() {
    LevelController* race = LevelController::Instance();
    // With no race running this is 0, which reads the same as no checkpoint reached: "from the
    // start".
    int checkpoint = race ? race->reviveCheckpoint() : 0;
    if (checkpoint > 0)
        Localize(reviveText.get(), "Ride on from checkpoint {0}", {std::to_string(checkpoint)});
    else
        Localize(reviveText.get(), "Ride on from the start");
}

void UILose::OnEntryStarting() {
    // Puts the home button in its starting pose before the popup is seen; OnShowFinished then
    // plays it in. Without this step it would stand in place during the fade and then jump.
    if (useHomeBtn)
        if (UIAnimBase* a = nextBtnAnim.get()) a->PreAnimIn();
}

void UILose::OnShowFinished() {
    if (useHomeBtn)
        if (UIAnimBase* a = nextBtnAnim.get()) a->AnimIn();
    if (SoundFX* fx = SoundFX::Instance()) fx->Lose();
}

// ---- buttons -------------------------------------------------------------------------------

void UILose::OnRevive() {
    // Only asks for the reward. Nothing is revived here, so if no reward is reported the crash
    // screen stays.
    RequestReward(gameObject()->name(), RewardType::ReviveCrash);
}

void UILose::OnReward(RewardType type) {
    // The event is shared by all kinds of reward, so the others have to be passed over.
    if (type != RewardType::ReviveCrash) return;
    if (GameManager* gm = GameManager::Instance()) gm->LogRevive();
    ReviveRace();
}

void UILose::OnReviveFree() {
    if (GameManager* gm = GameManager::Instance()) gm->LogReviveFree();
    ReviveRace();
}

void UILose::ReviveRace() {
    LevelController* race = LevelController::Instance();
    // Without a race the screen stays as it is, with no click sound and no change of interface.
    if (!race) return;
    Click();
    race->OnRevive();
    // Comes after the race has been told to revive, so the riding interface appears over a race
    // already resumed.
    if (UIManager* ui = UIManager::Instance()) ui->SetUIActive(UIGameState::Ingame);
}

void UILose::OnClickHome() {
    Click();
    DataManager* dm = DataManager::Instance();
    AdsController* ads = AdsController::Instance();
    // Players at levels 1 to 3 go straight to the garage, as does everyone when the data or the
    // ads controller is absent; from level 4 the interstitial comes first.
    if (!dm || dm->gameData().playerLevel < kHomeInterFromLevel || !ads) {
        GoToGarage();
        return;
    }
    // The garage is opened from the callback, so the way home waits for ShowInter to call back.
    ads->ShowInter("Fail_Home", false, [] { GoToGarage(); });
}

// ---- the screen ----------------------------------------------------------------------------

namespace {

// The ribbon of a crash is red, its words white.
constexpr Color kCrashRibbonText = palette::kText;

}  // namespace

// Builds the screen and returns it hidden. The panel is switched off before UILose is added, so
// that Awake does not run while the button fields are still empty.
UILose* MakeLoseScreen(engine::Transform* canvasRoot) {
    RectTransform* panel = Fill("Lose", canvasRoot);
    panel->gameObject()->SetActive(false);
    auto* screen = panel->gameObject()->AddComponent<UILose>();
    screen->state = UIGameState::Lose;
    screen->animationIn = PopupAnim::FadeIn;
    screen->animationOut = PopupAnim::FadeOut;
    screen->positionStart = screen->positionOut = MoveDirection::ParentPosition;
    screen->timeAnimationIn = 0.3f;
    screen->timeAnimationOut = 0.25f;

    TitledCard titled =
        AddDimmedCard(panel, {0, -20}, {980, 760}, 700, "CRASHED!", kCrashRibbonText);
    // Changes just the sprite; the tint and the drawing type chosen for the usual header plate are
    // kept.
    titled.header->GetComponent<engine::Image>()->setSprite(Picture("button_red"));
    RectTransform* card = titled.card;

    RectTransform* badge = Box("Badge", card, {0, 150}, {200, 200});
    // Drawn whole: its nine-slice borders are meant for buttons, not a round badge.
    AddImage(badge, "button_round", Color::white(), false)->setRaycastTarget(false);
    AddImage(Box("Icon", badge, {0, 0}, {124, 124}), "icon_retry", palette::kAccent)
        ->setRaycastTarget(false);
    screen->reviveText = AddText(Box("Body", card, {0, 0}, {860, 70}), "Ride on from the start",
                                 kBodySize, TextAnchor::MiddleCenter, false, palette::kMuted);

    const Vector2 reviveAt{0, -130}, reviveSize{580, 160};
    // Shares its place and size with the advertisement holder below, which works because
    // ShowReviveBtn shows one and hides the other.
    screen->reviveFreeBtn = AddIconButton(card, "ReviveFree", "button_green", "icon_play",
                                          "REVIVE FREE", reviveAt, reviveSize, kHeadingSize);
    // The advertisement revive is shown or hidden through its holder.
    RectTransform* holder = Box("ReviveAds", card, reviveAt, reviveSize);
    // Centred in a holder of its own size, so it covers the same area as the free button. It needs
    // this separate parent, since ShowReviveBtn hides whatever its parent is.
    screen->reviveBtn = AddIconButton(holder, "Revive", "button_orange", "icon_video", "REVIVE",
                                      {0, 0}, reviveSize, kHeadingSize);
    screen->reviveBtn->gameObject()->AddComponent<RewardedButton>();
    screen->reviveBtn->gameObject()->AddComponent<UIButtonAds>();

    screen->homeBtn = AddIconButton(card, "Home", "button_blue", "icon_home", "HOME", {0, -300},
                                    {380, 124}, kHeadingSize);
    auto* pop = screen->homeBtn->gameObject()->AddComponent<UIAnimBase>();
    pop->offsetIn = {0, -40};
    pop->easeIn = engine::Ease::OutBack;
    pop->timeIn = 0.4f;
    // Counted from AnimIn, so the home button settles 0.2 + 0.4 = 0.6 seconds after the popup has
    // finished showing.
    pop->delayIn = 0.2f;
    screen->nextBtnAnim = pop;
    // The pad: A revives (whichever revive is offered), B goes home.
    PadButtons& pad = PadButtons::On(*panel->gameObject());
    pad.primary = {screen->reviveFreeBtn, screen->reviveBtn};
    pad.secondary = {screen->homeBtn};

    // With the fields now filled, switching on once lets Awake bind the buttons; switching off
    // again leaves the screen hidden and its reward listener removed.
    panel->gameObject()->SetActive(true);
    panel->gameObject()->SetActive(false);
    return screen;
}

}  // namespace flipline
