// The lose and pause screens over a real race: a crash leads to the lose screen, the free
// revive once per race and then the advertisement one, the way home, and the pause screen's
// Continue that resumes only a paused race, and its ghost switch.
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/settings.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/core/game_manager.h"
#include "game/data/data_manager.h"
#include "game/race/race_ghost.h"
#include "game/race/race_screen_builder.h"
#include "game/race/ui_control.h"
#include "game/ui/panel_builders.h"
#include "game/ui/setting_toggle.h"
#include "game/ui/ui_anim_base.h"
#include "game/ui/ui_lose.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pause.h"
#include "race_fixture.h"

namespace {

using flipline::GameManager;
using flipline::GhostTrack;
using flipline::UIGameState;

// The game's canvas with the in-race, lose and pause screens and a garage panel, the game
// manager as the race's flow (its start-up held back), a player record and the ad controller.
class RaceScreensTest : public race_testing::RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        flipline::SetRaceFlow(nullptr);  // the game manager's own flow
        engine::Screen::SetSize(1920, 1080);
        ui = flipline::MakeUICanvas();
        data = engine::GameObject::Create("DataManager")->AddComponent<flipline::DataManager>();
        data->GetTutorialSaveList();
        data->gameData().playerLevel = 3;
        data->gameData().currentLevelIndex = 2;
        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->setEnabled(false);
        gm->dataManager = data;
        gm->uiManager = ui.manager;
        gm->_isOnRace = true;
        ads = engine::GameObject::Create("AdsController")->AddComponent<flipline::AdsController>();

        auto* garage = engine::GameObject::CreateWith<engine::RectTransform>("Garage", ui.root);
        auto* garagePanel = garage->AddComponent<flipline::PopupBase>();
        garagePanel->state = UIGameState::Garage;
        screen = flipline::MakeRaceScreen(ui.root);
        lose = flipline::MakeLoseScreen(ui.root);
        pause = flipline::MakePauseScreen(ui.root);
        for (flipline::PopupBase* p :
             {garagePanel, static_cast<flipline::PopupBase*>(screen),
              static_cast<flipline::PopupBase*>(lose), static_cast<flipline::PopupBase*>(pause)})
            ui.manager->gameUI.emplace_back(p);
        ui.manager->StartCoroutine(ui.manager->InitGame(data, gm));
        Frames(2);
        ui.manager->SetUIActive(UIGameState::Ingame);
        withScreen = true;
    }

    flipline::LevelController* Racing() {
        flipline::LevelController* race = StartRace();
        EXPECT_TRUE(UntilRacing(race));
        return race;
    }
    // What a deadly piece does to the rider.
    void Crash(flipline::LevelController* race) {
        race->OnDead(Bike(race)->Position(), "Spikes");
        Seconds(0.6f);
    }
    static bool Shown(const engine::Component* c) {
        return c && c->gameObject()->activeInHierarchy();
    }
    bool AdReviveShown() const { return Shown(lose->reviveBtn.get()); }
    bool FreeReviveShown() const { return Shown(lose->reviveFreeBtn.get()); }
    UIGameState State() const { return ui.manager->lastStateActive; }

    flipline::UICanvas ui;
    flipline::DataManager* data = nullptr;
    GameManager* gm = nullptr;
    flipline::AdsController* ads = nullptr;
    flipline::UIControl* screen = nullptr;
    flipline::UILose* lose = nullptr;
    flipline::UIPause* pause = nullptr;
};

TEST_F(RaceScreensTest, ACrashOffersTheFreeReviveOnceAndThenTheAdvertisementOne) {
    flipline::LevelController* race = Racing();
    Crash(race);
    ASSERT_EQ(State(), UIGameState::Lose);
    EXPECT_TRUE(lose->isShow());
    EXPECT_TRUE(FreeReviveShown());
    EXPECT_FALSE(AdReviveShown());
    EXPECT_TRUE(Shown(lose->homeBtn.get()));

    lose->reviveFreeBtn->Press();
    EXPECT_EQ(State(), UIGameState::Ingame);
    EXPECT_EQ(GameManager::_reviveFreeCount, 0);
    ASSERT_TRUE(UntilRacing(race)) << "back on the bike";

    Crash(race);
    ASSERT_EQ(State(), UIGameState::Lose);
    EXPECT_FALSE(FreeReviveShown());
    EXPECT_TRUE(AdReviveShown());

    // Rewarded advertisements on and none loaded: the crash stands.
    lose->reviveBtn->Press();
    EXPECT_EQ(ads->currentRewardType, flipline::RewardType::ReviveCrash);
    EXPECT_EQ(ads->currentPlacement, "Lose");
    Seconds(0.5f);
    EXPECT_EQ(State(), UIGameState::Lose);
    EXPECT_TRUE(race->isEndGame);

    // Another screen's payout does not revive.
    ads->OnRewardComplete.Invoke(true, flipline::RewardType::X3Gold);
    EXPECT_TRUE(race->isEndGame);

    // With them switched off the controller pays at once.
    data->gameConfig().UseAdmobReward = false;
    lose->reviveBtn->Press();
    EXPECT_EQ(State(), UIGameState::Ingame);
    EXPECT_TRUE(UntilRacing(race));
    EXPECT_EQ(GameManager::_reviveFreeCount, -1);
}

TEST_F(RaceScreensTest, TheFirstLevelsLoseScreenHasNoWayHome) {
    struct Case {
        int level;
        bool home;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{9, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        ui.manager->ShowLose(true, c.level);
        Seconds(1.2f);
        EXPECT_EQ(Shown(lose->homeBtn.get()), c.home);
        if (c.home) {
            EXPECT_EQ(lose->nextBtnAnim->transform()->localScale().x, 1.0f) << "popped in";
        }
    }
}

TEST_F(RaceScreensTest, HomeFromTheLoseScreenLoadsTheGarageWithOrWithoutTheInterstitial) {
    for (int playerLevel : {3, 4}) {
        SCOPED_TRACE(testing::Message() << "player level " << playerLevel);
        data->gameData().playerLevel = playerLevel;
        gm->_isOnRace = true;
        GameManager::_singleAction() = 1;
        ui.manager->ShowLose(true, 5);
        Seconds(0.6f);
        lose->homeBtn->Press();
        EXPECT_FALSE(gm->_isOnRace) << "the garage load started";
        EXPECT_EQ(GameManager::_singleAction(), 0);
        Seconds(0.5f);
    }
}

TEST_F(RaceScreensTest, ContinueResumesOnlyAPausedRace) {
    flipline::LevelController* race = Racing();
    screen->pauseBtn->Press();
    Seconds(0.5f);
    ASSERT_EQ(State(), UIGameState::Setting);
    EXPECT_TRUE(race->pausedByPlayer());
    EXPECT_EQ(pause->title->text(), "PAUSE");
    EXPECT_EQ(pause->okText->text(), "Continue");
    EXPECT_TRUE(Shown(pause->homeBtn.get()));

    // A race that is running again (Esc) is not Continue's to touch.
    race->OnResume();
    ASSERT_TRUE(race->isRacing);
    pause->okBtn->Press();
    EXPECT_EQ(State(), UIGameState::Setting) << "nothing happens while racing";

    race->OnPauseClick();
    pause->okBtn->Press();
    EXPECT_TRUE(race->isRacing);
    EXPECT_FALSE(race->pausedByPlayer());
    EXPECT_EQ(State(), UIGameState::Ingame);
}

TEST_F(RaceScreensTest, TheCloseButtonIsContinueAndHomeLeavesWithoutTheGate) {
    flipline::LevelController* race = Racing();
    screen->pauseBtn->Press();
    Seconds(0.5f);
    pause->closeBtn->Press();
    EXPECT_TRUE(race->isRacing);
    EXPECT_EQ(State(), UIGameState::Ingame);

    screen->pauseBtn->Press();
    Seconds(0.5f);
    GameManager::_singleAction() = 0;  // the pause route does not need the gate
    pause->homeBtn->Press();
    EXPECT_FALSE(gm->_isOnRace) << "the garage load started";
}

TEST_F(RaceScreensTest, InTheGarageTheScreenIsTheOptionsWithOkBackToTheGarage) {
    ui.manager->SetUIActive(UIGameState::Garage);
    ui.manager->ShowSetting(false);
    Seconds(0.5f);
    EXPECT_EQ(pause->title->text(), "OPTION");
    EXPECT_EQ(pause->okText->text(), "OK");
    EXPECT_FALSE(Shown(pause->homeBtn.get()));
    pause->okBtn->Press();
    EXPECT_EQ(State(), UIGameState::Garage);
}

}  // namespace

namespace {

TEST_F(RaceScreensTest, TheGhostSwitchIsKeptInTheSettingsAtOnceAndHidesTheGhost) {
    GhostTrack track;
    track.level = 2;
    track.clockRan = {0, 1};
    track.poses.resize(2 * flipline::kGhostBodies);
    flipline::RaceSessionOptions o;
    o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), 2);
    o.levelFile = "test_level";
    o.input = &touch;
    o.withScreen = true;
    o.ghost = std::make_shared<const GhostTrack>(track);
    session = std::make_unique<flipline::RaceSession>(o);
    session->Begin();
    ASSERT_TRUE(UntilRacing(session->controller()));
    auto* ghost = engine::FindObjectOfType<flipline::RaceGhost>();
    ASSERT_TRUE(ghost && ghost->shown()) << "a ghost given to the race rides whatever the setting";
    ghost->followsSetting = true;  // as the game's own, of the level's best

    screen->pauseBtn->Press();
    Seconds(0.5f);
    engine::Toggle* toggle = pause->ghostSwitch->toggle.get();
    ASSERT_TRUE(toggle->isOn()) << "on unless switched off";
    toggle->setIsOn(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Ghost", 1), 0);
    std::string kept = engine::files::ReadText(dataDir + "/settings.json").value_or("");
    EXPECT_NE(kept.find("\"Ghost\""), std::string::npos) << "written at once: " << kept;
    pause->okBtn->Press();
    Frames(2);
    EXPECT_FALSE(ghost->shown());

    // The switch shows what the setting says whenever the screen comes up.
    engine::PlayerPrefs::SetInt("Ghost", 1);
    screen->pauseBtn->Press();
    Seconds(0.5f);
    EXPECT_TRUE(toggle->isOn());
    pause->okBtn->Press();
    Frames(2);
    EXPECT_TRUE(ghost->shown());
}

}  // namespace
