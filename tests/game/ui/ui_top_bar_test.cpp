/*
 * Checks the top bar and the currency counters. UpdateTopBar copies level and name from the data
 * manager, counts the currency texts from the last shown values to the new ones, and plays one
 * coin sound if either amount rose. The settings button is followed through the input system to
 * the manager and the options screen. The currency widget is tested by itself, as it is given its
 * values directly.
 */
#include "game/ui/ui_top_bar.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/data/data_manager.h"
#include "game/ui/screen_contracts.h"
#include "game/ui/ui_currency.h"
#include "screen_fixture.h"
#include "sound_probe.h"

using namespace flipline;

namespace {

class SettingsScreen : public PopupBase, public IPauseScreen {
  public:
    // Counts only the calls that say no race is running, which is what opening the options from
    // the top bar must report.
    int notRacing = 0;
    void IsRacing(bool racing) override { notRacing += racing ? 0 : 1; }
};

class UITopBarTest : public screen_test::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen_test::MakeSoundFX();
        data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        bar = MakeTopBar(ui.root);
        // Init gives the bar its data and manager before the first frame, in which the buttons get
        // wired.
        bar->Init(data, ui.manager, nullptr);
        Frames(1);
    }
    void SetCurrencies(int gold, int diamonds) {
        data->gameData().softCurrency = gold;
        data->gameData().hardCurrency = diamonds;
    }
    DataManager* data = nullptr;
    UITopBar* bar = nullptr;
};

TEST_F(UITopBarTest, TheFirstUpdateCountsUpFromNothing) {
    data->gameData().playerLevel = 7;
    data->gameData().playerName = "Rider";
    SetCurrencies(250, 12);
    bar->UpdateTopBar();
    EXPECT_EQ(bar->levelText->text(), "7");
    EXPECT_EQ(bar->playerName->text(), "Rider");
    // Caught in the middle of the count: the text must be above 0 and below 250, and the final
    // value is due by 0.95 s.
    Seconds(0.25);
    int shown = std::stoi(bar->softText->text());
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 250) << "still counting";
    Seconds(0.7);
    EXPECT_EQ(bar->softText->text(), "250");
    EXPECT_EQ(bar->hardText->text(), "12");
    // The new amounts become the starting point for the next update and the base for deciding
    // whether a currency rose.
    EXPECT_EQ(bar->lastSoftCur, 250);
    EXPECT_EQ(bar->lastHardCur, 12);
}

// Each currency is compared with its own last value. With 100 and 10 shown, 150 gold and 5
// diamonds play the sound because the gold rose, even though the diamonds fell.
TEST_F(UITopBarTest, TheCoinSoundPlaysOnceWhenEitherCurrencyRose) {
    struct Case {
        int gold, diamonds;
        int sounds;
    };
    // Each case starts from 100 gold and 10 diamonds shown.
    const Case cases[] = {
        {150, 5, 1},   // gold up, diamonds down
        {100, 20, 1},  // diamonds up
        {200, 30, 1},  // both up: still one sound
        {100, 10, 0},  // unchanged
        {40, 2, 0},    // both spent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gold << " gold, " << c.diamonds << " diamonds");
        // Setting the last values by hand gives each case the same base, whatever the case before
        // left behind.
        bar->lastSoftCur = 100;
        bar->lastHardCur = 10;
        SetCurrencies(c.gold, c.diamonds);
        int before = screen_test::Playing("coin");
        bar->UpdateTopBar();
        // Earlier coin sounds may still be playing, so only the increase is compared.
        EXPECT_EQ(screen_test::Playing("coin") - before, c.sounds);
    }
}

TEST_F(UITopBarTest, WithoutADataManagerNothingChanges) {
    bar->Init(nullptr, ui.manager, nullptr);
    // A marker text shows that the update left the label alone and did not write a default.
    bar->levelText->setText("3");
    bar->UpdateTopBar();
    EXPECT_EQ(bar->levelText->text(), "3");
}

TEST_F(UITopBarTest, TheSettingsButtonOpensTheOptionsScreen) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Pause", ui.root);
    // Kept inactive while the component is added, so its state is set before the panel becomes
    // active.
    go->SetActive(false);
    auto* pause = go->AddComponent<SettingsScreen>();
    pause->state = UIGameState::Setting;
    go->SetActive(true);
    ui.manager->gameUI.push_back(pause);
    ui.manager->StartCoroutine(ui.manager->InitGame(data, nullptr));
    // InitGame hides the options screen again; the wait lets that finish before the button is
    // touched.
    Seconds(1.2);

    int replaced = 0;
    bar->settingBtn->onClick.AddListener([&] { ++replaced; });
    engine::Vector2 at = engine::RectTransformUtility::ScreenCenter(
        static_cast<engine::RectTransform*>(bar->settingBtn->transform()));
    // A touch that begins and ends on the same spot makes the click, so the path through the input
    // system is tested as well as the handler.
    engine::Input::SimulateTouch(1, at, engine::TouchPhase::Began);
    Frames(1);
    engine::Input::SimulateTouch(1, at, engine::TouchPhase::Ended);
    Frames(2);
    EXPECT_EQ(pause->notRacing, 1);
    EXPECT_EQ(ui.manager->lastStateActive, UIGameState::Setting);
    EXPECT_EQ(replaced, 1) << "listeners added after the wiring still run";
}

TEST_F(UITopBarTest, ButtonHandlersAddedBeforeTheWiringAreReplaced) {
    UITopBar* fresh = MakeTopBar(ui.root);
    int early = 0;
    // Added before the first frame, this listener is dropped by the wiring; in the test above, one
    // added later is kept.
    fresh->dailyBtn->onClick.AddListener([&] { ++early; });
    Frames(1);  // the wiring happens before the first frame
    fresh->dailyBtn->Press();
    EXPECT_EQ(early, 0);
}

using UICurrencyTest = screen_test::ScreenTest;

TEST_F(UICurrencyTest, CountersMoveOnlyForNewValuesAndResetToZero) {
    UICurrency* currency = MakeCurrency(ui.root, {0, 0});
    Frames(1);
    currency->UpdateGoldValue(500);
    currency->UpdateDiamondValue(8);
    Seconds(0.7);
    EXPECT_EQ(currency->goldValueText->text(), "500");
    EXPECT_EQ(currency->diaMondVaueText->text(), "8");

    // Any counting would overwrite this text, so it reveals whether the second call started an
    // animation.
    currency->goldValueText->setText("marker");
    currency->UpdateGoldValue(500);
    Seconds(0.7);
    EXPECT_EQ(currency->goldValueText->text(), "marker") << "the same value does not count";

    currency->ResetValue();
    // Shortly after the reset the text must still be on its way from 500, which shows that
    // ResetValue counts down and does not jump.
    Seconds(0.1);
    EXPECT_NE(currency->goldValueText->text(), "0") << "counting down";
    Seconds(0.6);
    EXPECT_EQ(currency->goldValueText->text(), "0");
    EXPECT_EQ(currency->diaMondVaueText->text(), "0");
    EXPECT_EQ(currency->currentGold(), 0);
}

}  // namespace
