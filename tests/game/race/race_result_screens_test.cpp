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
#include "game/race/bc_mobile_button.h"
#include "game/race/bc_ui_controller.h"
#include "game/race/race_ghost.h"
#include "game/race/race_screen_builder.h"
#include "game/race/ui_control.h"
#include "game/ui/icon_label.h"
#include "game/ui/panel_builders.h"
#include "game/ui/setting_toggle.h"
#include "game/ui/ui_anim_base.h"
#include "game/ui/ui_lose.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pause.h"
#include "race_fixture.h"
#include "services/localization.h"

namespace {

using flipline::GameManager;
using flipline::GhostTrack;
using flipline::UIGameState;

// The cast is unchecked, so the component must sit on an object made with a RectTransform, as the
// canvas elements here do.
engine::RectTransform* Rt(const engine::Component* c) {
    return static_cast<engine::RectTransform*>(c->transform());
}
// Rects of elements under different parents can be compared only in one common space, which is why
// the layout checks use the world rect and not the local one.
engine::Rect ScreenRect(const engine::Component* c) {
    return Rt(c)->worldRect();
}
// The comparisons are strict, so rects that merely share an edge do not overlap: for x spans 0 to
// 10 and 10 to 20, the test 10 < 10 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
// Where the words of a centred text reach on the screen, left and right.
std::pair<float, float> WordsSpan(engine::Text* t) {
    engine::Rect onScreen = ScreenRect(t);
    // Screen pixels per canvas unit, so the rect must have a width. A rect 200 units wide shown
    // 100 pixels wide gives 0.5; words needing 120 units then reach 120 * 0.5 * 0.5 = 30 pixels
    // either side of the middle, 470 to 530 around 500.
    float pixels = onScreen.width / t->rectTransform()->rect().width;
    float half = t->Fit().needed.x * pixels * 0.5f;
    float mid = onScreen.center().x;
    return {mid - half, mid + half};
}
// Small letters of the Latin and Cyrillic scripts the game speaks.
bool HasSmallLetters(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto b = static_cast<unsigned char>(utf8[i]);
        char32_t c = b;
        // Joins a two-byte UTF-8 character and steps over its second byte. The bytes D0 B0 give
        // (0x10 << 6) | 0x30 = 0x430, the Cyrillic small a. A lead byte at the very end of the
        // string fails the length test and is skipped by the branch below.
        if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size())
            c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
        else if (b >= 0x80)
            continue;  // wider characters are neither
        // Three ranges: plain a to z, the accented Latin small letters from 0xDF to 0xFF without
        // the division sign 0xF7, and the Cyrillic small letters from 0x430 to 0x45F.
        if ((c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) ||
            (c >= 0x430 && c <= 0x45F))
            return true;
    }
    return false;
}

// Two checkpoints, the file listing the farther one first.
const char* kTwoCheckpoints = R"({
  "format": "flipline-level", "version": 1,
  "root": {"name": "TwoCheckpoints",
    "components": [{"type": "Level", "startPoint": "StartGate/Spawn", "startAnim": "StartGate"}],
    "children": [
      {"name": "Ground", "components": [{"type": "Terrain",
        "points": [[-30, 0], [0, 0], [100, 0], [200, 0], [300, 0]]}]},
      {"name": "StartGate", "piece": "start_gate"},
      {"name": "Far", "piece": "checkpoint", "position": [40, 0.45, 0]},
      {"name": "Near", "piece": "checkpoint", "position": [20, 0.45, 0]},
      {"name": "Finish", "piece": "finish_line", "position": [90, 0, 0]}
    ]}})";

// The game's canvas with the in-race, lose and pause screens and a garage panel, the game
// manager as the race's flow (its start-up held back), a player record and the ad controller.
class RaceScreensTest : public race_testing::RaceTest {
  protected:
    // Builds from the bottom up: the canvas and its manager, the player data, the game manager
    // that needs both, then the screens. InitGame comes last because it is handed the data and the
    // game manager and works on the list of screens filled just before it.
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
        // Disabled before a frame has run; the references and the on-race flag that follow are
        // therefore set by hand.
        gm->setEnabled(false);
        gm->dataManager = data;
        gm->uiManager = ui.manager;
        gm->_isOnRace = true;
        ads = engine::GameObject::Create("AdsController")->AddComponent<flipline::AdsController>();

        // A bare panel that stands for the garage, so the manager has something registered to show
        // when a test switches to that state.
        auto* garage = engine::GameObject::CreateWith<engine::RectTransform>("Garage", ui.root);
        auto* garagePanel = garage->AddComponent<flipline::PopupBase>();
        garagePanel->state = UIGameState::Garage;
        screen = flipline::MakeRaceScreen(ui.root);
        lose = flipline::MakeLoseScreen(ui.root);
        pause = flipline::MakePauseScreen(ui.root);
        // A braced list in a range-for needs one common element type, hence the casts of the three
        // screens to the base of the garage panel.
        for (flipline::PopupBase* p :
             {garagePanel, static_cast<flipline::PopupBase*>(screen),
              static_cast<flipline::PopupBase*>(lose), static_cast<flipline::PopupBase*>(pause)})
            ui.manager->gameUI.emplace_back(p);
        // InitGame is a coroutine, so it gets two frames to run before the first state is put up.
        ui.manager->StartCoroutine(ui.manager->InitGame(data, gm));
        Frames(2);
        ui.manager->SetUIActive(UIGameState::Ingame);
        withScreen = true;
    }

    // Uses EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and
    // cannot stand in a function that returns one. The caller gets the controller even when the
    // race did not start.
    flipline::LevelController* Racing() {
        flipline::LevelController* race = StartRace();
        EXPECT_TRUE(UntilRacing(race));
        return race;
    }
    // What a deadly piece does to the rider.
    void Crash(flipline::LevelController* race) {
        // Reports the death straight to the controller at the bike's own position, so no test has
        // to ride into spikes. The wait after it gives the lose screen time to come up, and the
        // tests read its state right after this call.
        race->OnDead(Bike(race)->Position(), "Spikes");
        Seconds(0.6f);
    }
    // Accepts null as not shown, and looks at the whole hierarchy, so a button under a hidden
    // panel also counts as not shown.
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

// One race, two crashes. The first is answered by the free revive; the second is tried with an
// advertisement that cannot be shown, then with a payout meant for something else, and at last
// with a paid revive. The shared revive count reads 0 after the free one and -1 after the paid
// one.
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
    // Reviving puts the race screen back at once, but riding starts again later, so the test has
    // to wait before it can crash a second time.
    ASSERT_TRUE(UntilRacing(race)) << "back on the bike";

    Crash(race);
    ASSERT_EQ(State(), UIGameState::Lose);
    EXPECT_FALSE(FreeReviveShown());
    EXPECT_TRUE(AdReviveShown());

    // Rewarded advertisements on and none loaded: the crash stands.
    lose->reviveBtn->Press();
    // The request is noted with its purpose and its place even though no advertisement can follow.
    // The half second after it would let a wrongly granted revive show itself.
    EXPECT_EQ(ads->currentRewardType, flipline::RewardType::ReviveCrash);
    EXPECT_EQ(ads->currentPlacement, "Lose");
    Seconds(0.5f);
    EXPECT_EQ(State(), UIGameState::Lose);
    EXPECT_TRUE(race->isEndGame);

    // Another screen's payout does not revive.
    ads->OnRewardComplete.Invoke(true, flipline::RewardType::X3Gold);
    // The payout reports success, so only its reward type tells the lose screen that it is not the
    // revive being waited for.
    EXPECT_TRUE(race->isEndGame);

    // With them switched off the controller pays at once.
    data->gameConfig().UseAdmobReward = false;
    // The same crash and the same button as before: a failed request must leave the button usable
    // for another try.
    lose->reviveBtn->Press();
    EXPECT_EQ(State(), UIGameState::Ingame);
    EXPECT_TRUE(UntilRacing(race));
    EXPECT_EQ(GameManager::_reviveFreeCount, -1);
}

// Puts the lose screen up directly with a level number, so no race is needed. The one screen is
// reused by all three cases, which means the Home button has to be set anew each time it is shown.
TEST_F(RaceScreensTest, TheFirstLevelsLoseScreenHasNoWayHome) {
    struct Case {
        int level;
        bool home;
    };
    // Levels 1 and 2 stand on the two sides of the rule; 9 checks that it holds further on.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{9, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        ui.manager->ShowLose(true, c.level);
        // Longer than the wait after a crash, because the Home button's pop-in must have ended for
        // its scale to be exactly 1.
        Seconds(1.2f);
        EXPECT_EQ(Shown(lose->homeBtn.get()), c.home);
        if (c.home) {
            EXPECT_EQ(lose->nextBtnAnim->transform()->localScale().x, 1.0f) << "popped in";
        }
    }
}

// Whichever way the player level sends the button, the result has to be the same: the race is left
// and the single-action gate is used up.
TEST_F(RaceScreensTest, HomeFromTheLoseScreenLoadsTheGarageWithOrWithoutTheInterstitial) {
    for (int playerLevel : {3, 4}) {
        SCOPED_TRACE(testing::Message() << "player level " << playerLevel);
        data->gameData().playerLevel = playerLevel;
        // The previous pass cleared both the race flag and the gate, so each pass sets them again.
        // The gate is handed out by reference and starts at 1, and the press takes it to 0.
        gm->_isOnRace = true;
        GameManager::_singleAction() = 1;
        ui.manager->ShowLose(true, 5);
        Seconds(0.6f);
        lose->homeBtn->Press();
        EXPECT_FALSE(gm->_isOnRace) << "the garage load started";
        EXPECT_EQ(GameManager::_singleAction(), 0);
        // Lets the load that was started run on before the next pass sets the flags again.
        Seconds(0.5f);
    }
}

// Continue is pressed twice with the pause screen up: once over a race that already runs, where it
// must do nothing, and once over a paused one, where it resumes the race and brings back the race
// screen.
TEST_F(RaceScreensTest, ContinueResumesOnlyAPausedRace) {
    flipline::LevelController* race = Racing();
    screen->pauseBtn->Press();
    Seconds(0.5f);
    ASSERT_EQ(State(), UIGameState::Setting);
    EXPECT_TRUE(race->pausedByPlayer());
    EXPECT_EQ(pause->title->text(), "PAUSE");
    EXPECT_EQ(pause->okText->text(), "CONTINUE");
    EXPECT_TRUE(Shown(pause->homeBtn.get()));

    // A race that is running again (Esc) is not Continue's to touch.
    race->OnResume();
    // The state wanted here is a running race under a pause screen that is still up.
    ASSERT_TRUE(race->isRacing);
    pause->okBtn->Press();
    EXPECT_EQ(State(), UIGameState::Setting) << "nothing happens while racing";

    // Pauses the race again without leaving the pause screen, so the same press now has something
    // to resume.
    race->OnPauseClick();
    pause->okBtn->Press();
    EXPECT_TRUE(race->isRacing);
    EXPECT_FALSE(race->pausedByPlayer());
    EXPECT_EQ(State(), UIGameState::Ingame);
}

// The close button must do all that Continue does. Home is then pressed with the gate at 0, unlike
// on the lose screen, where the press uses up a gate of 1.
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

// The same screen serves as pause and options; the false passed to ShowSetting picks the garage
// wording, hides Home and makes OK lead back to the garage.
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

// The level label, timer, pause button and hold buttons stand still while the race screen
// goes for the pause screen and comes back, and while it goes for the lose screen.
TEST_F(RaceScreensTest, TheRaceScreenKeepsItsPlacesThroughEveryTransition) {
    flipline::LevelController* race = Racing();
    // The race screen has to finish its entry before its places are measured, or the reference
    // would be taken in mid-slide.
    Seconds(0.5f);
    // For the level label its parent box is measured, and the gas button stands for the hold
    // buttons.
    const engine::Component* parts[] = {
        screen->levelText->transform()->parent()->GetComponent<engine::RectTransform>(),
        screen->timerText.get(), screen->pauseBtn.get(),
        flipline::BC_MobileButton::Instance()->GasButton.get()};
    std::vector<engine::Vector2> home;
    for (const engine::Component* c : parts)
        home.push_back(ScreenRect(c).center());
    // Looks at each of 40 frames and not just the last, so a part that moves away and returns is
    // caught too. A failed ASSERT here leaves the lambda, not the test.
    auto expectInPlace = [&](const char* when) {
        for (int frame = 0; frame < 40; ++frame) {
            Frames(1);
            // While the screen is hidden there is no place to compare; checking goes on by itself
            // once it is back.
            if (!screen->gameObject()->activeInHierarchy()) continue;
            for (size_t i = 0; i < home.size(); ++i) {
                engine::Vector2 at = ScreenRect(parts[i]).center();
                ASSERT_NEAR(at.x, home[i].x, 0.5f)
                    << when << ", frame " << frame << ": " << parts[i]->name();
                ASSERT_NEAR(at.y, home[i].y, 0.5f)
                    << when << ", frame " << frame << ": " << parts[i]->name();
            }
        }
    };
    // The check starts right after the press with no wait, so the first frames of the transition
    // are included.
    screen->pauseBtn->Press();
    expectInPlace("pausing");
    pause->okBtn->Press();
    expectInPlace("resuming");
    ASSERT_TRUE(race->isRacing);
    Crash(race);
    expectInPlace("crashing");
}

// The lose screen says where the revive brings the rider: the start until a checkpoint is
// reached, then the checkpoint by its number along the level.
TEST_F(RaceScreensTest, TheReviveLineNamesWhereTheRiderComesBack) {
    // In this level a number taken from the file's order would call the checkpoint at x = 20 the
    // second one; the expected lines call it the first.
    WriteLevel("two_checkpoints", kTwoCheckpoints);
    flipline::LevelController* race = StartRace("two_checkpoints");
    ASSERT_TRUE(UntilRacing(race));
    Crash(race);
    EXPECT_EQ(lose->reviveText->text(), "Ride on from the start");

    struct Case {
        float past;
        const char* line;
    };
    // The checkpoints stand at x = 20 and x = 40. Riding past 22 has reached the nearer one but
    // not the farther, and riding past 42 has reached both.
    for (const Case c :
         {Case{22, "Ride on from checkpoint 1"}, Case{42, "Ride on from checkpoint 2"}}) {
        SCOPED_TRACE(c.line);
        // Revives through the controller and not through a button, so the test has to put the race
        // screen back itself.
        race->OnRevive();
        ui.manager->SetUIActive(UIGameState::Ingame);
        ASSERT_TRUE(UntilRacing(race));
        touch.gas = true;
        // The limit makes a bike that gets stuck fail the test instead of riding on for ever.
        ASSERT_TRUE(RunUntil([&] { return BikeX(race) > c.past; }, 1200));
        touch.gas = false;
        Crash(race);
        EXPECT_EQ(lose->reviveText->text(), c.line);
    }
    // And in the player's language.
    services::Localization::Get().SetCurrentLanguage("German");
    // No new crash happens: the line already on the screen has to change language and keep its
    // checkpoint number.
    Frames(1);
    EXPECT_EQ(lose->reviveText->text(), "Fahr ab Kontrollpunkt 2 weiter");
    // The localization is shared by the whole process, so the language is put back for the tests
    // that follow.
    services::Localization::Get().SetCurrentLanguage(services::Localization::kEnglish);
}

// In every language and both ways the pause screen is put up: each switch's ON or OFF stands
// inside the switch clear of its knob, no row's caption reaches what stands beside it, every
// button reads in capitals, and each button's glyph and words are centred together.
TEST_F(RaceScreensTest, ThePauseScreensWordsStayInsideTheirControls) {
    services::Localization& strings = services::Localization::Get();
    for (const services::LanguageTable* lang : strings.enabledLanguages()) {
        strings.SetCurrentLanguage(lang->name);
        // The two ways show different buttons and words, so each language is measured in both.
        for (bool racing : {true, false}) {
            SCOPED_TRACE(testing::Message() << lang->name << (racing ? ", racing" : ", garage"));
            ui.manager->ShowSetting(racing);
            Seconds(0.5f);
            auto* rows = pause->transform()->Find("Card/Options");
            ASSERT_NE(rows, nullptr);
            for (const char* name : {"Music", "Sound", "Ghost"}) {
                engine::Transform* sw = rows->Find(std::string(name) + "/Switch");
                auto* toggle = sw->gameObject()->GetComponent<engine::Toggle>();
                auto* label = sw->Find("Label")->gameObject()->GetComponent<engine::Text>();
                // As it is shown first, then each way it can be switched.
                for (int pass = 0; pass < 3; ++pass) {
                    // Pass 0 leaves the switch as the screen set it up, pass 1 turns it off and
                    // pass 2 turns it on.
                    if (pass > 0) toggle->setIsOn(pass == 2);
                    Frames(1);
                    engine::Rect knobRect = ScreenRect(sw->Find("Knob"));
                    engine::Rect box = ScreenRect(sw);
                    // Measures the words themselves, since the label's rect can be wider than what
                    // is written in it.
                    auto [left, right] = WordsSpan(label);
                    EXPECT_TRUE(label->Fit().fits()) << name << " " << label->text();
                    EXPECT_GE(left, box.xMin()) << name << " " << label->text();
                    EXPECT_LE(right, box.xMax()) << name << " " << label->text();
                    // The knob changes sides with the switch, so the words may stand on either
                    // side of it but not under it.
                    EXPECT_TRUE(right <= knobRect.xMin() || left >= knobRect.xMax())
                        << name << " " << label->text() << " under the knob";
                }
            }
            for (const char* row :
                 {"Music/Switch", "Sound/Switch", "Ghost/Switch", "Controls/Chooser"}) {
                engine::Transform* control = rows->Find(row);
                // The caption is a sibling of the control, found through the row that holds both.
                auto* caption =
                    control->parent()->Find("Caption")->gameObject()->GetComponent<engine::Text>();
                EXPECT_TRUE(caption->Fit().fits()) << caption->text();
                EXPECT_FALSE(Overlap(ScreenRect(caption), ScreenRect(control))) << caption->text();
            }
            engine::Transform* chooser = rows->Find("Controls/Chooser");
            auto* type = chooser->Find("Type")->gameObject()->GetComponent<engine::Text>();
            auto [typeLeft, typeRight] = WordsSpan(type);
            EXPECT_GE(typeLeft, ScreenRect(chooser->Find("Prev")).xMax()) << type->text();
            EXPECT_LE(typeRight, ScreenRect(chooser->Find("Next")).xMin()) << type->text();

            for (engine::Button* b :
                 {pause->okBtn.get(), pause->homeBtn.get(), pause->privacyBtn.get()}) {
                // Some of these buttons are hidden in one of the two ways, and a hidden one has no
                // layout worth checking.
                if (!b->gameObject()->activeInHierarchy()) continue;
                auto* face = b->GetComponent<flipline::IconLabel>();
                ASSERT_NE(face, nullptr) << b->name();
                EXPECT_FALSE(HasSmallLetters(face->label->text())) << face->label->text();
                EXPECT_TRUE(face->label->Fit().fits()) << face->label->text();
                engine::Rect icon = ScreenRect(face->icon);
                auto [left, right] = WordsSpan(face->label);
                EXPECT_LT(icon.xMax(), left) << face->label->text();
                // The glyph's left edge and the words' right edge bound the pair. A glyph from 100
                // to 130 with words from 140 to 300 gives a middle of 200, which must be within 2
                // pixels of the button's own centre.
                float middle = (icon.xMin() + right) * 0.5f;
                EXPECT_NEAR(middle, ScreenRect(b).center().x, 2.0f) << face->label->text();
            }
        }
    }
    strings.SetCurrentLanguage(services::Localization::kEnglish);
}

}  // namespace

namespace {

// Follows the switch both ways: from the toggle to the setting, the file and the ghost, and from a
// changed setting back to the toggle and the ghost.
TEST_F(RaceScreensTest, TheGhostSwitchIsKeptInTheSettingsAtOnceAndHidesTheGhost) {
    GhostTrack track;
    track.level = 2;
    // Two steps, so two clock entries and two sets of body poses. The poses keep their default
    // values, because only whether the ghost is shown matters here.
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
    // Changes the toggle as a player's tap would; its listener has to store the setting before the
    // next line reads it.
    toggle->setIsOn(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Ghost", 1), 0);
    // Reads the file and not PlayerPrefs, which shows that the change reached the disk without
    // waiting for a later save. A missing file becomes an empty string and fails the search below.
    std::string kept = engine::files::ReadText(dataDir + "/settings.json").value_or("");
    EXPECT_NE(kept.find("\"Ghost\""), std::string::npos) << "written at once: " << kept;
    pause->okBtn->Press();
    Frames(2);
    EXPECT_FALSE(ghost->shown());

    // The switch shows what the setting says whenever the screen comes up.
    engine::PlayerPrefs::SetInt("Ghost", 1);
    // Changed behind the toggle's back, which still stands at off; opening the screen again has to
    // refresh it.
    screen->pauseBtn->Press();
    Seconds(0.5f);
    EXPECT_TRUE(toggle->isOn());
    pause->okBtn->Press();
    Frames(2);
    EXPECT_TRUE(ghost->shown());
}

}  // namespace
