// The game manager on the real main scene: start-up, the single-action gate, the level rewards
// and the suggestion rules. Every test starts the game as a player would and drives the flow
// from the garage.
#include <gtest/gtest.h>

#include <functional>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "engine/wall_time.h"
#include "game/ads/ads_controller.h"
#include "game/core/game_manager.h"
#include "game/core/game_scenes.h"
#include "game/core/splash_loading.h"
#include "game/core/ui_loading.h"
#include "game/data/data_manager.h"
#include "game/data/file_data_helper.h"
#include "game/data/save_codec.h"
#include "game/ui/rate_prompt.h"
#include "game/ui/ui_popup_reward.h"
#include "game/ui/ui_manager.h"
#include "services/ad_network.h"
#include "support/runtime_fixture.h"

using namespace flipline;

namespace {

class GameFlowTest : public testing_support::RuntimeTest {
  protected:
    // The screen size, the internet state and the ad settings go in before StartGame, because
    // start-up already runs with them.
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Screen::SetSize(1920, 1080);
        engine::Application::setInternetReachable(!StartOffline());
        // The flow, not the advertisements, is under test here: none fills, so none pauses
        // the game (tests/game/ads cover them).
        services::AdNetworkSettings noFill;
        // The default settings object already carries its ad formats, so the loop zeroes the fill
        // of each one instead of building a new table.
        for (auto& [format, f] : noFill.formats)
            f.fill = 0.0;
        services::AdNetwork::Get().Configure(noFill);
        ASSERT_TRUE(StartGame({}));
        // Neither singleton need exist in the first frames, hence the null tests. Waiting for
        // completeInit alone would not be enough: the loading screen may still be showing then,
        // and tests would start on top of it.
        ASSERT_TRUE(RunUntil([] {
            GameManager* gm = GameManager::Instance();
            UILoading* loading = UILoading::Instance();
            return gm && gm->completeInit && loading && !loading->isLoading;
        })) << "start-up did not finish";
        gm = GameManager::Instance();
        dm = DataManager::Instance();
        ASSERT_NE(dm, nullptr);
    }

    // SetUp asks this rather than the constructor, because a virtual call made while the base
    // class is being constructed would not reach the override in OfflineStartTest.
    virtual bool StartOffline() const { return false; }

    // Runs frames until `done` holds; false after `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 1200) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default of 1200 frames is 20 seconds at 60 frames a second.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        // The frame run last may be the one that made the condition true, so it is tested once
        // more.
        return done();
    }

    // Compares against the scene of the current level at the moment of the call, so a test that
    // moves currentLevelIndex also moves what counts as an open race.
    bool RaceOpen() const {
        return engine::SceneManager::GetActiveScene().name() == dm->currentLevel()->sceneName;
    }

    // Catalogue indices start at 1 and the vector at 0: Bike(4) is element 3. An index of 0 would
    // turn into a huge size_t and read out of range.
    BikeData& Bike(int index) { return dm->bikeDatas.listBike[size_t(index - 1)]; }
    CharacterData& Rider(int index) { return dm->characterDatas.listCharacter[size_t(index - 1)]; }
    bool RewardPopupUp() const {
        UIPopupReward* popup = UIPopupReward::Instance();
        return popup && popup->isShow();
    }

    // Both are borrowed from the running game and filled at the end of SetUp. A fatal failure in
    // SetUp skips the test body, so no test sees them null.
    GameManager* gm = nullptr;
    DataManager* dm = nullptr;
};

TEST_F(GameFlowTest, ANewPlayerMeetsTheLanguagePromptWithTheGateOpen) {
    EXPECT_FALSE(dm->gameData().chooseLang);
    ASSERT_NE(UIManager::Instance()->pupSelectLanguage.get(), nullptr);
    EXPECT_TRUE(UIManager::Instance()->pupSelectLanguage->isShow());
    // The gate reads 1 when an action may start and 0 while one is under way.
    EXPECT_EQ(GameManager::_singleAction(), 1);
    EXPECT_FALSE(gm->_isOnRace);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), gm->garaScene);
}

TEST_F(GameFlowTest, ASecondRaceTapWhileTheRaceLoadsDoesNothing) {
    engine::LogCapture log;
    // Start-up and race code have no reason to leave -2 here, so reading 1 at the end shows that
    // starting the race set the counter.
    GameManager::_reviveFreeCount = -2;
    gm->OnRace();
    EXPECT_EQ(GameManager::_singleAction(), 0);
    EXPECT_TRUE(gm->_isOnRace);
    // A few frames pass so that the second tap lands in the middle of the load, not in the same
    // frame as the first.
    Frames(5);
    gm->OnRace();
    gm->ShowGarage();  // the gate is shut: no garage load either
    // Both conditions are needed: the scene being active does not by itself tell that the gate has
    // reopened.
    ASSERT_TRUE(RunUntil([&] { return RaceOpen() && GameManager::_singleAction() == 1; }));
    // Half a second more gives a wrongly accepted second load or garage load time to reach the log
    // before the counts are read.
    Frames(30);
    EXPECT_EQ(log.Count("OnSceneLoaded: Level1"), 1);
    EXPECT_EQ(log.Count("OnSceneLoaded: Garage"), 0);
    EXPECT_TRUE(gm->_isOnRace);
    EXPECT_EQ(GameManager::_reviveFreeCount, 1) << "each race starts with one free revive";
}

TEST_F(GameFlowTest, HomeFromARaceReturnsToTheGarageOnceTheGateIsOpen) {
    gm->OnRace();
    ASSERT_TRUE(RunUntil([&] { return RaceOpen() && GameManager::_singleAction() == 1; }));
    gm->ShowGarage();
    EXPECT_FALSE(gm->_isOnRace);
    // Leaving shuts the gate within the call itself, before any frame runs. The last check of this
    // test depends on that: had the second ShowGarage been accepted, the gate would read 0
    // straight away.
    EXPECT_EQ(GameManager::_singleAction(), 0);
    ASSERT_TRUE(RunUntil([&] {
        return engine::SceneManager::GetActiveScene().name() == gm->garaScene &&
               GameManager::_singleAction() == 1;
    }));
    EXPECT_EQ(UIManager::Instance()->lastStateActive, UIGameState::Garage);
    gm->ShowGarage();  // not racing any more: nothing to leave
    EXPECT_EQ(GameManager::_singleAction(), 1);
}

TEST_F(GameFlowTest, TheFirstWinOfLevelFourAsksForARatingOnce) {
    UIManager* ui = UIManager::Instance();
    GameData& g = dm->gameData();
    // With the current level equal to the player's level, this win is the first of level 4 and
    // moves the player on to 5.
    g.currentLevelIndex = 4;
    g.playerLevel = 4;
    ASSERT_TRUE(g.canShowRate);
    gm->useSuggestion = true;
    gm->OnCompleteLevel(2, 1);
    Frames(2);
    EXPECT_TRUE(ui->popupRate->isShow());
    EXPECT_FALSE(g.canShowRate);
    EXPECT_FALSE(gm->useSuggestion);
    EXPECT_EQ(g.playerLevel, 5) << "the win still raises the player's level";
    // Element 3 is level 4. The reference is read again after the second win, so it counts on the
    // level list not being resized in between.
    LevelData& four = dm->levelDatas.listLevel[3];
    EXPECT_EQ(four.star, 2);

    // Taken after the win and before the prompt closes, so a second payment on the way to the
    // result screen would show as a difference.
    int paid = g.softCurrency;
    auto* rate = dynamic_cast<UIPopupRate*>(ui->popupRate.get());
    ASSERT_NE(rate, nullptr);
    rate->OnClickIgnore();
    Frames(30);
    EXPECT_EQ(ui->lastStateActive, UIGameState::Complete) << "the result comes after the prompt";
    EXPECT_EQ(g.softCurrency, paid) << "the win was paid once, at the win";
    // A win moves the current level on to the next one, so it is set back to make the second
    // result count for level 4 again.
    g.currentLevelIndex = 4;
    gm->OnCompleteLevel(1, 0);
    Frames(2);
    EXPECT_FALSE(ui->popupRate->isShow()) << "asked once in a player's life";
    EXPECT_EQ(four.star, 2) << "a worse result keeps the best stars";
}

TEST_F(GameFlowTest, AWinsLevelUpIsOnDiskAtOnce) {
    // A kill right after a win must not put the player back on the level to be paid again,
    // on either way to the result screen (level 4's rating prompt first, or straight there).
    UIManager::Instance()->pupSelectLanguage->Hide();
    Frames(30);
    GameData& g = dm->gameData();
    // Level 3 goes straight to the result and level 4 passes through the rating prompt. The order
    // matters to the canShowRate check, since level 4 is the one that clears the flag for good.
    for (int level : {3, 4}) {
        g.currentLevelIndex = level;
        g.playerLevel = level;
        int goldBefore = g.softCurrency;
        gm->OnCompleteLevel(2, 0);
        // No frame runs between the win and this read, so the save has to be written inside
        // OnCompleteLevel; one put off to a later frame would fail here.
        GameData onDisk = DecodeGameData(
            *engine::files::ReadAll(FileDataHelper::PathOf(DataManagerBase::SAVEFILE())));
        EXPECT_GT(onDisk.softCurrency, goldBefore) << "the win's gold, level " << level;
        EXPECT_EQ(onDisk.softCurrency, g.softCurrency) << "level " << level;
        EXPECT_EQ(onDisk.currentLevelIndex, level + 1) << "level " << level;
        EXPECT_EQ(onDisk.playerLevel, level + 1) << "level " << level;
        // Saved levels are stored from 0: the stars of level 3 are in element 2.
        EXPECT_EQ(onDisk.levelSaveData[size_t(level - 1)].star, 2) << "level " << level;
        EXPECT_EQ(onDisk.canShowRate, level != 4) << "level " << level;
        // Lets the screens opened by this win settle before the next level is set up.
        Frames(30);
    }
}

TEST_F(GameFlowTest, NoCalendarOnTheDayOfTheLastClaim) {
    UIManager* ui = UIManager::Instance();
    ui->pupSelectLanguage->Hide();
    Frames(30);
    GameData& g = dm->gameData();
    // One claimed day with the last login set to the present moment stands for a player who has
    // already claimed today.
    g.dayLogin = 1;
    g.lastLogin = engine::WallTime::UtcNow();
    g.playerLevel = 1;
    gm->useSuggestion = true;
    gm->CheckDailyLogin();
    Frames(30);
    EXPECT_FALSE(ui->dailyRewardUI->isShow());
    // With no calendar shown the flag survives, leaving the suggestion check free to run. The
    // second half shows the opposite: an open calendar clears it.
    EXPECT_TRUE(gm->useSuggestion);
    EXPECT_TRUE(GameManager::gameLoaded);

    g.dayLogin = 0;  // never claimed: the calendar comes at every start until the first claim
    gm->CheckDailyLogin();
    Frames(30);
    EXPECT_TRUE(ui->dailyRewardUI->isShow());
    EXPECT_FALSE(gm->useSuggestion);
    EXPECT_EQ(g.freeSpin, 1);
}

TEST_F(GameFlowTest, WithNoAppOpenAdTheWaitShowsTheSplashForSixSecondsAndNothingElse) {
    SplashLoading* splash = SplashLoading::instance();
    ASSERT_NE(splash, nullptr);
    // The splash must be down before the wait begins, or finding it loading below would prove
    // nothing about WaitAdsOpen.
    ASSERT_FALSE(splash->isLoading);
    AdsController::Instance()->loadOpenAd = true;
    gm->WaitAdsOpen();
    Frames(30);
    EXPECT_TRUE(splash->isLoading);
    EXPECT_EQ(splash->message->text(), "Loading... please wait!");
    // Together with the 30 frames above this makes 330 frames, or 5.5 seconds, just short of the
    // six. The 120 frames further down bring it to 7.5 seconds, past the six and the fade.
    Frames(60 * 5);
    EXPECT_TRUE(splash->isLoading);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "no advertisement, no pause";
    Frames(60 * 2);
    EXPECT_FALSE(splash->isLoading);
    EXPECT_TRUE(AdsController::Instance()->loadOpenAd) << "nothing became ready, nothing shown";
}

// Differs from its base in the internet state at start-up alone, so the game comes up fully but
// offline.
class OfflineStartTest : public GameFlowTest {
  protected:
    bool StartOffline() const override { return true; }
};

TEST_F(OfflineStartTest, AdvertisingWaitsForTheFirstFrameWithInternet) {
    EXPECT_FALSE(gm->isAcceptUMP);
    // Ten more frames offline show that the flag is waiting for the connection and is not merely
    // late.
    Frames(10);
    EXPECT_FALSE(gm->isAcceptUMP);
    engine::Application::setInternetReachable(true);
    Frames(2);
    EXPECT_TRUE(gm->isAcceptUMP) << "consent is asked again once the internet is back";
}

// One row of the reward table: the level passed to CheckReward and what a single call must leave
// behind. The name becomes the suffix of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct RewardCase {
    const char* name;
    int level;
    bool bikeGiven;
    bool riderGiven;
    bool popup;
};

// Each row is a test of its own with a freshly started game, so an item given in one row is not
// owned in the next.
class LevelRewardTest : public GameFlowTest, public testing::WithParamInterface<RewardCase> {};

// The catalogue gives bike 4 at level 5 and rider 4 at level 8.
TEST_P(LevelRewardTest, GivesAtMostOneItemAndShowsTheGiftOnlyAtItsOwnLevel) {
    const RewardCase& c = GetParam();
    gm->useSuggestion = true;
    gm->CheckReward(c.level);
    Frames(2);
    EXPECT_EQ(Bike(4).isOwner, c.bikeGiven);
    EXPECT_EQ(Rider(4).isOwner, c.riderGiven);
    EXPECT_EQ(RewardPopupUp(), c.popup);
    EXPECT_EQ(gm->useSuggestion, !c.popup) << "a gift popup stops the suggestion check";
    // The selected item is checked just where one was given; the table says nothing about the
    // selection in the other rows.
    if (c.bikeGiven) {
        EXPECT_EQ(dm->gameData().currentBikeIndex, 4);
    }
    if (c.riderGiven) {
        EXPECT_EQ(dm->gameData().currentCharacterIndex, 4);
    }
}

// At level 5 bike 4 is due at its own level, so the popup shows. At 6 that level has passed and
// the bike comes silently. At 8 both items are due, but one call gives one item and the bike goes
// first, again silently because its level is 5; the rider stays unowned.
INSTANTIATE_TEST_SUITE_P(Cases, LevelRewardTest,
                         testing::Values(RewardCase{"below", 4, false, false, false},
                                         RewardCase{"bikeLevel", 5, true, false, true},
                                         RewardCase{"bikePassed", 6, true, false, false},
                                         RewardCase{"bikeFirstAtRiderLevel", 8, true, false,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFlowTest, TheRiderComesOnlyOnceNoBikeIsDue) {
    gm->CheckReward(8);  // bike 4, silently
    ASSERT_TRUE(Bike(4).isOwner);
    // The bike is owned by now, so this call reaches the rider. Level 8 is the rider's own level,
    // which is why the popup appears this time.
    gm->CheckReward(8);
    Frames(2);
    EXPECT_TRUE(Rider(4).isOwner);
    EXPECT_TRUE(RewardPopupUp());
    EXPECT_EQ(dm->gameData().currentCharacterIndex, 4);
}

TEST_F(GameFlowTest, NoSuggestionAtTheFirstPlayerLevelOrWhenSwitchedOff) {
    UIManager* ui = UIManager::Instance();
    ui->pupSelectLanguage->Hide();
    Frames(30);
    // A suggestion may come as a gift popup or as the spin, so either one counts as an offer.
    auto anyOffer = [&] { return RewardPopupUp() || ui->popupSpin->isShow(); };

    dm->gameData().playerLevel = 1;
    gm->useSuggestion = true;
    // A delay of 0.25 seconds is 15 frames, so 40 frames reach well past the point where an offer
    // would have appeared.
    gm->StartCoroutine(gm->CheckToShowTutorial(0.25f));
    Frames(40);
    EXPECT_FALSE(anyOffer());

    dm->gameData().playerLevel = 3;
    // The reverse of the case above: the level now allows an offer and the switch alone holds it
    // back.
    gm->useSuggestion = false;
    gm->StartCoroutine(gm->CheckToShowTutorial(0.25f));
    Frames(40);
    EXPECT_FALSE(anyOffer());

    gm->useSuggestion = true;
    gm->StartCoroutine(gm->CheckToShowTutorial(0.25f));
    // Ten frames are about 0.17 seconds, still inside the delay; the 30 that follow carry it past.
    Frames(10);
    EXPECT_FALSE(anyOffer()) << "the check waits its delay first";
    Frames(30);
    EXPECT_TRUE(anyOffer());
}

TEST_F(GameFlowTest, ASuggestionNeverOffersLevelOrCalendarItems) {
    // Only the level and calendar items are left unowned: every draw falls back to the spin.
    auto reserved = [](const ItemDataBase& item) {
        return item.unlockType == UnlockType::Level || item.unlockType == UnlockType::DailyLogin;
    };
    // Owned items cannot be offered, so marking everything else as owned leaves a draw nothing but
    // reserved items to hit.
    for (BikeData& b : dm->bikeDatas.listBike)
        b.isOwner = !reserved(b);
    for (CharacterData& r : dm->characterDatas.listCharacter)
        r.isOwner = !reserved(r);
    UIManager* ui = UIManager::Instance();
    ui->pupSelectLanguage->Hide();
    dm->gameData().playerLevel = 3;
    // The draw can differ from round to round, so one pass would say little; six make a wrongly
    // offered item more likely to surface.
    for (int round = 0; round < 6; ++round) {
        // Set again in each round, so that a round does not depend on what the previous offer did
        // to the switch.
        gm->useSuggestion = true;
        gm->StartCoroutine(gm->CheckToShowTutorial(0.0f));
        Frames(20);
        EXPECT_FALSE(RewardPopupUp()) << "round " << round;
        EXPECT_TRUE(ui->popupSpin->isShow()) << "round " << round;
        // The spin is closed and given time to settle, so that finding it open in the next round
        // means it was offered anew.
        ui->popupSpin->Hide();
        Frames(30);
    }
}

}  // namespace
