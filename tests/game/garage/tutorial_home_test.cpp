// The home tutorial on the real game: when it starts by itself, its four steps doing the
// garage's own work, the upgrade bought through the upgrade screen, the press area out of reach
// between steps, and the garage kept free of offers while it is due.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/garage/tutorial_home.h"
#include "game/garage/ui_gara_home.h"
#include "game/garage/ui_garage.h"
#include "game/garage/ui_select_bike.h"
#include "game/garage/ui_upgrade_item.h"
#include "game/garage/upgrade_manager.h"
#include "game/ui/ui_reach.h"
#include "garage_fixture.h"

using namespace flipline;

namespace {

// Boots the garage from a saved record, then drives the tutorial by clicking its press area and
// checking what the garage did. Start must come first in a test: it fills in the tutorial and
// garage pointers, which are null until then. Press calls the click handler directly and so
// bypasses touch routing, which is why the tests ask TouchWouldReach separately whether a finger
// would get there.
class TutorialHomeTest : public garage_test::GarageGameTest {
  protected:
    bool Start(int playerLevel, int gold, int speedLevel = 0, bool done = false) {
        GameData record = ReturningPlayer();
        record.playerLevel = playerLevel;
        record.currentLevelIndex = playerLevel;
        record.softCurrency = gold;
        if (!StartFrom(record)) return false;
        // The level and the done mark go onto the live data after the record is loaded. A
        // speedLevel of 0 leaves the record's own level alone.
        if (speedLevel) dm()->bikeDatas.listBike[0].upgrade[0].level = speedLevel;
        if (done) dm()->SetTutorialDone(TutorialID::Upgrade);
        tutorial = engine::FindObjectOfType<TutorialHome>(true);
        garage = engine::FindObjectOfType<UIGarage>(true);
        return tutorial && garage;
    }
    // Waits for the press area to be up on the next highlight.
    bool PressReady() {
        // Callers assert on the result, since a wait that runs out returns false and does not fail
        // the test itself.
        return RunUntil([&] { return tutorial->pressBtn->gameObject()->activeInHierarchy(); }, 300);
    }
    void Press() { tutorial->pressBtn->onClick.Invoke(); }
    engine::Vector2 PressPoint() const {
        auto* rt = static_cast<engine::RectTransform*>(tutorial->pressBtn->transform());
        return rt->worldRect().center();
    }
    // The hint covers nothing of what the step points at.
    void ExpectHintClearOf(const engine::Component* pointedAt) const {
        auto* hint = static_cast<engine::RectTransform*>(tutorial->hintPlate->transform());
        auto* target = static_cast<const engine::RectTransform*>(pointedAt->transform());
        // ASSERT in a void helper leaves only the helper; the calling test goes on after the
        // failure is recorded.
        ASSERT_TRUE(hint->gameObject()->activeInHierarchy());
        EXPECT_FALSE(hint->worldRect().Overlaps(target->worldRect()))
            << "step " << tutorial->stepCount << ": the hint covers " << pointedAt->name();
    }
    TutorialHome* tutorial = nullptr;
    UIGarage* garage = nullptr;
};

// The four inputs go straight to Start; starts is the answer expected from both running() and
// WantsTheGarage().
struct StartCase {
    const char* name;
    int playerLevel, gold, speedLevel;
    bool done, starts;
};

class TutorialStartTest : public TutorialHomeTest, public testing::WithParamInterface<StartCase> {};

TEST_P(TutorialStartTest, ItStartsAfterAWinOnceTheTopSpeedLevelIsAffordable) {
    const StartCase& c = GetParam();
    ASSERT_TRUE(Start(c.playerLevel, c.gold, c.speedLevel, c.done));
    // The rows that must not start get the same 180 frames as the one that must, so a late start
    // would be caught too.
    Frames(180);
    EXPECT_EQ(tutorial->running(), c.starts);
    EXPECT_EQ(tutorial->WantsTheGarage(), c.starts);
}

// Each refusing row breaks one condition and meets the others: 5000 gold at level 1 still lacks a
// win, and 449 gold is one short of the 450 that starts it.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialStartTest,
                         testing::Values(StartCase{"noWinYet", 1, 5000, 0, false, false},
                                         StartCase{"shortOfGold", 2, 449, 0, false, false},
                                         StartCase{"justEnough", 2, 450, 0, false, true},
                                         StartCase{"speedAtItsMaximum", 4, 5000, 3, false, false},
                                         StartCase{"doneBefore", 3, 5000, 0, true, false}),
                         [](const testing::TestParamInfo<StartCase>& info) {
                             return info.param.name;
                         });

TEST_F(TutorialHomeTest, FourStepsEndInARaceWithTheUpgradeBoughtAndAQuickSecondPressSkipsNone) {
    ASSERT_TRUE(Start(2, 1350));
    ASSERT_TRUE(PressReady());
    // stepCount runs down: 4 at the first highlight, 3 once the first press has been worked
    // through.
    EXPECT_EQ(tutorial->stepCount, 4);
    ExpectHintClearOf(garage->homeUI->bikeBtn.get());
    EXPECT_TRUE(tutorial->fakeObject) << "the bike button's copy stands over the shade";
    EXPECT_TRUE(TouchWouldReach(tutorial->pressBtn->gameObject(), PressPoint()));

    // Taken before the press, because afterwards the press area is hidden and the test needs the
    // spot where it stood.
    engine::Vector2 point = PressPoint();
    Press();
    EXPECT_EQ(garage->lastStateActive, UIGaraSelectState::SelectBike);
    // Pressed again at once, where the press area was: the shade takes it.
    EXPECT_FALSE(tutorial->pressBtn->gameObject()->activeInHierarchy());
    EXPECT_FALSE(TouchWouldReach(garage->homeUI->bikeBtn->gameObject(), point));
    Frames(20);
    // One step gone, not two, and the bike screen still on its default panel: the quick second
    // press had no effect.
    EXPECT_EQ(tutorial->stepCount, 3);
    EXPECT_EQ(garage->selectBike->lastStateActive, BikeCustomizeUI::Default);

    ASSERT_TRUE(PressReady());
    ExpectHintClearOf(tutorial->engineBtn.get());
    Press();
    EXPECT_EQ(garage->selectBike->lastStateActive, BikeCustomizeUI::Upgrade);
    ASSERT_TRUE(PressReady());
    // The buy button is read with its line: the upgrade's name and marks stay in sight.
    auto* upgrades =
        dynamic_cast<UpgradeManager*>(garage->selectBike->Panel(BikeCustomizeUI::Upgrade));
    // The cast gives null if the panel is of another type, so this check must precede the use of
    // speedUpgrade.
    ASSERT_TRUE(upgrades);
    ExpectHintClearOf(upgrades->speedUpgrade.get());
    Press();
    // No frame runs between the press and this read, so the click itself must have saved. 1350
    // gold less the price of 450 leaves 900.
    GameData disk = OnDisk();
    EXPECT_EQ(disk.bikeDatas[0].upgrade[0].level, 1) << "bought and saved";
    EXPECT_EQ(disk.softCurrency, 900) << "paid like any upgrade";
    EXPECT_TRUE(dm()->GetTutorialStatus(TutorialID::Upgrade));
    ASSERT_TRUE(PressReady());
    ExpectHintClearOf(garage->raceBtn.get());
    Press();
    EXPECT_TRUE(gm()->_isOnRace);
    EXPECT_FALSE(tutorial->running());
    EXPECT_FALSE(tutorial->layer->activeSelf());
}

TEST_F(TutorialHomeTest, WhileItIsDueNoSuggestionOrWheelComesOverTheGarage) {
    // Level 3 with 1350 gold meets the start conditions of the table above, so the tutorial is due
    // from the beginning.
    ASSERT_TRUE(Start(3, 1350));
    UIManager* ui = UIManager::Instance();
    // One request is not sure to draw an offer, so several are made before concluding that none
    // appears.
    for (int round = 0; round < 6; ++round) {
        gm()->useSuggestion = true;
        gm()->StartCoroutine(gm()->CheckToShowTutorial(0.0f));
        Frames(3);
        EXPECT_FALSE(ui->popupSpin->isShow()) << round;
        EXPECT_FALSE(ui->popupReward->isShow()) << round;
    }
    // Shows that the tutorial really was due during the rounds; without this the quiet garage
    // would prove nothing.
    EXPECT_TRUE(RunUntil([&] { return tutorial->running(); }));
}

TEST_F(TutorialHomeTest, APressWithNoTutorialRunningHidesIt) {
    // Level 1 and no gold keep the tutorial from starting, so the layer is shown by hand and
    // OnClick meets it with no step to carry out.
    ASSERT_TRUE(Start(1, 0));
    tutorial->layer->SetActive(true);
    tutorial->OnClick();
    EXPECT_FALSE(tutorial->layer->activeSelf());
    EXPECT_FALSE(gm()->_isOnRace);
}

}  // namespace
