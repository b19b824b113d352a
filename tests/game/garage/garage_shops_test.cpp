// The paint, rim and tyre shops and the upgrades on the real game: per-bike ownership and
// prices, previews put back, purchases on disk at once, the advertisement path, the upgrade
// arithmetic and its maximum.
#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/data/save_codec.h"
#include "game/garage/bike_customize_item.h"
#include "game/garage/bike_infor.h"
#include "game/garage/gara_controller.h"
#include "game/garage/ui_garage.h"
#include "game/garage/ui_item_shop_base.h"
#include "game/garage/ui_select_bike.h"
#include "game/garage/ui_shop_base.h"
#include "game/garage/ui_upgrade_item.h"
#include "game/garage/upgrade_manager.h"
#include "game/ui/screen_contracts.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_popup_reward.h"
#include "game/ui/ui_toast.h"
#include "garage_fixture.h"

using namespace flipline;

namespace {

class GarageShopTest : public garage_test::GarageGameTest {
  protected:
    void Up(int gold, int bike = 1) {
        GameData record = ReturningPlayer();
        record.softCurrency = gold;
        ASSERT_TRUE(StartFrom(record));
        garage = engine::FindObjectOfType<UIGarage>(true);
        ASSERT_TRUE(RunUntil([&] { return garage->lastStateActive == UIGaraSelectState::Home; }));
        Frames(20);
        garage->SetGaraUI(UIGaraSelectState::SelectBike);
        Frames(30);
        bikes = garage->selectBike.get();
        if (bike != 1) {
            dm()->bikeDatas.listBike[size_t(bike - 1)].isOwner = true;
            bikes->setCurrentData(bike);
        }
    }
    UIShopBase* Open(BikeCustomizeUI panel) {
        bikes->ShowCustomize(panel);
        Frames(2);
        return dynamic_cast<UIShopBase*>(bikes->Panel(panel));
    }
    void Back() {
        garage->OnBackClick();
        Frames(2);
    }
    static UIItemShopBase* Thumb(UIShopBase* shop, int index) {
        return shop->_uIItemBaseList[size_t(index - 1)].get();
    }
    BikeCustomizeItem* Showroom() const {
        return GaraController::Instance()->currentBikeItem.get();
    }
    BikeData& Bike(int i) { return dm()->bikeDatas.listBike[size_t(i - 1)]; }

    UIGarage* garage = nullptr;
    UISelectBike* bikes = nullptr;
};

// Bike 1 wears colour 2 (red, its default); colour 3 is blue.
TEST_F(GarageShopTest, APreviewShowsOnTheModelAndLeavingPutsTheFittedPartBack) {
    Up(0);
    UIShopBase* paint = Open(BikeCustomizeUI::ColorShop);
    ASSERT_NE(paint, nullptr);
    ASSERT_EQ(paint->_uIItemBaseList.size(), 8u);
    EXPECT_EQ(paint->_currentItem.get(), Thumb(paint, 2)) << "the fitted paint is chosen";
    EXPECT_EQ(Showroom()->wornPaint(), "#D7263D");
    EXPECT_TRUE(garage->raceBtn->gameObject()->activeSelf());
    paint->OnSelectItem(Thumb(paint, 3));
    EXPECT_EQ(Showroom()->wornPaint(), "#1B98E0");
    EXPECT_TRUE(Thumb(paint, 3)->lockedObject->activeSelf());
    EXPECT_TRUE(garage->buyBtn->gameObject()->activeSelf());
    EXPECT_EQ(garage->buyText->text(), "250") << "bike 1's paint price";
    EXPECT_EQ(Bike(1).currentColorIndex, 2) << "a locked paint is not fitted";
    Back();
    EXPECT_EQ(bikes->lastStateActive, BikeCustomizeUI::Default);
    EXPECT_EQ(Showroom()->wornPaint(), "#D7263D");
    EXPECT_TRUE(garage->raceBtn->gameObject()->activeSelf());
}

TEST_F(GarageShopTest, APartBoughtOnOneBikeIsStillLockedOnAnotherAtThatBikesPrice) {
    Up(1000);
    UIShopBase* wheels = Open(BikeCustomizeUI::WheelShop);
    wheels->OnSelectItem(Thumb(wheels, 3));
    EXPECT_EQ(garage->buyText->text(), "310");
    garage->OnBuy();
    GameData disk = OnDisk();
    EXPECT_EQ(disk.softCurrency, 690) << "paid and saved";
    EXPECT_TRUE(disk.bikeDatas[0].wheel[2].isOwner);
    EXPECT_EQ(disk.bikeDatas[0].currentWheelIndex, 3) << "fitted in the same save";
    EXPECT_EQ(Showroom()->wornTyre(), "knobby_red");
    EXPECT_FALSE(Thumb(wheels, 3)->lockedObject->activeSelf());
    Back();
    Back();
    Frames(20);

    // Bike 2: its own locks, its own fitted tyre, its own price.
    garage->SetGaraUI(UIGaraSelectState::SelectBike);
    Frames(30);
    Bike(2).isOwner = true;
    bikes->setCurrentData(2);
    ASSERT_EQ(dm()->gameData().currentBikeIndex, 2);
    wheels = Open(BikeCustomizeUI::WheelShop);
    EXPECT_EQ(wheels->_currentItem.get(), Thumb(wheels, 1));
    EXPECT_TRUE(Thumb(wheels, 3)->lockedObject->activeSelf());
    wheels->OnSelectItem(Thumb(wheels, 3));
    EXPECT_EQ(garage->buyText->text(), "370");
    garage->OnBuy();
    EXPECT_EQ(dm()->gameData().softCurrency, 320);
    EXPECT_TRUE(Bike(2).wheel[2].isOwner);
}

// Short of gold: the error toast and the reward popup's offer of the part for a video, and
// nothing taken. Declined, nothing changes; offered again and watched, the part is the player's.
TEST_F(GarageShopTest, ShortOfGoldTheToastAndTheOffer) {
    Up(249);
    UIShopBase* paint = Open(BikeCustomizeUI::ColorShop);
    paint->OnSelectItem(Thumb(paint, 5));
    garage->OnBuy();
    EXPECT_EQ(Toast(), "NOT ENOUGH MONEY!");
    UIPopupReward* popup = UIPopupReward::Instance();
    ASSERT_TRUE(popup && popup->isShow());
    EXPECT_TRUE(popup->useAdsReward());
    EXPECT_EQ(popup->title->text(), "FREE PAINT");
    EXPECT_EQ(popup->iconThumb->sprite()->name, "thumb_color_5");
    EXPECT_EQ(popup->mainBtnText->text(), "GET IT");
    EXPECT_EQ(dm()->gameData().softCurrency, 249);
    EXPECT_FALSE(Bike(1).color[4].isOwner);
    popup->OnCancelClick();
    AdsController::Instance()->OnRewardComplete.Invoke(true, RewardType::GiftReward);
    Frames(30);
    EXPECT_FALSE(Bike(1).color[4].isOwner) << "declined: a later video pays nothing";

    garage->OnBuy();
    ASSERT_TRUE(popup->isShow());
    popup->OnMainClick();
    AdsController::Instance()->OnRewardComplete.Invoke(true, RewardType::GiftReward);
    Frames(2);
    EXPECT_TRUE(OnDisk().bikeDatas[0].color[4].isOwner);
    EXPECT_EQ(OnDisk().softCurrency, 249);
}

// A rim that needs two advertisements: 1/2 after the first, owned and fitted after the second,
// each count saved at once.
TEST_F(GarageShopTest, ARewardRimIsEarnedByItsAdvertisements) {
    Up(0);
    UIShopBase* rims = Open(BikeCustomizeUI::RimShop);
    UIItemShopBase* rim = Thumb(rims, 4);
    rim->data->unlockType = UnlockType::Reward;
    rim->priceDefault = 2;
    rims->OnSelectItem(rim);
    EXPECT_TRUE(garage->adsBuyBtn->gameObject()->activeSelf());
    EXPECT_EQ(garage->adBuyText->text(), "0/2");
    EXPECT_EQ(Showroom()->wornRim(), "disc");
    auto reward = [] {
        AdsController::Instance()->OnRewardComplete.Invoke(true, RewardType::ClaimItemCustomize);
    };
    reward();
    EXPECT_EQ(garage->adBuyText->text(), "1/2");
    EXPECT_EQ(OnDisk().bikeDatas[0].rim[3].adsCount, 1);
    reward();
    GameData disk = OnDisk();
    EXPECT_TRUE(disk.bikeDatas[0].rim[3].isOwner);
    EXPECT_EQ(disk.bikeDatas[0].currentRimIndex, 4);
    EXPECT_TRUE(garage->raceBtn->gameObject()->activeSelf());
}

// Three levels a line at a flat price; the fourth press takes nothing.
TEST_F(GarageShopTest, UpgradesStopAtTheirMaximumAndTakeNothingMore) {
    Up(450 * 3 + 100);
    bikes->ShowCustomize(BikeCustomizeUI::Upgrade);
    Frames(2);
    auto* upgrades = dynamic_cast<UpgradeManager*>(bikes->Panel(BikeCustomizeUI::Upgrade));
    ASSERT_NE(upgrades, nullptr);
    BikeInfor* bars = bikes->bikeInfor.get();
    for (int i = 1; i <= 3; ++i) {
        upgrades->OnUpgradeSpeed();
        EXPECT_EQ(OnDisk().bikeDatas[0].upgrade[0].level, i) << "saved with its payment";
        EXPECT_EQ(dm()->gameData().softCurrency, 450 * 3 + 100 - 450 * i);
        // valueBase 18 x (level x 0.025 + 1), on the third bar.
        EXPECT_FLOAT_EQ(bars->currentThirdValue, 18.0f * (i * 0.025f + 1.0f));
    }
    UIUpgradeItem* line = upgrades->speedUpgrade.get();
    EXPECT_TRUE(line->maxIcon->activeSelf());
    EXPECT_FALSE(line->processGroup->activeSelf());
    EXPECT_FALSE(line->m_button->interactable());
    upgrades->OnUpgradeSpeed();  // as the home tutorial would, past the disabled button
    EXPECT_EQ(dm()->gameData().softCurrency, 100);
    EXPECT_EQ(Bike(1).upgrade[0].level, 3);
    // Exactly the price: brake, on the first bar. One gold short: the toast and nothing else.
    dm()->OnSoftCurrencyChanged(350);
    upgrades->OnUpgradeBrake();
    EXPECT_FLOAT_EQ(bars->currentFirtValue, 8.0f * 1.025f);
    EXPECT_EQ(dm()->gameData().softCurrency, 0);
    dm()->OnSoftCurrencyChanged(449);
    upgrades->OnUpgradeAccel();
    EXPECT_EQ(Toast(), "NOT ENOUGH MONEY!");
    EXPECT_EQ(Bike(1).upgrade[1].level, 0);
    EXPECT_EQ(dm()->gameData().softCurrency, 449);
}

// A saved level above the authored maximum lights every mark and indexes past none.
TEST_F(GarageShopTest, ASavedLevelPastTheMaximumDrawsAsFull) {
    Up(5000);
    Bike(1).upgrade[2].level = 9;
    bikes->ShowCustomize(BikeCustomizeUI::Upgrade);
    Frames(2);
    auto* upgrades = dynamic_cast<UpgradeManager*>(bikes->Panel(BikeCustomizeUI::Upgrade));
    UIUpgradeItem* line = upgrades->brakeUprade.get();
    EXPECT_TRUE(line->maxIcon->activeSelf());
    for (auto& mark : line->processSpriteList)
        EXPECT_TRUE(mark->gameObject()->activeSelf());
    upgrades->OnUpgradeBrake();
    EXPECT_EQ(dm()->gameData().softCurrency, 5000);
}

// A reward popup that keeps the garage's offers, to grant them as the real one does after its
// advertisement.
class KeptOffers : public PopupBase, public IRewardPopup {
  public:
    using Action = IRewardPopup::Action;
    void ShowItemSuggest(const ItemDataBase& item, Action onMain, Action) override {
        offeredItem = item.name;
        grant = std::move(onMain);
    }
    void ShowUpgradeSuggest(const std::string& icon, Action onMain, Action) override {
        offeredUpgrade = icon;
        grant = std::move(onMain);
    }
    std::string offeredItem, offeredUpgrade;
    Action grant;
};

// Short of gold, the popup offers the part or the level; granted, it is the bike's at once, on
// disk, and no gold is taken.
TEST_F(GarageShopTest, WhatTheRewardPopupGrantsIsSavedAtOnce) {
    Up(100);
    auto* offers = engine::GameObject::Create("Offers")->AddComponent<KeptOffers>();
    UIManager::Instance()->popupReward = offers;
    UIShopBase* rims = Open(BikeCustomizeUI::RimShop);
    rims->OnSelectItem(Thumb(rims, 5));
    garage->OnBuy();
    EXPECT_EQ(offers->offeredItem, "Rim 5");
    ASSERT_TRUE(offers->grant);
    offers->grant();
    GameData disk = OnDisk();
    EXPECT_TRUE(disk.bikeDatas[0].rim[4].isOwner);
    EXPECT_EQ(disk.bikeDatas[0].currentRimIndex, 5);
    EXPECT_EQ(disk.softCurrency, 100);
    EXPECT_EQ(Showroom()->wornRim(), "y_6");

    Back();
    bikes->ShowCustomize(BikeCustomizeUI::Upgrade);
    Frames(2);
    auto* upgrades = dynamic_cast<UpgradeManager*>(bikes->Panel(BikeCustomizeUI::Upgrade));
    upgrades->OnUpgradeAccel();
    EXPECT_EQ(offers->offeredUpgrade, "icon_accel");
    EXPECT_EQ(Bike(1).upgrade[1].level, 0) << "offered, not given";
    offers->grant();
    EXPECT_EQ(OnDisk().bikeDatas[0].upgrade[1].level, 1);
    EXPECT_EQ(dm()->gameData().softCurrency, 100);
    UIManager::Instance()->popupReward.reset();
}

}  // namespace
