// Starting the game on records the garage must survive, and the flow's gifts in the garage.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/ui/ui_popup_reward.h"
#include "garage_fixture.h"

using namespace flipline;

namespace {

using GarageStartTest = garage_test::GarageGameTest;

struct SelectionCase {
    const char* name;
    int32_t bike, rider;
    int32_t wantBike, wantRider;
};

class BadSelectionTest : public garage_test::GarageGameTest,
                         public testing::WithParamInterface<SelectionCase> {};

// Today a selection naming no item throws in the start routine and leaves a blank screen.
TEST_P(BadSelectionTest, ASelectionNamingNoItemFallsBackToTheFirstOwned) {
    const SelectionCase& c = GetParam();
    GameData record = ReturningPlayer();
    record.currentBikeIndex = c.bike;
    record.currentCharacterIndex = c.rider;
    // Bike 1 sold in this record: the first owned bike is bike 3.
    BikeModelSaveData first, third;
    first.index = 1;
    third.index = 3;
    third.isOwner = true;
    record.bikeDatas = {first, third};
    engine::LogCapture log;
    ASSERT_TRUE(StartFrom(record)) << "the garage came up";
    EXPECT_EQ(dm()->gameData().currentBikeIndex, c.wantBike);
    EXPECT_EQ(dm()->gameData().currentCharacterIndex, c.wantRider);
    EXPECT_EQ(dm()->currentBike().index, c.wantBike);
    EXPECT_EQ(log.Count("names no"), (c.bike != c.wantBike) + (c.rider != c.wantRider));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSelectionTest,
                         testing::Values(SelectionCase{"bikeTooHigh", 99, 1, 3, 1},
                                         SelectionCase{"riderNegative", 3, -3, 3, 1},
                                         SelectionCase{"both", -3, 99, 3, 1},
                                         SelectionCase{"bikeZero", 0, 6, 3, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

int UnlockSoundsPlaying() {
    int n = 0;
    for (auto* s : engine::FindObjectsOfType<engine::AudioSource>())
        n += s->gameObject()->name() == "TempAudio - unlock";
    return n;
}

// A suggested bike taken from the flow's offer: one unlock sound, not one from the flow and
// another from the showroom's effect.
TEST_F(GarageStartTest, ATakenSuggestionPlaysTheUnlockSoundOnce) {
    GameData record = ReturningPlayer();
    record.playerLevel = 3;
    ASSERT_TRUE(StartFrom(record));
    UIPopupReward* popup = UIPopupReward::Instance();
    ASSERT_NE(popup, nullptr);
    UIManager* ui = UIManager::Instance();
    for (int round = 0; round < 20 && !popup->isShow(); ++round) {
        if (ui->popupSpin->isShow()) ui->popupSpin->Hide();
        Frames(40);
        gm()->useSuggestion = true;
        gm()->StartCoroutine(gm()->CheckToShowTutorial(0.0f));
        Frames(3);
    }
    ASSERT_TRUE(popup->isShow()) << "no suggestion was drawn";
    Frames(30);
    ASSERT_EQ(UnlockSoundsPlaying(), 0);
    // The offer is paid by a video: its reward event takes it.
    popup->okBtn->onClick.Invoke();
    AdsController::Instance()->OnRewardComplete.Invoke(true, RewardType::GiftReward);
    Frames(2);
    EXPECT_EQ(UnlockSoundsPlaying(), 1);
}

}  // namespace
