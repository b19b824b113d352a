// The reward popup, the lucky wheel and the login calendar on the real game, from the garage:
// what each shows, what it gives and when, and what it refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "../garage/garage_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "engine/wall_time.h"
#include "game/ads/ads_controller.h"
#include "game/garage/gara_controller.h"
#include "game/ui/spin_wheel.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_daily_reward_item.h"
#include "game/ui/ui_daily_reward_list_view.h"
#include "game/ui/ui_popup_reward.h"
#include "game/ui/ui_popup_spin.h"
#include "game/ui/ui_toast.h"
#include "game/ui/ui_top_bar.h"

using namespace flipline;
using engine::WallTime;

namespace {

// Starts the whole game from a player record and calls the screens' own handlers in place of taps.
// Results are read in three places: on the screen, in the live record through dm(), and in the
// save file through OnDisk(). The last one proves that a prize was saved and not just credited.
class RewardScreensTest : public garage_test::GarageGameTest {
  protected:
    void TearDown() override {
        // The clock override is shared by the whole program. Left in place, it would give later
        // tests this test's date.
        WallTime::ClearOverride();
        GarageGameTest::TearDown();
    }
    static UIManager* Ui() { return UIManager::Instance(); }
    static void Reward(RewardType type) {
        // Raises the event for a finished video without playing one. All listeners hear it, so
        // each screen has to pick out its own reward type.
        AdsController::Instance()->OnRewardComplete.Invoke(true, type);
    }
    // Game seconds of frames.
    void Seconds(float s) { Frames(int(std::ceil(s * 60.0f))); }
};

// ---- the lucky wheel -------------------------------------------------------------------------

class SpinTest : public RewardScreensTest {
  protected:
    // Starts the game with the given free spins and gold, opens the wheel and waits for its entry
    // to finish. Call it first in a test, as it is what sets spin.
    void Open(int freeSpins, int gold = 0) {
        GameData record = ReturningPlayer();
        record.freeSpin = freeSpins;
        record.softCurrency = gold;
        ASSERT_TRUE(StartFrom(record));
        spin = dynamic_cast<UIPopupSpin*>(Ui()->popupSpin.get());
        ASSERT_NE(spin, nullptr);
        Ui()->ShowSpin(nullptr);
        Frames(30);
        ASSERT_TRUE(spin->entered());
    }
    // Runs until the wheel has stopped and its prize is announced.
    bool SpinToTheEnd() {
        // Two waits in one: isStarted() drops when the wheel stops, while awarding() holds on
        // until the prize has been announced. The limit of 600 frames is 10 s, well over the 4 s
        // of a spin.
        return RunUntil([&] { return !spin->isStarted() && !spin->awarding(); }, 600);
    }
    // The wheel always stops on the prize at position 1 (250 gold in the catalogue).
    void AimAtTheSecondPrize() {
        // Turns the random draw off, then checks that the catalogue still has 250 gold at this
        // position, because the sums in the tests are built on it.
        spin->randomReward = false;
        ASSERT_EQ(spin->gachaData.listGacha[1].type, GachaType::GOLD);
        ASSERT_EQ(spin->gachaData.listGacha[1].value, 250);
    }
    UIPopupSpin* spin = nullptr;
};

// Follows the wheel from its one free spin to the paid ones. OnSpin spends a free spin if there is
// one and otherwise asks for a video; the turn then starts from the reward event and not from the
// press.
TEST_F(SpinTest, TheFreeSpinGoesFirstThenOnlyAWatchedVideoTurnsTheWheel) {
    Open(1);
    EXPECT_FALSE(spin->iconVideo->activeSelf()) << "a free spin shows no video mark";
    EXPECT_EQ(spin->turnLabel->text(), "FREE SPIN");
    spin->OnSpin();
    EXPECT_TRUE(spin->isStarted());
    EXPECT_EQ(dm()->gameData().freeSpin, 0);
    EXPECT_EQ(OnDisk().freeSpin, 0) << "spent and saved before the wheel turns";
    // The count is already 0 while the wheel turns, so the button shows at once that the next spin
    // costs a video.
    EXPECT_TRUE(spin->iconVideo->activeSelf());
    ASSERT_TRUE(SpinToTheEnd());

    // No video fills here: the press asks for one and nothing turns.
    spin->OnSpin();
    Frames(5);
    EXPECT_FALSE(spin->isStarted());
    EXPECT_EQ(Toast(), "No video ready. Try again soon!");
    // The video's reward turns it; a reward of another kind does not.
    Reward(RewardType::X3Gold);
    EXPECT_FALSE(spin->isStarted());
    Reward(RewardType::Spin);
    EXPECT_TRUE(spin->isStarted());
    // A spin paid for with a video leaves the free count at 0 and does not take it below.
    EXPECT_EQ(dm()->gameData().freeSpin, 0);
}

TEST_F(SpinTest, TheWheelStopsWithTheDrawnPrizeUnderThePointerAfterFourSeconds) {
    // One free spin for each round, so no video reward is needed.
    Open(3);
    float ticksSeen = 0;
    for (int round = 0; round < 3; ++round) {
        spin->OnSpin();
        ASSERT_TRUE(spin->isStarted());
        int frames = 0;
        // The frame limit ends the loop if the wheel never stops; the time check below then fails
        // instead of the test hanging.
        while (spin->isStarted() && frames < 600) {
            Frames(1);
            ++frames;
            if (std::fabs(spin->Arrow->localEulerAngles().z) > 1.0f) ++ticksSeen;
        }
        // Four seconds are 240 frames, and the tolerance of 0.05 s allows about 3 frames either
        // way.
        EXPECT_NEAR(frames / 60.0f, 4.0f, 0.05f) << "round " << round;
        const auto& sectors = spin->sectorAngles();
        // The prize is checked in both directions: from the drawn index to the angle the wheel
        // must rest at, then from that angle back to the index under the pointer.
        EXPECT_FLOAT_EQ(spin->wheelAngle(),
                        spin_wheel::FinalAngle(sectors, size_t(spin->gachaAward), 5));
        EXPECT_EQ(spin_wheel::PrizeUnderPointer(spin->wheelAngle(), sectors.size()),
                  spin->gachaAward);
        ASSERT_NE(spin->lastPrize(), nullptr);
        EXPECT_EQ(spin->lastPrize(), &spin->gachaData.listGacha[size_t(spin->gachaAward)]);
        // The announcement has to be over before the next round presses again.
        ASSERT_TRUE(SpinToTheEnd());
    }
    EXPECT_GT(ticksSeen, 0) << "the pointer ticks as sectors pass";
}

// The fault this mends: the free spin was saved as spent before the wheel turned, but the gold
// was credited only when the popup closed, so a kill in between lost the prize.
TEST_F(SpinTest, ThePrizeIsInTheSaveFileAsSoonAsTheWheelStops) {
    Open(1, 1000);
    AimAtTheSecondPrize();
    spin->OnSpin();
    // Waits only for the wheel to stop, not for the announcement, so the save is read at the
    // earliest moment the prize may be expected in it: 1000 + 250 = 1250.
    ASSERT_TRUE(RunUntil([&] { return !spin->isStarted(); }, 600));
    EXPECT_TRUE(spin->isShow()) << "not closed yet";
    EXPECT_EQ(OnDisk().softCurrency, 1250);
    EXPECT_EQ(OnDisk().freeSpin, 0);

    // A bike prize: owned, selected and saved at once, shown in the showroom.
    ASSERT_TRUE(SpinToTheEnd());
    // Takes the place of the gold at position 1. The random draw is still off, so the next spin
    // lands on it.
    spin->gachaData.listGacha[1] = {"Item 2",      2, GachaType::NEWCAR, 5, "thumb_bike_5",
                                    "thumb_bike_5"};
    // Sets the wheel up again from the changed list before it turns.
    spin->InitGacha(dm());
    // The only free spin is gone, so a video reward starts this one.
    Reward(RewardType::Spin);
    ASSERT_TRUE(RunUntil([&] { return !spin->isStarted(); }, 600));
    GameData disk = OnDisk();
    // Bikes are numbered from 1 and the list from 0, so bike 5 is entry 4.
    EXPECT_TRUE(disk.bikeDatas[4].isOwner);
    EXPECT_EQ(disk.currentBikeIndex, 5);
    EXPECT_EQ(GaraController::Instance()->shownBike, 5);
}

TEST_F(SpinTest, ThreePrizesCountOnThePopupAndAreGivenOnceAndClosingIsRefusedMidSpin) {
    Open(1);
    AimAtTheSecondPrize();
    spin->OnSpin();
    // Called right after the spin starts, while the wheel is turning.
    spin->OnClose();
    Frames(30);
    EXPECT_TRUE(spin->isShow()) << "closing during a spin does nothing";
    ASSERT_TRUE(SpinToTheEnd());
    // One free spin and two paid with videos, at 250 each, make the 750 expected below.
    for (int i = 0; i < 2; ++i) {
        Reward(RewardType::Spin);
        ASSERT_TRUE(SpinToTheEnd());
    }
    EXPECT_EQ(spin->totalGoldCollect(), 750);
    Frames(30);
    EXPECT_EQ(spin->currencyUI->currentGold(), 750);
    EXPECT_EQ(dm()->gameData().softCurrency, 750);
    // Closing clears the popup's running total. The balance must stay at 750: a second payment
    // here would make it 1500.
    spin->OnClose();
    Frames(30);
    EXPECT_FALSE(spin->isShow());
    EXPECT_EQ(dm()->gameData().softCurrency, 750) << "given as won, not again on closing";
    EXPECT_EQ(OnDisk().softCurrency, 750);
    EXPECT_EQ(spin->totalGoldCollect(), 0);
}

TEST_F(SpinTest, AWheelOfOnePrizeNeverTurns) {
    Open(1);
    spin->gachaData.listGacha.resize(1);
    spin->InitGacha(dm());
    // Calls the handler directly, past the button that is switched off, so the refusal has to come
    // from OnSpin itself and before it spends anything.
    spin->OnSpin();
    Frames(5);
    EXPECT_FALSE(spin->isStarted());
    EXPECT_FALSE(spin->TurnButton->interactable());
    EXPECT_EQ(dm()->gameData().freeSpin, 1) << "the free spin is not spent";
}

// ---- the reward popup ------------------------------------------------------------------------

TEST_F(RewardScreensTest, AGiftShowsItsToastPictureAndNameAndHoldsBackItsDeclineButton) {
    // Shows a gift and then a suggestion on the same popup without closing it in between, so
    // whatever the first one set has to be put right by the second.
    ASSERT_TRUE(StartReturning());
    UIPopupReward* popup = UIPopupReward::Instance();
    ASSERT_NE(popup, nullptr);
    const BikeData& bike = dm()->bikeDatas.listBike[3];
    popup->ShowBikeGift(bike, nullptr, nullptr);
    Frames(2);
    EXPECT_EQ(Toast(), "New bike unlocked!");
    EXPECT_FALSE(popup->useAdsReward());
    // A gift is free, so there is no video mark; the suggestion further down has to be earned with
    // a video and shows it.
    EXPECT_FALSE(popup->adIcon->activeSelf());
    EXPECT_EQ(popup->iconThumb->sprite()->name, bike.itemThumb);
    EXPECT_EQ(popup->bgImage->sprite()->name, "reward_bg_bike");
    EXPECT_EQ(popup->description->text(), "You get a new Bike");
    EXPECT_EQ(popup->mainBtnText->text(), "PLAY NOW");
    EXPECT_FALSE(popup->cancelBtn->gameObject()->activeSelf());
    // Once both are in, the notice stands whole on the screen and clear of the card and of
    // the title above it.
    Seconds(0.5f);
    engine::Rect notice = UIToast::Instance()->bar->worldRect();
    auto* header = static_cast<engine::RectTransform*>(popup->title->transform()->parent());
    EXPECT_FALSE(notice.Overlaps(popup->card->worldRect()));
    EXPECT_FALSE(notice.Overlaps(header->worldRect()));
    engine::Rect screen = static_cast<engine::RectTransform*>(popup->transform())->worldRect();
    EXPECT_GE(notice.yMin(), screen.yMin());
    EXPECT_LE(notice.yMax(), screen.yMax());
    EXPECT_GE(popup->card->worldRect().yMin(), screen.yMin()) << "the card stays on the screen";
    // The decline button is due after 3 s, which is 180 frames. So far 2 + 30 have run; 144 more
    // make 176, just short of it, and the 12 after that make 188, just past it.
    Seconds(2.4f);
    EXPECT_FALSE(popup->cancelBtn->gameObject()->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(popup->cancelBtn->gameObject()->activeSelf()) << "after 3 s";

    // The second offer starts its own 3 s wait, so the button that had just appeared must be gone
    // again.
    popup->ShowCharacterSuggest(dm()->characterDatas.listCharacter[2], nullptr, nullptr);
    Frames(2);
    EXPECT_TRUE(popup->useAdsReward());
    EXPECT_TRUE(popup->adIcon->activeSelf());
    EXPECT_EQ(popup->bgImage->sprite()->name, "reward_bg_rider");
    EXPECT_EQ(popup->description->text(), "You get a new Character!");
    EXPECT_EQ(popup->mainBtnText->text(), "GET IT");
    EXPECT_FALSE(popup->cancelBtn->gameObject()->activeSelf()) << "held back again";
    EXPECT_EQ(popup->card->localScale().x, 1.0f) << "an offer without a notice has the full card";
}

// Each offer ends with one choice. Declining queues the cancel action, while the main action waits
// for the GiftReward event; once either has run, later presses and rewards do nothing.
TEST_F(RewardScreensTest, ASuggestionRunsOnlyOneOfItsActionsOnceOnTheNextFrame) {
    ASSERT_TRUE(StartReturning());
    UIPopupReward* popup = UIPopupReward::Instance();
    int mains = 0, cancels = 0;
    auto offer = [&] {
        // The callbacks count into locals held by reference, and the counts go on across both
        // offers.
        popup->ShowBikeSuggest(
            dm()->bikeDatas.listBike[2], [&] { ++mains; }, [&] { ++cancels; });
        Frames(2);
    };
    offer();
    popup->OnCancelClick();
    EXPECT_EQ(cancels, 0) << "queued for the next frame";
    Frames(1);
    EXPECT_EQ(cancels, 1);
    // The reward comes after the offer was declined, so it must not bring the main action back.
    Reward(RewardType::GiftReward);
    Frames(2);
    EXPECT_EQ(mains, 0) << "declined: a video seen afterwards pays nothing";

    offer();
    // For an offer that needs a video the press alone does not run the action.
    popup->OnMainClick();
    Frames(2);
    EXPECT_EQ(mains, 0) << "no video was watched";
    Reward(RewardType::Spin);
    Frames(2);
    EXPECT_EQ(mains, 0) << "another screen's reward";
    Reward(RewardType::GiftReward);
    Frames(1);
    // A second reward and another press after the action has run: the count must stay at 1.
    Reward(RewardType::GiftReward);
    popup->OnMainClick();
    Frames(2);
    EXPECT_EQ(mains, 1);
    // Still the 1 from the first offer, so accepting the second did not run its cancel action as
    // well.
    EXPECT_EQ(cancels, 1);
}

// ---- the login calendar ----------------------------------------------------------------------

class CalendarTest : public RewardScreensTest {
  protected:
    // A player whose last claim was `daysClaimed` days ago, one a day.
    bool StartOnDay(int daysClaimed, engine::Ticks now) {
        // The clock is set before the game starts, because the calendar decides during start-up
        // whether a day is due.
        WallTime::SetUtcNow(now);
        GameData record = ReturningPlayer();
        record.dayLogin = daysClaimed;
        record.lastLogin = now - engine::kTicksPerDay;
        // Fills all 14 days. With daysClaimed at 6, days 1 to 6 are claimed and 7 to 14 locked,
        // which makes day 7 the one on offer.
        for (int i = 1; i <= 14; ++i)
            record.dailyRewards.push_back(
                {i, i <= daysClaimed ? ClampType::CLAMPED : ClampType::LOCK});
        // A player who has claimed nothing has no last login, so the time of yesterday set above
        // is taken back to 0.
        if (daysClaimed == 0) record.lastLogin = 0;
        if (!StartFrom(record)) return false;
        calendar = dynamic_cast<UIDailyRewardListView*>(Ui()->dailyRewardUI.get());
        // Nothing here opens the calendar: with a day due it comes up by itself after the start,
        // and this waits for its entry to finish.
        return calendar && RunUntil([&] { return calendar->entered(); });
    }
    std::string Label() const { return calendar->btntext->text(); }
    // The gift card comes up, and only once the calendar has gone: never over its fade.
    void ExpectGiftAfterTheCalendarHasGone() {
        UIPopupReward* popup = UIPopupReward::Instance();
        bool overTheCalendar = false;
        // The overlap is looked for each time the condition is tested. A look after the loop alone
        // would miss a calendar that was still fading when the gift appeared.
        EXPECT_TRUE(RunUntil(
            [&] {
                if (popup->isShow() && calendar->gameObject()->activeInHierarchy())
                    overTheCalendar = true;
                return popup->isShow();
            },
            180));
        EXPECT_FALSE(overTheCalendar) << "the gift came up while the calendar was still there";
        EXPECT_FALSE(calendar->gameObject()->activeInHierarchy());
    }
    UIDailyRewardListView* calendar = nullptr;
};

// Walks through two dates: the first claim, a second visit on the same day that must pay nothing,
// and a visit on the next day that pays again.
TEST_F(CalendarTest, TheFirstDayMustBeClaimedAndTheCalendarOffersNothingMoreThatDay) {
    engine::Ticks morning = WallTime::FromCivil(2026, 5, 4, 8, 0);
    ASSERT_TRUE(StartOnDay(0, morning));
    ASSERT_EQ(calendar->uiList.size(), 14u);
    ASSERT_EQ(calendar->currentItem(), calendar->uiList[0].get());
    EXPECT_EQ(calendar->uiList[0]->backGround->sprite(), calendar->uiList[0]->chooseSprite);
    EXPECT_EQ(Label(), "Claim");
    EXPECT_FALSE(calendar->closeBtn->gameObject()->activeSelf()) << "no way out but the claim";
    calendar->OnClaim();
    EXPECT_EQ(dm()->gameData().dayLogin, 1);
    EXPECT_EQ(OnDisk().softCurrency, 200);
    EXPECT_TRUE(calendar->uiList[0]->lockGroup->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !calendar->isShow(); }));

    // The fault this mends: opened again from the top bar the same day, the calendar offered
    // day 2 and paid it.
    auto* bar = engine::FindObjectOfType<UITopBar>(true);
    // Goes through the top bar's own handler, a different way in from the opening at start-up, and
    // it has to keep the same one claim a day.
    bar->OnDailyRewardClick();
    ASSERT_TRUE(RunUntil([&] { return calendar->entered(); }));
    EXPECT_EQ(Label(), "Back");
    // With nothing due there is no current item, so code that reads it has to allow for null.
    EXPECT_EQ(calendar->currentItem(), nullptr);
    EXPECT_TRUE(calendar->closeBtn->gameObject()->activeSelf());
    // Under the label Back the same handler only closes the calendar; the day and the gold below
    // stay as they were.
    calendar->OnClaim();
    ASSERT_TRUE(RunUntil([&] { return !calendar->isShow(); }));
    EXPECT_EQ(dm()->gameData().dayLogin, 1);
    EXPECT_EQ(OnDisk().softCurrency, 200);

    // Past midnight the top bar's calendar offers day 2.
    WallTime::SetUtcNow(WallTime::FromCivil(2026, 5, 5, 0, 1));
    bar->OnDailyRewardClick();
    ASSERT_TRUE(RunUntil([&] { return calendar->entered(); }));
    EXPECT_EQ(Label(), "Claim");
    EXPECT_EQ(calendar->currentItem(), calendar->uiList[1].get());
    calendar->OnClaim();
    EXPECT_EQ(OnDisk().dayLogin, 2);
    // The 200 of day 1 and 300 for day 2.
    EXPECT_EQ(OnDisk().softCurrency, 500);
}

// Six days are claimed, so day 7, entry 6 of the list, is due. The claim has to reach the save
// file and the showroom first; the gift popup follows when the calendar has gone.
TEST_F(CalendarTest, ABikeDayGivesTheBikeAndItsGiftPopupRacesOnPlayNow) {
    ASSERT_TRUE(StartOnDay(6, WallTime::FromCivil(2026, 5, 10, 12, 0)));
    ASSERT_EQ(calendar->currentItem(), calendar->uiList[6].get());
    const DailyRewardItem& day = *calendar->currentItem()->data;
    ASSERT_EQ(day.Type, DailyRewardType::NEWCAR);
    EXPECT_EQ(calendar->currentItem()->valueText->text(), "STUNT") << "the bike's name";
    EXPECT_FALSE(calendar->currentItem()->valueIcon->gameObject()->activeSelf());
    // A day far ahead: locked, plain, not marked.
    UIDailyRewardItem* far = calendar->uiList[12].get();
    EXPECT_EQ(far->data->clampType, ClampType::LOCK);
    EXPECT_EQ(far->backGround->sprite(), far->normalBGSprite);
    EXPECT_FALSE(far->lockGroup->activeSelf());

    calendar->OnClaim();
    GameData disk = OnDisk();
    // For a bike day the amount is the bike's number, counted from 1, so one is taken off to find
    // its entry.
    EXPECT_TRUE(disk.bikeDatas[size_t(day.amount - 1)].isOwner);
    EXPECT_EQ(disk.currentBikeIndex, day.amount);
    EXPECT_EQ(GaraController::Instance()->shownBike, day.amount) << "standing in the showroom";
    ExpectGiftAfterTheCalendarHasGone();
    UIPopupReward* popup = UIPopupReward::Instance();
    ASSERT_TRUE(popup->isShow());
    EXPECT_EQ(popup->itemName->text(), "STUNT");
    EXPECT_EQ(popup->mainBtnText->text(), "PLAY NOW");
    popup->OnMainClick();
    // The main button of a gift needs no video: the press alone has to bring the race up within 60
    // frames.
    EXPECT_TRUE(RunUntil([&] { return gm()->_isOnRace; }, 60));
}

// Same day 7 as above, but the bike is owned before the claim. The day is used up and the gift
// still shown, while the player's selected bike stays as it was.
TEST_F(CalendarTest, ABikeDayForABikeOwnedAlreadyStillShowsTheGiftButChangesNothing) {
    WallTime::SetUtcNow(WallTime::FromCivil(2026, 5, 10, 12, 0));
    GameData record = ReturningPlayer();
    record.dayLogin = 6;
    record.lastLogin = WallTime::FromCivil(2026, 5, 9, 12, 0);
    for (int i = 1; i <= 14; ++i)
        record.dailyRewards.push_back({i, i <= 6 ? ClampType::CLAMPED : ClampType::LOCK});
    ASSERT_TRUE(StartFrom(record));
    // Marked as owned in the running game, after the start and before the claim, so that the claim
    // finds it that way.
    dm()->bikeDatas.listBike[5].isOwner = true;
    calendar = dynamic_cast<UIDailyRewardListView*>(Ui()->dailyRewardUI.get());
    ASSERT_TRUE(RunUntil([&] { return calendar->entered(); }));
    calendar->OnClaim();
    EXPECT_EQ(dm()->gameData().dayLogin, 7) << "the day counts as claimed";
    EXPECT_EQ(dm()->gameData().currentBikeIndex, 1) << "an owned bike is not selected again";
    ExpectGiftAfterTheCalendarHasGone();
}

}  // namespace
