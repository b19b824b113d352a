// The garage screens on the real game: the header as the garage comes up, browsing and its
// ends, the unlock button of every unlock type, the unlocks themselves read back from the
// save file, the rewarded paths and the race button.
#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/data/save_codec.h"
#include "game/garage/gara_controller.h"
#include "game/garage/ui_character_item.h"
#include "game/garage/ui_gara_home.h"
#include "game/garage/ui_garage.h"
#include "game/garage/ui_select_bike.h"
#include "game/garage/ui_select_character.h"
#include "game/ui/ui_toast.h"
#include "game/ui/ui_top_bar.h"
#include "garage_fixture.h"

using namespace flipline;

namespace {

// Adds the garage screen and shortcuts for moving about in it. The garage pointer is null until Up
// has run, so a test that uses it or the Open helpers calls Up first.
class GarageScreenTest : public garage_test::GarageGameTest {
  protected:
    // Returns void because the ASSERT macros need it. The default record is built anew on each
    // call, so its last login is the time of that call and today's calendar day counts as claimed.
    void Up(GameData record = ReturningPlayer()) {
        ASSERT_TRUE(StartFrom(record));
        garage = engine::FindObjectOfType<UIGarage>(true);
        ASSERT_NE(garage, nullptr);
        // The first browse notifications arrive when the garage's fade-in ends.
        ASSERT_TRUE(RunUntil([&] { return garage->lastStateActive == UIGaraSelectState::Home; }));
        Frames(20);
    }
    // The frames after the switch are half a second of game time, which lets the new panel come up
    // before a test browses in it.
    void OpenBikes() {
        garage->SetGaraUI(UIGaraSelectState::SelectBike);
        Frames(30);
    }
    void OpenRiders() {
        garage->SetGaraUI(UIGaraSelectState::SelectCharacter);
        Frames(30);
    }
    // Looks at the button object's own flag, not at its parents, so a button under a hidden panel
    // can still count as shown. A missing button counts as not shown.
    static bool Shown(const engine::Ref<engine::Button>& b) {
        return b && b->gameObject()->activeSelf();
    }
    // A missing label reads as "", so it fails a comparison instead of crashing the test.
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text() : ""; }
    // Raises the event directly, since the fixture's network never fills an advertisement. It
    // carries only a type and no bike or rider, so each listener has to pick out its own type and
    // knows the item from what is being browsed.
    void Reward(RewardType type) { AdsController::Instance()->OnRewardComplete.Invoke(true, type); }

    UIGarage* garage = nullptr;
};

TEST_F(GarageScreenTest, TheHeaderShowsTheRecordAsSoonAsTheGarageIsUp) {
    // Both level fields get the same value, so the 7 in the labels does not tell which field each
    // label reads. 12500 is large enough to need the thousands separator.
    GameData record = ReturningPlayer();
    record.softCurrency = 12500;
    record.hardCurrency = 42;
    record.playerLevel = 7;
    record.currentLevelIndex = 7;
    // Starts the game without Up and its extra frames, so the labels must already be right when
    // the garage state is reached.
    ASSERT_TRUE(StartFrom(record));
    UITopBar* bar = engine::FindObjectOfType<UITopBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->softText->text(), "12,500") << "grouped, as the result screens write it";
    EXPECT_EQ(bar->hardText->text(), "42");
    EXPECT_EQ(bar->levelText->text(), "7");
    auto* g = engine::FindObjectOfType<UIGarage>(true);
    EXPECT_EQ(Text(g->raceLevelText), "LEVEL 7");
}

TEST_F(GarageScreenTest, HomeCountsTheRidersAndTheFirstBrowsingLeavesTheRaceButton) {
    GameData record = ReturningPlayer();
    // The saved list holds rider 2 alone, yet the count reads 2 of 6: the riders missing from the
    // save are filled in on loading, and one of them is owned from the start.
    CharacterSaveData second;
    second.index = 2;
    second.isOwner = true;
    record.characterDatas = {second};
    Up(record);
    EXPECT_EQ(Text(garage->homeUI->characterCollection), "OPEN 2/6");
    EXPECT_EQ(Text(garage->homeUI->freeCointText), "+3000");
    EXPECT_TRUE(Shown(garage->raceBtn));
    EXPECT_FALSE(Shown(garage->buyBtn));
    EXPECT_FALSE(Shown(garage->backBtn)) << "no way back from home";
    EXPECT_EQ(garage->countStart, 2);
    // The free gold pays only on its own reward.
    Reward(RewardType::ClaimBikeGara);
    // The record sets no gold, so the balance starts at 0 and the other reward must leave it
    // there.
    EXPECT_EQ(dm()->gameData().softCurrency, 0);
    Reward(RewardType::FreeGoldGara);
    EXPECT_EQ(dm()->gameData().softCurrency, 3000);
    EXPECT_EQ(OnDisk().softCurrency, 3000);
}

TEST_F(GarageScreenTest, PagingIsClampedAndAnOwnedBikeIsSelectedWhenBrowsed) {
    Up();
    OpenBikes();
    UISelectBike* bikes = garage->selectBike.get();
    EXPECT_TRUE(Shown(garage->backBtn));
    // Bikes are numbered from 1 and the number is clamped to 1..8: -3 becomes 1 and 99 becomes 8.
    // The arrow that would lead past an end is hidden.
    bikes->setCurrentData(-3);
    EXPECT_EQ(bikes->currentData(), 1);
    EXPECT_FALSE(bikes->preBtn->gameObject()->activeSelf());
    EXPECT_TRUE(bikes->nextBtn->gameObject()->activeSelf());
    // Called directly, past the hidden button, so the clamp itself has to hold.
    bikes->OnPrevious();
    EXPECT_EQ(bikes->currentData(), 1);
    bikes->setCurrentData(99);
    EXPECT_EQ(bikes->currentData(), 8);
    EXPECT_FALSE(bikes->nextBtn->gameObject()->activeSelf());
    bikes->OnNext();
    EXPECT_EQ(bikes->currentData(), 8);
    // The browsed bike and the selected one are two separate numbers. Browsing moves the selection
    // only onto an owned bike, so the record still says 1 while bike 8 is being looked at.
    EXPECT_EQ(dm()->gameData().currentBikeIndex, 1) << "a locked bike is not selected";
    EXPECT_TRUE(garage->lockIcon->activeSelf());
    EXPECT_FALSE(bikes->bikeCustomList->activeSelf()) << "no parts for a bike not owned";
    EXPECT_EQ(GaraController::Instance()->shownBike, 8) << "but it stands in the showroom";
    // Back returns to the selected bike, and home.
    garage->OnBackClick();
    // The number comes back from 8 to 1 because the selection never left bike 1.
    EXPECT_EQ(bikes->currentData(), 1);
    EXPECT_EQ(garage->lastStateActive, UIGaraSelectState::Home);
    Frames(5);
    EXPECT_EQ(GaraController::Instance()->shownBike, 1);
}

// One row for each browsed bike: its number counted from 1, the unlock button that must be up, and
// that button's label.
struct ButtonCase {
    int bike;
    const char* shown;  // "buy", "ads", "level"
    const char* text;
};

// Each row runs as a test of its own with a freshly started game, so nothing bought or browsed
// carries over.
class UnlockButtonTest : public GarageScreenTest, public testing::WithParamInterface<ButtonCase> {};

// Bikes 2..6 of the catalogue: gold 2500, 3 advertisements, level 5, 60 diamonds, day 7.
TEST_P(UnlockButtonTest, TheBrowsedBikeShowsItsKindOfUnlock) {
    const ButtonCase& c = GetParam();
    Up();
    OpenBikes();
    garage->selectBike->setCurrentData(c.bike);
    // Takes the first unlock button that is up, and "race" when there is none, so a mismatch is
    // reported by a readable name.
    std::string shown = Shown(garage->buyBtn)        ? "buy"
                        : Shown(garage->adsBuyBtn)   ? "ads"
                        : Shown(garage->levelBuyBtn) ? "level"
                                                     : "race";
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(Shown(garage->raceBtn));
    // Anything but buy or ads falls through to the level label. That includes "race", which the
    // check on the button has already reported as a failure.
    const engine::Ref<engine::Text>& text = shown == "buy"   ? garage->buyText
                                            : shown == "ads" ? garage->adBuyText
                                                             : garage->levelBuyText;
    EXPECT_EQ(Text(text), c.text);
}

// Two buttons serve two kinds of unlock each: buy stands for gold and for diamonds, level for a
// race level and for a calendar day. Only the label tells them apart.
INSTANTIATE_TEST_SUITE_P(Bikes, UnlockButtonTest,
                         testing::Values(ButtonCase{2, "buy", "2,500"}, ButtonCase{3, "ads", "0/3"},
                                         ButtonCase{4, "level", "LEVEL UNLOCK: 5"},
                                         ButtonCase{5, "buy", "60"},
                                         ButtonCase{6, "level", "UNLOCK AT DAY 7"}));

// Exactly the price buys the bike: owned, selected and paid for in the same save, read back
// from the file at once; one gold less buys nothing.
TEST_F(GarageScreenTest, AGoldBikeIsBoughtAndSavedWithItsPayment) {
    GameData record = ReturningPlayer();
    // One short of the price of 2500, so the first purchase must fail and leave both the balance
    // and the ownership alone.
    record.softCurrency = 2499;
    Up(record);
    OpenBikes();
    garage->selectBike->setCurrentData(2);
    garage->OnBuy();
    EXPECT_EQ(Toast(), "NOT ENOUGH MONEY!");
    // The list counts from 0 and the bikes from 1, so bike 2 is entry 1.
    EXPECT_FALSE(dm()->bikeDatas.listBike[1].isOwner);
    EXPECT_EQ(dm()->gameData().softCurrency, 2499);
    // The argument is a change, not a new balance: 2499 + 1 = 2500, exactly the price.
    dm()->OnSoftCurrencyChanged(1);
    garage->OnBuy();
    // Read with no frame run after the purchase, so the save has to be finished when OnBuy
    // returns. A single read covers the payment, the ownership and the selection.
    GameData disk = OnDisk();
    EXPECT_EQ(disk.softCurrency, 0);
    EXPECT_TRUE(disk.bikeDatas[1].isOwner);
    EXPECT_EQ(disk.currentBikeIndex, 2);
    EXPECT_TRUE(Shown(garage->raceBtn));
    EXPECT_FALSE(garage->lockIcon->activeSelf());
    EXPECT_TRUE(garage->selectBike->bikeCustomList->activeSelf());
    EXPECT_TRUE(dm()->bikeDatas.listBike[1].isOwner);
}

TEST_F(GarageScreenTest, DiamondsLevelsAndCalendarDays) {
    // Each requirement is just missed: 59 diamonds for a price of 60, and level index 5 for the
    // bike that unlocks at level 5.
    GameData record = ReturningPlayer();
    record.hardCurrency = 59;
    record.currentLevelIndex = 5;
    record.playerLevel = 5;
    Up(record);
    OpenBikes();
    UISelectBike* bikes = garage->selectBike.get();
    bikes->setCurrentData(5);  // 60 diamonds
    garage->OnBuy();
    // The notices differ by currency: a lack of diamonds gives this text, a lack of gold the one
    // with MONEY.
    EXPECT_EQ(Toast(), "NOT ENOUGH GOLD!");
    bikes->setCurrentData(4);  // level 5
    garage->OnBuy();
    EXPECT_EQ(Toast(), "REACH LEVEL 5 TO UNLOCK");
    EXPECT_FALSE(dm()->bikeDatas.listBike[3].isOwner);
    bikes->setCurrentData(6);  // day 7
    // The button of a calendar bike only tells the player which day to claim it on; pressing it
    // never hands the bike over.
    garage->OnBuy();
    EXPECT_EQ(Toast(), "CLAIM THIS BIKE AT DAY 7!");
    EXPECT_FALSE(dm()->bikeDatas.listBike[5].isOwner);

    // Only the level index moves and playerLevel stays at 5, so the index is what decides. Index 5
    // was refused and 6 is accepted: level 5 has to be passed, not just reached.
    dm()->gameData().currentLevelIndex = 6;
    bikes->setCurrentData(4);
    garage->OnBuy();
    EXPECT_TRUE(OnDisk().bikeDatas[3].isOwner) << "past level 5 it is free, and saved";
    // Brings 59 up to 60, so paying the exact price leaves 0.
    dm()->OnHardCurrencyChanged(1, false);
    bikes->setCurrentData(5);
    garage->OnBuy();
    GameData disk = OnDisk();
    EXPECT_TRUE(disk.bikeDatas[4].isOwner);
    EXPECT_EQ(disk.hardCurrency, 0);
}

// Rider 3 needs 2 advertisements: 1/2 after the first, owned and saved after the second; each
// count is on disk at once, and other rewards count nothing.
TEST_F(GarageScreenTest, AdvertisementsCountTowardsARewardRider) {
    Up();
    OpenRiders();
    UISelectCharacter* riders = garage->selectCharacter.get();
    // OnBuy and the rewards act on the browsed item, so rider 3 has to be browsed before any
    // reward is raised. It is entry 2 in the lists.
    riders->setCurrentData(3);
    EXPECT_TRUE(Shown(garage->adsBuyBtn));
    EXPECT_EQ(Text(garage->adBuyText), "0/2");
    Reward(RewardType::ClaimBikeGara);
    Reward(RewardType::FreeGoldGara);
    EXPECT_EQ(dm()->characterDatas.listCharacter[2].adsCount, 0);
    Reward(RewardType::ClamCharacterGara);
    EXPECT_EQ(Text(garage->adBuyText), "1/2");
    EXPECT_EQ(OnDisk().characterDatas[2].adsCount, 1);
    EXPECT_FALSE(dm()->characterDatas.listCharacter[2].isOwner);
    Reward(RewardType::ClamCharacterGara);
    // The second advertisement completes the count of 2. The rider is then owned and selected in
    // the same save, without a press of the button.
    GameData disk = OnDisk();
    EXPECT_TRUE(disk.characterDatas[2].isOwner);
    EXPECT_EQ(disk.currentCharacterIndex, 3);
    EXPECT_TRUE(Shown(garage->raceBtn));
    EXPECT_EQ(riders->_uIItemBaseList.size(), 6u);
    // The thumbnail in the list loses its lock as well, not just the main button.
    EXPECT_FALSE(riders->_uIItemBaseList[2]->lockedObject->activeSelf());
    // The same reward once more, with the rider still browsed but now owned: the count stays at 2
    // instead of going to 3.
    Reward(RewardType::ClamCharacterGara);
    EXPECT_EQ(dm()->characterDatas.listCharacter[2].adsCount, 2) << "an owned rider counts no more";
}

}  // namespace
