/*
 * Works out a won level's gold, credits it and leads the player on from the result.
 * MakeCompleteScreen builds and wires the screen; for each result PrepareData must run before the
 * screen shows, since the entry and the buttons read the totals and flags it leaves.
 * OnEntryStarting hides what will pop in, and OnShowFinished starts the advertisements, listens
 * for the reward and calls PopIn. The multiply button ends in OnX3Reward, directly or through that
 * listener, which adds the gold on top of what PrepareData credited.
 */
#include "game/ui/ui_complete.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/result_confetti.h"

#include <array>
#include <string>

#include "engine/game_object.h"
#include "engine/settings.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/ads/rewarded_button.h"
#include "game/ads/ui_button_ads.h"
#include "game/analytics/firebase_logger.h"
#include "game/audio/sound_fx.h"
#include "game/core/game_manager.h"
#include "game/core/helpers.h"
#include "game/core/text_extension.h"
#include "game/data/data_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_anim_base.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using namespace ui_kit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

namespace {

constexpr const char* kWinLevel2Next = "WinLevel2_Next";
// Interstitials at race start once this many result screens have been seen.
constexpr int kResultsBeforeStartInter = 4;

// Share of the level's gold paid for 0, 1, 2 and 3 stars.
constexpr std::array<float, 4> kStarShare = {0.0f, 0.1f, 0.3f, 0.5f};

// The division is whole, so the sum steps up by 1000 every five levels: levels 1 to 5 give 1000, 6
// to 10 give 2000 and level 11 gives 3000.
int LevelGold(int level) {
    return (level - 1) / 5 * 1000 + 1000;
}

// A count outside 0 to 3 earns no bonus instead of reading past the table.
float StarShare(int stars) {
    return stars >= 0 && stars < int(kStarShare.size()) ? kStarShare[size_t(stars)] : 0.0f;
}

std::string Gold(int value) {
    return TextExtension::FormatNumber(value, "#,##0");
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

SoundFX* Sounds() {
    return SoundFX::Instance();
}

}  // namespace

// ---- life cycle ----------------------------------------------------------------------------

void UIComplete::Awake() {
    PopupBase::Awake();
    if (!dataManager) dataManager = DataManager::Instance();
    if (engine::Button* b = homeBtn.get()) b->onClick.SetListener([this] { BackToHome(); });
    if (engine::Button* b = nextBtn.get()) b->onClick.SetListener([this] { OnNextClick(); });
    if (engine::Button* b = watchAdsBtn.get())
        b->onClick.SetListener([this] { OnWatchAdsClick(); });
    // Badges without a pop-in add no entry, so starAnim may be shorter than starList; loops over
    // it must use its own size.
    starAnim.clear();
    for (const engine::Ref<engine::GameObject>& badge : starList) {
        if (!badge) continue;
        for (engine::Transform* child : badge->transform()->children())
            if (auto* anim = child->gameObject()->GetComponent<UIAnimBase>()) {
                starAnim.emplace_back(anim);
                break;
            }
    }
    onShowStart.Add([this] { OnEntryStarting(); }, this);
}

// The listener captures this and pays out gold, so it must not outlive the time the screen is on.
void UIComplete::OnDisable() {
    UnsubscribeReward();
}

// Asks again while the pointer is null, because the manager may not exist yet at Awake; it can
// still return null, so callers test the result.
DataManager* UIComplete::Data() {
    if (!dataManager) dataManager = DataManager::Instance();
    return dataManager;
}

// ---- preparation ---------------------------------------------------------------------------

void UIComplete::PrepareData(int level, int starCount, int flipCount) {
    // One Home or Next press may now take effect.
    GameManager::_singleAction() = 1;
    // Opens the claim for this result; without the reset, a multiplied payout on the previous win
    // would block this one.
    claimed_ = false;
    _currentStar = starCount;
    // The player's level before this win raises it; without a record it is not a first win.
    int playerLevel = Data() ? Data()->gameData().playerLevel : 0;
    // False just at player level 1; the flag later picks the free branch in OnWatchAdsClick and
    // decides which buttons show.
    useAdsReward = playerLevel != 1;
    tutlevel2 = playerLevel == 2 && level == 2;

    // Example: level 7 with 3 stars and 4 flips gives 2000 for the level, 0.5 × 2000 = 1000 for
    // the stars and 4 × 100 = 400 for the flips, 3400 in all, offered as 10,200 at x3.
    int levelGold = LevelGold(level);
    Localize(title.get(), "LEVEL {0}", {std::to_string(level)});
    SetText(mission, Gold(levelGold));
    scaleAdsValue = 3;
    startReward = StarShare(starCount) * float(levelGold);
    // Cut to whole gold here and in totalReward alike, so the printed rows add up to the printed
    // total.
    SetText(star, Gold(int(startReward)));
    flipReward = flipCount * 100;
    SetText(flip, Gold(flipReward));
    totalReward = levelGold + flipReward + int(startReward);

    // The first win of the game doubles for free; later wins triple for an advertisement.
    int multiplier = playerLevel == 1 ? scaleAdsValue - 1 : scaleAdsValue;
    if (engine::Image* face = x3Reward.get())
        face->setSprite(playerLevel == 1 ? x2RewardImage : x3RewardImage);
    // For display; OnX3Reward derives its payment from totalReward and scaleAdsValue by itself, so
    // a change of multiplier has to be made in both places.
    totalX3Reward = totalReward * multiplier;
    std::string times = "x";
    times += std::to_string(multiplier);
    ShowVerbatim(multiplierText.get(), times);
    SetText(total, Gold(totalReward));
    SetText(x3RewardText, Gold(totalX3Reward));

    // On the first win the free multiplication is the only way on.
    if (engine::Button* b = homeBtn.get()) SetShown(b->gameObject(), useAdsReward);
    if (engine::Button* b = nextBtn.get()) SetShown(b->gameObject(), useAdsReward);
    SetShown(adIcon.get(), useAdsReward);
    // The free x2 needs no advertisement, so the component that marks the button as unavailable is
    // switched off for it.
    if (RewardedButton* look = watchAdsLook.get()) look->setEnabled(useAdsReward);
    for (size_t i = 0; i < starList.size(); ++i)
        SetShown(starList[i].get(), int(i) < starCount);
    ShowTimes(FinishedRaceTimes());

    // Hands over the base total whichever button follows. A second call for the same race would
    // hand it over again, so prepare once per result.
    if (GameManager* gm = GameManager::Instance()) gm->CollectRewardLevel(totalReward, 0);
}

void UIComplete::ShowTimes(const std::optional<RaceTimes>& times) {
    SetShown(timeChip.get(), times.has_value());
    SetShown(bestChip.get(), times.has_value());
    // Also cleared when there are no times, or the badge of an earlier race would pop in again.
    newBest_ = times && times->newBest;
    // Switched on before the entry, because AnimIn does nothing on an inactive object.
    if (UIAnimBase* badge = newBestBadge.get()) badge->gameObject()->SetActive(newBest_);
    if (!times) return;
    SetText(timeText, Helpers::FormatSeconds(times->time));
    SetText(bestText, Helpers::FormatSeconds(times->best));
}

// ---- entry ---------------------------------------------------------------------------------

void UIComplete::OnEntryStarting() {
    if (ResultConfetti* c = confetti.get()) c->Play();
    if (UIAnimBase* badge = newBestBadge.get(); badge && newBest_) badge->PreAnimIn();
    // OnShowFinished makes the same test before PopIn. Hiding the buttons here without star
    // pop-ins would leave nothing to bring them back.
    if (starAnim.empty()) return;
    for (const engine::Ref<UIAnimBase>& a : {adsBtnAnim, nextBtnAnim, homeBtnAnim})
        if (a) a->PreAnimIn();
    for (const engine::Ref<UIAnimBase>& a : starAnim)
        if (a) a->PreAnimIn();
}

void UIComplete::OnShowFinished() {
    if (SoundFX* fx = Sounds()) fx->winCongratulationSnd();
    if (!useAdsReward)
        FirebaseLogger::TutLevel1("Result");
    else if (tutlevel2)
        FirebaseLogger::TutLevel2("Result");
    if (AdsController* ads = AdsController::Instance()) {
        SubscribeReward();
        ads->ShowMrecDefault(RectanglePosition::None);
        ads->ShowInter("", false, nullptr);
    }
    if (DataManager* dm = Data()) {
        GameData& g = dm->gameData();
        g.indexCount += 1;
        // With a limit of 4, the count must reach 5 to set the flag; nothing here clears it again.
        if (g.indexCount > kResultsBeforeStartInter) g.interStartShow = true;
    }
    if (!starAnim.empty()) PopIn();
}

void UIComplete::PopIn() {
    if (UIAnimBase* badge = newBestBadge.get(); badge && newBest_)
        badge->AnimIn([] {
            if (SoundFX* fx = Sounds()) fx->UnlockSound();
        });
    for (const engine::Ref<UIAnimBase>& a : {adsBtnAnim, nextBtnAnim, homeBtnAnim})
        if (a) a->AnimIn();
    // Bound by both the stars earned and the pop-ins found; the sound plays as each star lands,
    // not as it starts.
    for (int i = 0; i < _currentStar && i < int(starAnim.size()); ++i)
        if (UIAnimBase* a = starAnim[size_t(i)].get())
            a->AnimIn([] {
                if (SoundFX* fx = Sounds()) fx->StarSnd();
            });
}

void UIComplete::OnHideStarting() {
    if (AdsController* ads = AdsController::Instance()) ads->HideMrecDefault();
}

// Runs at each showing, so it returns early when already listening to this controller: a second
// listener would call OnX3Reward twice for one reward. A different controller replaces the old
// one.
void UIComplete::SubscribeReward() {
    AdsController* ads = AdsController::Instance();
    if (!ads || (rewardAds_.get() == ads && rewardListener_ != 0)) return;
    UnsubscribeReward();
    rewardAds_ = ads;
    rewardListener_ = ads->OnRewardComplete.Add([this](bool, RewardType type) {
        if (type == RewardType::X3Gold) OnX3Reward();
    });
}

// With no controller held it just clears the fields, so it can be called repeatedly; id 0 stands
// for no listener.
void UIComplete::UnsubscribeReward() {
    if (AdsController* ads = rewardAds_.get()) ads->OnRewardComplete.Remove(rewardListener_);
    rewardAds_.reset();
    rewardListener_ = 0;
}

// ---- buttons -------------------------------------------------------------------------------

void UIComplete::OnWatchAdsClick() {
    if (SoundFX* fx = Sounds()) fx->ClickSnd();
    if (!useAdsReward) {
        FirebaseLogger::TutLevel1("X3");
        OnX3Reward();
        return;
    }
    // Nothing is paid here: the gold follows once the controller reports an X3Gold reward to the
    // listener set in SubscribeReward.
    RequestReward(gameObject()->name(), RewardType::X3Gold);
}

void UIComplete::OnX3Reward() {
    // The level's gold is paid once more at most: a second claim (a double tap, a second
    // payout) would credit the extra again.
    if (claimed_) return;
    claimed_ = true;
    // The base total is already credited, so x3 adds two more: a total of 3400 pays 6800 extra. A
    // first win with 1700 comes to 3400 − 1700 = 1700 extra, which makes x2.
    int extra = totalReward * (scaleAdsValue - 1);
    // By now a first win has raised the player to level 2: it was shown, and is paid, as x2.
    if (Data() && Data()->gameData().playerLevel == 2) extra -= totalReward;
    if (GameManager* gm = GameManager::Instance()) gm->OnX3Reward(extra);
}

void UIComplete::BackToHome() {
    if (SoundFX* fx = Sounds()) fx->ClickSnd();
    if (GameManager* gm = GameManager::Instance()) {
        gm->LogHomeInRace();
        gm->ShowGarage();
    }
    if (tutlevel2) FirebaseLogger::TutLevel2("Home");
}

void UIComplete::OnNextClick() {
    if (tutlevel2) {
        // Stored before OnNext below moves the game on, so that whatever runs next can already
        // read it.
        engine::PlayerPrefs::SetInt(kWinLevel2Next, 1);
        FirebaseLogger::TutLevel2("next");
    }
    GameManager* gm = GameManager::Instance();
    if (gm) gm->LogNextInRace();
    if (SoundFX* fx = Sounds()) fx->ClickSnd();
    if (gm) gm->OnNext();
}

// ---- the screen ----------------------------------------------------------------------------

namespace {

constexpr Vector2 kCardSize{1100, 880};

// One line of the gold breakdown: a caption on the left, the amount and a coin on the right.
engine::Text* GoldRow(RectTransform* parent, const std::string& name, const std::string& caption,
                      float y, int size, Color valueColor) {
    // The row spans its parent less 80 units, 740 of the rewards box's 820, and y is measured from
    // the middle.
    RectTransform* row = Node(name, parent, {0, 0.5f}, {1, 0.5f}, {0, y}, {-80, 70});
    AddText(Fill("Caption", row), caption, size, TextAnchor::MiddleLeft, false, palette::kMuted);
    RectTransform* coin = Node("Coin", row, {1, 0.5f}, {1, 0.5f}, {0, 0}, {58, 58}, {1, 0.5f});
    AddImage(coin, "icon_gold")->setRaycastTarget(false);
    // Shifted left by 76 and narrowed by 76 about its middle, the text ends 76 + 38 = 114 units
    // short of the row's right edge, clear of the 58 wide coin.
    return AddText(Node("Value", row, {0, 0}, {1, 1}, {-76, 0}, {-76, 0}, {0.5f, 0.5f}), "0", size,
                   TextAnchor::MiddleRight, true, valueColor);
}

// A round button with a white glyph; pops in with `delay`.
engine::Button* RoundButton(RectTransform* parent, const std::string& name,
                            const std::string& picture, const std::string& icon, Vector2 at,
                            float delay, engine::Ref<UIAnimBase>& anim) {
    engine::Button* button = AddButton(parent, name, "", picture, at, {164, 164});
    // With raycasts off, a press on the glyph reaches the button beneath.
    AddImage(Box("Icon", static_cast<RectTransform*>(button->transform()), {0, 4}, {92, 92}), icon)
        ->setRaycastTarget(false);
    auto* pop = button->gameObject()->AddComponent<UIAnimBase>();
    pop->offsetIn = {0, -40};
    pop->easeIn = engine::Ease::OutBack;
    pop->timeIn = 0.4f;
    pop->delayIn = delay;
    // Handed back to the screen's field, through which the entry hides this button and pops it in.
    anim = pop;
    return button;
}

void BuildStars(RectTransform* card, UIComplete& screen) {
    // The middle star stands higher and larger, the classic podium of three.
    struct Slot {
        float x, y, size;
    };
    const Slot slots[] = {{-215, 160, 160}, {0, 178, 200}, {215, 160, 160}};
    for (int i = 0; i < 3; ++i) {
        const Slot& s = slots[i];
        RectTransform* slot =
            Box("StarSlot" + std::to_string(i + 1), card, {s.x, s.y}, {s.size, s.size});
        AddImage(slot, "icon_star_empty", Color(1, 1, 1, 0.35f))->setRaycastTarget(false);
        // The two levels have separate jobs: PrepareData switches the badge by star count, while
        // the pop-in sits on its child, where Awake looks for it. On the badge itself it would not
        // be found.
        RectTransform* badge = Fill("Badge", slot);
        RectTransform* starRt = Fill("Star", badge);
        AddImage(starRt, "icon_star", palette::kGold)->setRaycastTarget(false);
        auto* pop = starRt->gameObject()->AddComponent<UIAnimBase>();
        pop->offsetIn = {0, 80};
        pop->easeIn = engine::Ease::OutBack;
        pop->timeIn = 0.45f;
        // Stars start 0.3 s apart, at 0.15, 0.45 and 0.75 s, and each takes 0.45 s, so they land
        // at 0.6, 0.9 and 1.2 s.
        pop->delayIn = 0.15f + 0.3f * float(i);
        screen.starList.emplace_back(badge->gameObject());
    }
}

// A chip beside the stars: a caption over a time.
engine::Text* TimeChip(RectTransform* card, const std::string& name, const std::string& caption,
                       float x, engine::Ref<engine::GameObject>& chip) {
    RectTransform* rt = Box(name, card, {x, 170}, {220, 132});
    AddImage(rt, "chip_dark");
    AddText(Node("Caption", rt, {0, 1}, {1, 1}, {0, -10}, {0, 46}, {0.5f, 1}), caption,
            kCaptionSize, TextAnchor::MiddleCenter, true, palette::kMuted);
    // ShowTimes hides the whole chip through this reference, while the returned text receives the
    // time.
    chip = rt->gameObject();
    return AddText(Node("Value", rt, {0, 0}, {1, 0}, {0, 14}, {-16, 66}, {0.5f, 0}), "--:--.--",
                   kBodySize, TextAnchor::MiddleCenter, true, palette::kText);
}

void BuildTimes(RectTransform* card, UIComplete& screen) {
    screen.timeText = TimeChip(card, "Time", "TIME", -410, screen.timeChip);
    screen.bestText = TimeChip(card, "Best", "BEST", 410, screen.bestChip);
    // The badge leans over the best chip's top edge.
    RectTransform* badge = Box("NewBest", card, {410, 252}, {262, 54});
    badge->setLocalEulerAngles({0, 0, -5});
    AddImage(badge, "button_orange");
    AddText(Fill("Text", badge, {8, 4}), "NEW BEST!", kCaptionSize, TextAnchor::MiddleCenter, true);
    auto* pop = badge->gameObject()->AddComponent<UIAnimBase>();
    pop->offsetIn = {0, 30};
    pop->easeIn = engine::Ease::OutBack;
    pop->timeIn = 0.45f;
    // Starts at 0.9 s and lands at 1.35 s, just after the third star's 1.2 s.
    pop->delayIn = 0.9f;
    screen.newBestBadge = pop;
    badge->gameObject()->SetActive(false);
}

// The multiply button, left to right: the multiplier, a coin, the amount, and the
// advertisement mark on the top right corner; the amount has the room up to the mark.
constexpr Vector2 kMultiplySize{560, 164};
constexpr float kAdMarkSize = 84.0f;
constexpr float kAdMarkOut = 18.0f;  // how far the mark stands out past the corner
constexpr float kAmountLeft = 232.0f;

void BuildMultiplyButton(RectTransform* card, UIComplete& screen) {
    engine::Button* button =
        AddButton(card, "WatchAds", "", "button_gold", {0, -330}, kMultiplySize);
    auto* rt = static_cast<RectTransform*>(button->transform());
    screen.watchAdsBtn = button;
    screen.x3Reward = button->GetComponent<engine::Image>();
    // Both faces are fetched once here; PrepareData then swaps between them by the player's level.
    screen.x3RewardImage = Picture("button_gold");
    screen.x2RewardImage = Picture("button_green");

    RectTransform* chip =
        Node("Multiplier", rt, {0, 0.5f}, {0, 0.5f}, {24, 4}, {120, 104}, {0, 0.5f});
    AddImage(chip, "chip_dark");
    screen.multiplierText =
        AddText(Fill("Text", chip), "", kHeadingSize, TextAnchor::MiddleCenter, true);
    ShowVerbatim(screen.multiplierText.get(), "x3");
    AddImage(Node("Coin", rt, {0, 0.5f}, {0, 0.5f}, {158, 4}, {66, 66}, {0, 0.5f}), "icon_gold")
        ->setRaycastTarget(false);
    // Room up to the mark less a gap of 10: 560 + 18 − 84 − 10 = 484, which leaves the amount 484
    // − 232 = 252 units wide. The coin before it ends at 158 + 66 = 224.
    float amountRight = kMultiplySize.x + kAdMarkOut - kAdMarkSize - 10.0f;
    screen.x3RewardText = AddText(Node("Amount", rt, {0, 0}, {0, 1}, {kAmountLeft, 4},
                                       {amountRight - kAmountLeft, -10}, {0, 0.5f}),
                                  "0", kHeadingSize, TextAnchor::MiddleCenter, true);

    // The advertisement mark sits on the button's corner.
    RectTransform* mark = Node("AdIcon", rt, {1, 1}, {1, 1}, {kAdMarkOut, kAdMarkOut},
                               {kAdMarkSize, kAdMarkSize}, {1, 1});
    AddImage(mark, "badge_circle", palette::kAccent)->setRaycastTarget(false);
    AddImage(Box("Icon", mark, {0, 0}, {52, 52}), "icon_video")->setRaycastTarget(false);
    screen.adIcon = mark->gameObject();

    auto* pop = button->gameObject()->AddComponent<UIAnimBase>();
    pop->offsetIn = {0, -40};
    pop->easeIn = engine::Ease::OutBack;
    pop->timeIn = 0.4f;
    screen.adsBtnAnim = pop;
    screen.watchAdsLook = button->gameObject()->AddComponent<RewardedButton>();
    button->gameObject()->AddComponent<UIButtonAds>();
}

}  // namespace

UIComplete* MakeCompleteScreen(engine::Transform* canvasRoot) {
    RectTransform* panel = Fill("Complete", canvasRoot);
    // Kept inactive while the parts are built, because Awake connects the buttons and gathers the
    // stars and must find them in place.
    panel->gameObject()->SetActive(false);
    auto* screen = panel->gameObject()->AddComponent<UIComplete>();
    screen->state = UIGameState::Complete;
    screen->animationIn = PopupAnim::FadeIn;
    screen->animationOut = PopupAnim::FadeOut;
    screen->positionStart = screen->positionOut = MoveDirection::ParentPosition;
    screen->timeAnimationIn = 0.3f;
    screen->timeAnimationOut = 0.25f;

    TitledCard titled = AddDimmedCard(panel, {0, -30}, kCardSize, 760, "");
    screen->confetti = MakeResultConfetti(panel);
    Localize(titled.title, "LEVEL {0}", {"1"});
    RectTransform* card = titled.card;
    screen->title = titled.title;
    AddText(Box("Cleared", card, {0, 300}, {700, 80}), "COMPLETE!", kHeadingSize,
            TextAnchor::MiddleCenter, true);

    BuildStars(card, *screen);
    BuildTimes(card, *screen);

    RectTransform* rows = Box("Rewards", card, {0, -72}, {820, 290});
    AddImage(rows, "chip_dark");
    screen->mission = GoldRow(rows, "Mission", "Level reward", 98, kBodySize, palette::kText);
    screen->star = GoldRow(rows, "StarBonus", "Star bonus", 40, kBodySize, palette::kText);
    screen->flip = GoldRow(rows, "FlipBonus", "Flip bonus", -18, kBodySize, palette::kText);
    RectTransform* rule = Node("Rule", rows, {0, 0.5f}, {1, 0.5f}, {0, -58}, {-80, 4});
    AddImage(rule, "", Color(1, 1, 1, 0.18f))->setRaycastTarget(false);
    screen->total = GoldRow(rows, "Total", "TOTAL", -100, kHeadingSize, palette::kGold);

    BuildMultiplyButton(card, *screen);
    screen->homeBtn = RoundButton(card, "Home", "button_blue", "icon_home", {-410, -330}, 0.1f,
                                  screen->homeBtnAnim);
    screen->nextBtn = RoundButton(card, "Next", "button_green", "icon_next", {410, -330}, 0.2f,
                                  screen->nextBtnAnim);
    // The pad: A goes on (the free x2 when it is the only way on), B goes home.
    PadButtons& pad = PadButtons::On(*panel->gameObject());
    pad.primary = {screen->nextBtn, screen->watchAdsBtn};
    pad.secondary = {screen->homeBtn};

    // Switching on once lets Awake run with everything wired; switching off again hands the caller
    // a hidden screen.
    panel->gameObject()->SetActive(true);
    panel->gameObject()->SetActive(false);
    return screen;
}

}  // namespace flipline
