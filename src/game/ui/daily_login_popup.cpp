/*
 * Shows the login calendar and claims today's reward. Init asks DailyRules for the state of the
 * days, writes the states into the data manager's reward list and builds the boxes once; Fill then
 * paints the boxes from that list. OnClaim passes today's position to DailyRules, plays a sound,
 * repaints and closes. Fill is reached from Awake, Init and OnClaim, and does nothing until Init
 * has supplied a data manager.
 */
#include "game/ui/daily_login_popup.h"

#include "engine/ui/ui.h"
#include "engine/wall_time.h"
#include "game/audio/sound_fx.h"
#include "game/data/daily_rules.h"
#include "game/data/data_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using namespace ui_kit;

void UIDailyRewardListView::Awake() {
    MessagePopup::Awake();
    // Must precede Fill, which replaces this "Claim" with "Back" when today has nothing to
    // collect.
    SetTexts("DAILY REWARDS", "", "Claim");
    OnPrimary([this] { OnClaim(); });
    // Shown for the first time, it wakes only after Init has filled it.
    Fill();
}

void UIDailyRewardListView::Init(DataManager* dm) {
    dataManager_ = dm;
    if (!dm) return;
    if (closeBtn) {
        closeBtn->onClick.SetListener([this] { Hide(); });
        // With no day claimed yet there is no close button, which leaves the claim button as the
        // way out.
        closeBtn->gameObject()->SetActive(dm->gameData().dayLogin != 0);
    }
    // Also sets today_, which Fill and OnClaim use as an index into the same list. The list must
    // hold at least as many rewards as there are states.
    auto states = DailyRules::DayStates(dm->dailyRewardData.rewards, dm->gameData().dayLogin,
                                        dm->canClaimDailyReward, &today_);
    for (size_t i = 0; i < states.size(); ++i)
        dm->dailyRewardData.rewards[i].clampType = states[i];
    // Later calls reuse the boxes, so the number of days is fixed by the first successful build.
    if (entries_.empty()) Build();
    Fill();
}

void UIDailyRewardListView::Build() {
    if (!contentParent || !dataManager_) return;
    size_t n = dataManager_->dailyRewardData.rewards.size();
    for (size_t i = 0; i < n; ++i) {
        // Seven days to a row. Day 9 has i = 8, so column 1 and row 1, and lands at x = -260, y =
        // -90. Columns run from -390 to 390; a step of 130 leaves 12 between boxes 118 wide.
        float col = float(i % 7), row = float(i / 7);
        engine::RectTransform* box = Box("Day" + std::to_string(i + 1), contentParent,
                                         {-390 + col * 130, 60 - row * 150}, {118, 136});
        Entry e;
        e.background = AddImage(box, "panel_light");
        e.day = AddText(Node("Day", box, {0, 1}, {1, 1}, {0, -4}, {0, 40}, {0.5f, 1}), "", 26,
                        engine::TextAnchor::MiddleCenter, true);
        e.value = AddText(Node("Value", box, {0, 0}, {1, 0}, {0, 8}, {0, 70}, {0.5f, 0}), "", 26,
                          engine::TextAnchor::MiddleCenter, true, palette::kGold);
        entries_.push_back(e);
    }
}

void UIDailyRewardListView::Fill() {
    if (!dataManager_) return;
    const auto& days = dataManager_->dailyRewardData.rewards;
    for (size_t i = 0; i < entries_.size() && i < days.size(); ++i) {
        const DailyRewardItem& d = days[i];
        Entry& e = entries_[i];
        Localize(e.day, "Day {0}", {std::to_string(i + 1)});
        switch (d.Type) {
            case DailyRewardType::SOFT:
                Localize(e.value, "{0} gold", {std::to_string(d.amount)});
                break;
            case DailyRewardType::HARD:
                Localize(e.value, "{0} gems", {std::to_string(d.amount)});
                break;
            case DailyRewardType::NEWCAR:
                Localize(e.value, "BIKE");
                break;
            case DailyRewardType::NEWCHARACTER:
                Localize(e.value, "RIDER");
                break;
        }
        // Accent marks a day that can be claimed, grey one already claimed, and white the rest.
        engine::Color tint = d.clampType == ClampType::CANCLAMP ? palette::kAccent
                             : d.clampType == ClampType::CLAMPED
                                 ? engine::Color(0.5f, 0.55f, 0.6f, 1)
                                 : engine::Color::white();
        e.background->setColor(tint);
    }
    // The sign test comes first, because -1 cast to size_t would be a huge index.
    bool claimable = today_ >= 0 && days[size_t(today_)].clampType == ClampType::CANCLAMP;
    Localize(primaryLabel, claimable ? "Claim" : "Back");
}

void UIDailyRewardListView::OnClaim() {
    DataManager* dm = dataManager_.get();
    if (!dm) return;
    // A refused claim, or no day today, skips straight to Hide without a sound; that is how the
    // button works as "Back".
    if (today_ >= 0 && DailyRules::ClaimDay(*dm, size_t(today_), engine::WallTime::UtcNow())) {
        DailyRewardType type = dm->dailyRewardData.rewards[size_t(today_)].Type;
        if (SoundFX* fx = SoundFX::Instance()) {
            if (type == DailyRewardType::NEWCAR || type == DailyRewardType::NEWCHARACTER)
                fx->ClaimGift();
            else
                fx->CoinSnd();
        }
        Fill();
    }
    Hide();
}

UIDailyRewardListView* MakeDailyLoginPopup(engine::Transform* canvasRoot) {
    auto* popup = MakeMessagePopup<UIDailyRewardListView>(canvasRoot, "DailyLogin");
    // Relies on the message popup's card being a direct child named "Card".
    engine::RectTransform* card =
        static_cast<engine::RectTransform*>(popup->transform()->Find("Card"));
    card->setSizeDelta({1100, 760});
    popup->body->gameObject()->SetActive(false);
    popup->contentParent = Fill("Days", card);
    // On a card of 1100 x 760 the button's edges reach 548 and 378, just inside the corner at 550
    // and 380.
    popup->closeBtn = AddButton(card, "Close", "X", "button_red", {500, 330}, {96, 96});
    return popup;
}

}  // namespace flipline
