/*
 * Drives the screen switcher with fake panels that write the calls they receive into one shared
 * log, so the tests can check both which calls are made and in what order. Main screens are listed
 * in gameUI, and InitGame registers them by state, prepares them and hides them. Popups carry the
 * state NONE and are found by their type. After that, SetUIActive and the Show methods replace the
 * main screen or lay a popup over it, while lastStateActive tells which main screen is up. Panels
 * are built before InitGame, apart from a rating prompt that appears late.
 */
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "game/ui/screen_contracts.h"
#include "game/ui/ui_toast.h"
#include "screen_fixture.h"

using namespace flipline;

namespace {

// Screens that note what the switcher asks of them, in one shared log.
struct CallLog {
    std::vector<std::string> calls;
};

// Has no role interface of its own, so by itself it also serves as a screen that the manager can
// show but not prepare.
class NotingPanel : public PopupBase {
  public:
    CallLog* log = nullptr;
    // Adds " (shown)" when the panel is already up at the time of the call. An expected entry
    // without that ending therefore proves that the call came before the panel was shown.
    void Note(const std::string& what) {
        if (log) log->calls.push_back(name() + "." + what + (isShow() ? " (shown)" : ""));
    }
};

class FakeGarage : public NotingPanel, public IGarageScreen {
  public:
    // Kept so that a test can check which manager was handed over.
    UIManager* ui = nullptr;
    void Init(DataManager*, GameManager*, UIManager* manager) override {
        ui = manager;
        Note("Init");
    }
};
class FakeSelectLevel : public NotingPanel, public ISelectLevelScreen {
  public:
    void Init(DataManager*, GameManager*, UIManager*) override { Note("Init"); }
};
class FakePause : public NotingPanel, public IPauseScreen {
  public:
    void IsRacing(bool racing) override { Note(racing ? "IsRacing(true)" : "IsRacing(false)"); }
};
class FakeComplete : public NotingPanel, public ICompleteScreen {
  public:
    void PrepareData(int level, int star, int flip) override {
        Note("PrepareData(" + std::to_string(level) + "," + std::to_string(star) + "," +
             std::to_string(flip) + ")");
    }
};
class FakeLose : public NotingPanel, public ILoseScreen {
  public:
    // Writes the flag as a word, so ShowLose(true, 3) is logged as "Lose.PrepareData(ads,3)".
    void PrepareData(bool useAds, int level) override {
        Note("PrepareData(" + std::string(useAds ? "ads" : "free") + "," + std::to_string(level) +
             ")");
    }
    void ShowReviveBtn() override { Note("ShowReviveBtn"); }
};
class FakeDaily : public NotingPanel, public IDailyLoginPopup {
  public:
    void Init(DataManager*) override { Note("Init"); }
};
class FakeSpin : public NotingPanel, public ISpinPopup {
  public:
    void InitGacha(DataManager*) override { Note("InitGacha"); }
};
// Logs nothing of its own; the type alone lets the manager find the prompt.
class FakeLanguage : public NotingPanel, public ILanguagePopup {};
class FakeRate : public NotingPanel, public IRatePopup {};

class UIManagerTest : public screen_test::ScreenTest {
  protected:
    // Builds a panel and sets its state, log and exit time in the setup callback. With `listed`
    // false it is kept out of gameUI, as popups are, and can only be found by type.
    template <class Panel>
    Panel* Screen(const std::string& name, UIGameState state, bool listed = true) {
        auto* p = MakePanel<Panel>(name, [&](Panel& panel) {
            panel.state = state;
            panel.log = &log;
            // Short enough for the 0.5 s waits in these tests to outlast an exit animation.
            panel.timeAnimationOut = 0.2f;
        });
        if (listed) ui.manager->gameUI.push_back(p);
        return p;
    }
    void InitGame() {
        // The fakes ignore the data and game managers, so null is enough here.
        ui.manager->StartCoroutine(ui.manager->InitGame(nullptr, nullptr));
        Seconds(0.5);
    }
    CallLog log;
};

TEST_F(UIManagerTest, InitGameRegistersHidesAndPreparesTheScreens) {
    auto* garage = Screen<FakeGarage>("Garage", UIGameState::Garage);
    Screen<FakeSelectLevel>("Select", UIGameState::SelectLevel);
    auto* pause = Screen<FakePause>("Pause", UIGameState::Setting);
    Screen<FakeComplete>("Complete", UIGameState::Complete);
    Screen<FakeLose>("Lose", UIGameState::Lose);
    // Popups are not listed: they are found by their type, hidden ones too.
    auto* spin = Screen<FakeSpin>("Spin", UIGameState::NONE, false);
    auto* language = Screen<FakeLanguage>("Language", UIGameState::NONE, false);
    language->gameObject()->SetActive(false);

    // Started without the helper so that no time passes before the checks: registration and
    // preparation must already be done when StartCoroutine returns.
    ui.manager->StartCoroutine(ui.manager->InitGame(nullptr, nullptr));
    // The garage comes first, then level selection, then the popup. The pause, result and language
    // panels get no call at this stage.
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"Garage.Init", "Select.Init", "Spin.InitGacha"}));
    EXPECT_EQ(garage->ui, ui.manager);
    EXPECT_EQ(ui.manager->ScreenFor(UIGameState::Setting), pause);
    EXPECT_EQ(ui.manager->uiPause.get(), pause);
    EXPECT_EQ(ui.manager->popupSpin.get(), spin);
    EXPECT_EQ(ui.manager->pupSelectLanguage.get(), language);
    EXPECT_EQ(ui.manager->ScreenFor(UIGameState::NONE), nullptr) << "popups fill no state";
    Seconds(0.5);
    for (auto* p : {static_cast<PopupBase*>(garage), static_cast<PopupBase*>(pause),
                    static_cast<PopupBase*>(spin)})
        EXPECT_FALSE(p->gameObject()->activeSelf()) << p->name() << " played its exit";
    // InitGame only hides the screens; choosing the first one is left to a later SetUIActive.
    EXPECT_EQ(ui.manager->lastStateActive, UIGameState::NONE);
}

TEST_F(UIManagerTest, LevelSelectionIsPreparedOnlyWithAGarage) {
    Screen<FakeSelectLevel>("Select", UIGameState::SelectLevel);
    engine::LogCapture capture;
    InitGame();
    // The select screen is registered but gets no Init, because no garage is present.
    EXPECT_TRUE(log.calls.empty());
    // A state without a screen is only a warning, unlike the doubled state in the next test, which
    // is an error.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no screen fills the state Setting"));
}

TEST_F(UIManagerTest, TwoScreensForOneStateAreASetUpError) {
    auto* first = Screen<NotingPanel>("First", UIGameState::Garage);
    Screen<NotingPanel>("Second", UIGameState::Garage);
    engine::LogCapture capture;
    InitGame();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "[UIManager] Second and First both fill the screen state Garage"));
    // The first screen in the list keeps the state and the later one does not replace it.
    EXPECT_EQ(ui.manager->ScreenFor(UIGameState::Garage), first);
}

TEST_F(UIManagerTest, SwitchingHidesThePreviousScreenAndTheSameStateReplaysItsEntry) {
    auto* garage = Screen<NotingPanel>("Garage", UIGameState::Garage);
    auto* ingame = Screen<NotingPanel>("Ingame", UIGameState::Ingame);
    InitGame();
    // Counting begins after InitGame, so the exits played there are not included.
    int garageEntries = 0, garageExits = 0;
    garage->onShowStart.Add([&] { ++garageEntries; });
    garage->onHideCompleted.Add([&] { ++garageExits; });

    // Had the request been accepted, lastStateActive would name a state with nothing on display.
    ui.manager->SetUIActive(UIGameState::SelectLevel);  // nothing fills it: ignored
    EXPECT_EQ(ui.manager->lastStateActive, UIGameState::NONE);

    ui.manager->SetUIActive(UIGameState::Garage);
    Seconds(0.5);
    ui.manager->SetUIActive(UIGameState::Garage);
    Seconds(0.5);
    // Asking again for the state that is already up plays the entry a second time without an exit
    // in between.
    EXPECT_EQ(garageEntries, 2);
    EXPECT_EQ(garageExits, 0) << "the screen already up is not hidden";
    EXPECT_TRUE(garage->isShow());
    // The race flag follows the active state: false in the garage, true once the in-race screen is
    // up.
    EXPECT_FALSE(ui.manager->isRace());

    ui.manager->SetUIActive(UIGameState::Ingame);
    Seconds(0.5);
    EXPECT_EQ(garageExits, 1);
    EXPECT_FALSE(garage->gameObject()->activeSelf());
    EXPECT_TRUE(ingame->isShow());
    EXPECT_TRUE(ui.manager->isRace());
}

TEST_F(UIManagerTest, ResultScreensArePreparedBeforeTheyAreShown) {
    Screen<FakePause>("Pause", UIGameState::Setting);
    Screen<FakeComplete>("Complete", UIGameState::Complete);
    Screen<FakeLose>("Lose", UIGameState::Lose);
    InitGame();

    ui.manager->ShowLose(true, 3);
    ui.manager->ShowComplete(4, 2, 7);
    ui.manager->ShowSetting(true);
    // No entry ends in " (shown)", so each screen got its data, and the lose screen its revive
    // button, while still hidden. The three requests follow each other without any time passing,
    // so the log holds exactly their order.
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"Lose.PrepareData(ads,3)", "Lose.ShowReviveBtn",
                                        "Complete.PrepareData(4,2,7)", "Pause.IsRacing(true)"}));
    EXPECT_EQ(ui.manager->lastStateActive, UIGameState::Setting);
}

TEST_F(UIManagerTest, AScreenWithoutItsRoleIsStillPutUp) {
    // A plain panel lacks the lose role, so the preparation is skipped and only the switch takes
    // place.
    auto* lose = Screen<NotingPanel>("PlainLose", UIGameState::Lose);
    InitGame();
    ui.manager->ShowLose(false, 1);
    EXPECT_EQ(ui.manager->lastStateActive, UIGameState::Lose);
    EXPECT_TRUE(lose->isShow());
    ui.manager->ShowSetting(false);  // no screen at all: nothing changes
    EXPECT_EQ(ui.manager->lastStateActive, UIGameState::Lose);
}

TEST_F(UIManagerTest, PopupsShowOnTopWithTheirHideCallback) {
    auto* garage = Screen<NotingPanel>("Garage", UIGameState::Garage);
    auto* daily = Screen<FakeDaily>("Daily", UIGameState::NONE, false);
    InitGame();
    ui.manager->SetUIActive(UIGameState::Garage);
    Seconds(0.5);

    int hidden = 0;
    // The callback belongs to the hiding, not the showing; it is counted only after Hide has
    // played out.
    ui.manager->ShowDailyLogin(nullptr, [&] { ++hidden; });
    EXPECT_EQ(log.calls, std::vector<std::string>{"Daily.Init"}) << "prepared before it shows";
    EXPECT_TRUE(daily->isShow());
    EXPECT_TRUE(garage->isShow()) << "the main screen stays up below";
    // A popup leaves the active state alone, so the manager still knows which main screen lies
    // below.
    EXPECT_EQ(ui.manager->lastStateActive, UIGameState::Garage);
    Seconds(0.5);
    daily->Hide();
    Seconds(0.5);
    EXPECT_EQ(hidden, 1);
}

TEST_F(UIManagerTest, TheRatingPromptIsOptional) {
    InitGame();
    int hidden = 0;
    // With no prompt present the call does nothing, and the callback is not run in its place. A
    // caller must not wait for it.
    ui.manager->ShowRate([&] { ++hidden; });
    Seconds(2.0);
    EXPECT_EQ(hidden, 0);

    // A prompt that turns up later is found when it is asked for.
    auto* rate = Screen<FakeRate>("Rate", UIGameState::NONE, false);
    ui.manager->ShowRate([&] { ++hidden; });
    EXPECT_TRUE(rate->isShow());
    rate->Hide();
    Seconds(0.5);
    EXPECT_EQ(hidden, 1);
}

TEST_F(UIManagerTest, AMissingRequiredPopupIsLogged) {
    InitGame();
    engine::LogCapture capture;
    bool ran = false;
    ui.manager->ShowLanguePopup([&] { ran = true; });
    ui.manager->ShowSpin([&] { ran = true; });
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "there is no language prompt"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "there is no spin popup"));
    Seconds(1.0);
    // A missing popup also means that its hide callback does not run, even after time has passed.
    EXPECT_FALSE(ran);
}

TEST_F(UIManagerTest, ASecondManagerLeavesTheFirstInPlace) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Extra", ui.root);
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> extra(go);
    go->AddComponent<UIManager>();
    Frames(1);
    // The whole extra object goes, not just its component, and the static accessors still answer
    // with the first manager and its root.
    EXPECT_FALSE(extra);
    EXPECT_EQ(UIManager::Instance(), ui.manager);
    EXPECT_EQ(UIManager::RootRectTransform(), ui.root);
}

}  // namespace
