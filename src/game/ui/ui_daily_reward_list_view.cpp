/*
 * Runs the login calendar popup from opening to claim and close. Init works out the day states for
 * the current time, keeps or rebuilds the tiles and stores today's tile in currentItem_, which
 * decides both the button's word and what OnClaim does. A claim marks the tile, shows a bike or
 * rider gift and closes after closeDelay, with closing_ blocking further taps meanwhile. A bike's
 * gift card waits in giftOnClose_ until the hide is over. Init must come first, since it sets the
 * data manager that a claim needs.
 */
#include "game/ui/ui_daily_reward_list_view.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "engine/wall_time.h"
#include "game/analytics/firebase_logger.h"
#include "game/audio/sound_fx.h"
#include "game/core/game_manager.h"
#include "game/data/daily_rules.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_gifts.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_burst.h"
#include "game/ui/ui_daily_reward_item.h"
#include "game/ui/ui_popup_reward.h"

namespace flipline {

namespace {

// Searches by the index field, not by position in the list. The result is null when no bike has
// that index, so callers check it.
BikeData* BikeOf(DataManager& dm, int32_t index) {
    for (BikeData& b : dm.bikeDatas.listBike)
        if (b.index == index) return &b;
    return nullptr;
}

CharacterData* RiderOf(DataManager& dm, int32_t index) {
    for (CharacterData& c : dm.characterDatas.listCharacter)
        if (c.index == index) return &c;
    return nullptr;
}

}  // namespace

void UIDailyRewardListView::Awake() {
    PopupBase::Awake();
    if (claimButton) claimButton->onClick.SetListener([this] { OnClaim(); });
    if (closeBtn) closeBtn->onClick.SetListener([this] { OnCloseClick(); });
}

void UIDailyRewardListView::Init(DataManager* dm) {
    dataManager_ = dm;
    // CloseSoon leaves this set, so without the reset a reopened calendar would ignore both of its
    // buttons.
    closing_ = false;
    if (!dm) return;
    GameData& g = dm->gameData();
    // On the very first day the calendar is left only by claiming.
    if (closeBtn) closeBtn->gameObject()->SetActive(g.dayLogin != 0);
    // Worked out again at every opening: a day claimed already today is never offered again,
    // and past midnight the next day is offered without waiting for the flow's next check.
    dm->canClaimDailyReward = DailyRules::ClaimableNow(*dm, engine::WallTime::UtcNow());
    auto& days = dm->dailyRewardData.rewards;
    // If this is still -1 after DayStates, the range check below leaves currentItem_ empty and the
    // button reads "Back".
    int today = -1;
    auto states = DailyRules::DayStates(days, g.dayLogin, dm->canClaimDailyReward, &today);
    for (size_t i = 0; i < states.size(); ++i)
        days[i].clampType = states[i];
    // Tiles point at the records of one vector, so they are kept while the list is that same
    // vector and made anew for another. The new states were written into the records above, so
    // kept tiles only need FillAll.
    if (uiList.empty() || list_ != &days) Build(days);
    currentItem_ =
        today >= 0 && size_t(today) < uiList.size() ? uiList[size_t(today)].get() : nullptr;
    FillAll();
}

void UIDailyRewardListView::Build(std::vector<DailyRewardItem>& days) {
    for (auto& item : uiList)
        if (item) engine::Object::Destroy(item->gameObject());
    uiList.clear();
    list_ = &days;
    if (!itemTemplate || !contentParent) return;
    for (DailyRewardItem& day : days) {
        UIDailyRewardItem* item = itemTemplate(contentParent.get());
        if (!item) continue;
        item->Init(&day);
        uiList.emplace_back(item);
    }
}

void UIDailyRewardListView::FillAll() {
    for (auto& item : uiList)
        if (item) item->Fill(dataManager_.get());
    UIDailyRewardItem* today = currentItem_.get();
    // The same test as in OnClaim, so the word on the button agrees with what a tap does.
    bool claimable = today && today->data && today->data->clampType == ClampType::CANCLAMP;
    Localize(btntext.get(), claimable ? "Claim" : "Back");
}

void UIDailyRewardListView::OnClaim() {
    DataManager* dm = dataManager_.get();
    if (!dm || closing_) return;
    UIDailyRewardItem* item = currentItem_.get();
    bool claimed = false;
    if (item && item->data && item->data->clampType == ClampType::CANCLAMP) {
        GameData& g = dm->gameData();
        if (g.dayLogin == 0) FirebaseLogger::TutLevel0("claim");
        const DailyRewardItem& day = *item->data;
        // Read before ClaimDay so that it tells the ownership from before the claim; Grant hands
        // its opposite to ShowGiftInGarage.
        bool wasOwned = false;
        if (day.Type == DailyRewardType::NEWCAR)
            if (BikeData* b = BikeOf(*dm, day.amount)) wasOwned = b->isOwner;
        if (day.Type == DailyRewardType::NEWCHARACTER)
            if (CharacterData* c = RiderOf(*dm, day.amount)) wasOwned = c->isOwner;
        // Works because `day` refers to an element inside the rewards vector: the third record
        // gives position 2.
        size_t position = size_t(&day - dm->dailyRewardData.rewards.data());
        claimed = DailyRules::ClaimDay(*dm, position, engine::WallTime::UtcNow());
        if (claimed) {
            item->ClamReward();
            if (UIBurst* burst = claimBurst.get()) {
                burst->transform()->setPosition(item->transform()->position());
                burst->Play();
            }
            Grant(day, wasOwned);
        }
        // Emptied even when the claim did not go through, so FillAll turns the word to "Back" and
        // a later OnClaim finds nothing to claim.
        currentItem_ = nullptr;
        FillAll();
    }
    if (claimed)
        CloseSoon();
    else
        Hide();
}

// Handles the bike and rider days; a day of another type passes through with no effect here.
void UIDailyRewardListView::Grant(const DailyRewardItem& day, bool wasOwned) {
    DataManager* dm = dataManager_.get();
    SoundFX* fx = SoundFX::Instance();
    if (day.Type == DailyRewardType::NEWCAR) {
        BikeData* bike = BikeOf(*dm, day.amount);
        if (!bike) return;
        if (fx) fx->ClaimGift();
        ShowGiftInGarage(*bike, !wasOwned);
        // The gift card comes up once the calendar has gone, not over its fade.
        engine::Ref<DataManager> data(dm);
        // Keeps the bike's index instead of its address and looks it up again when run, as the
        // data manager may be gone by then.
        giftOnClose_ = [data, index = bike->index] {
            UIPopupReward* popup = UIPopupReward::Instance();
            BikeData* shown = data ? BikeOf(*data, index) : nullptr;
            if (!popup || !shown) return;
            popup->ShowBikeGift(
                *shown,
                [data] {
                    if (data && data->gameData().dayLogin == 1)
                        FirebaseLogger::TutLevel0("play_now");
                    if (GameManager* gm = GameManager::Instance()) gm->OnRace();
                },
                [data] {
                    if (data && data->gameData().dayLogin == 1) FirebaseLogger::TutLevel0("exit");
                });
        };
    } else if (day.Type == DailyRewardType::NEWCHARACTER) {
        CharacterData* rider = RiderOf(*dm, day.amount);
        if (!rider) return;
        if (fx) fx->ClaimGift();
        ShowGiftInGarage(*rider, !wasOwned);
    }
}

// The claimed day is seen marked for a moment before the calendar goes.
void UIDailyRewardListView::CloseSoon() {
    closing_ = true;
    engine::Ref<UIDailyRewardListView> self(this);
    engine::DOVirtual::DelayedCall(closeDelay, [self] {
        if (!self) return;
        // Taken out of the member first, so the gift runs at most once. If the popup was already
        // hidden some other way, the gift runs straight away instead of being lost.
        Action gift = std::exchange(self->giftOnClose_, nullptr);
        if (self->isShow())
            self->Hide(std::move(gift));
        else if (gift)
            gift();
    }).SetLink(gameObject());
}

void UIDailyRewardListView::OnCloseClick() {
    if (!closing_) Hide();
}

}  // namespace flipline
