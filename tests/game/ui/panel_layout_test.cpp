// The built panels fit 16:9, wider and narrower screens: everything on screen, nothing in the
// header on top of something else, text big enough to read.
#include <gtest/gtest.h>

#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/core/splash_loading.h"
#include "game/core/splash_scene.h"
#include "game/core/startup_builders.h"
#include "game/core/ui_loading.h"
#include "game/ui/panel_builders.h"
#include "game/ui/ui_complete.h"
#include "game/ui/ui_lose.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pause.h"
#include "game/ui/ui_toast.h"
#include "game/ui/ui_top_bar.h"
#include "support/runtime_fixture.h"

using namespace flipline;

namespace {

// One screen size in pixels. Each test below runs once for every size listed at the end, so a new
// size there is checked by the whole suite without further code.
struct ScreenSize {
    int width, height;
};

// Puts a fresh canvas on a screen of the size under test. A test builds a panel under ui.root, has
// the layout done, then measures world rectangles. These are compared with the screen's pixel size
// directly, so the helpers count on one world unit being one pixel.
class PanelLayoutTest : public testing_support::RuntimeTest,
                        public testing::WithParamInterface<ScreenSize> {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The size is set before the canvas is made, so the canvas and all the panels under it are
        // built for the screen under test.
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        ui = MakeUICanvas();
    }
    // The cast is unchecked: the component must sit on an object with a RectTransform, as
    // everything built under the canvas here does.
    static engine::Rect ScreenRect(engine::Component* c) {
        return static_cast<engine::RectTransform*>(c->transform())->worldRect();
    }
    // Allows half a pixel of rounding at each edge. On a 1920 wide screen a right edge at 1920.4
    // passes and one at 1920.6 fails.
    void ExpectOnScreen(engine::Component* c) {
        engine::Rect r = ScreenRect(c);
        const float w = float(GetParam().width), h = float(GetParam().height);
        EXPECT_GE(r.xMin(), -0.5f) << c->name();
        EXPECT_GE(r.yMin(), -0.5f) << c->name();
        EXPECT_LE(r.xMax(), w + 0.5f) << c->name();
        EXPECT_LE(r.yMax(), h + 0.5f) << c->name();
    }
    // Screen pixels per text unit: body text stays readable on a phone.
    void ExpectReadable(engine::GameObject* root) {
        float scale = ui.canvas->scaleFactor();
        for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true)) {
            // Best-fit text is drawn at the size the fitting chose, not at its set font size, so
            // that size is the one measured. With a canvas scale of 0.5, text needs a size of 36
            // to reach the 18 pixels asked for.
            int size = t->resizeTextForBestFit() ? t->fontSizeUsedForBestFit() : t->fontSize();
            EXPECT_GE(float(size) * scale, 18.0f) << t->name() << ": " << t->text();
        }
    }
    UICanvas ui;
};

TEST_P(PanelLayoutTest, TheLoadingScreenCoversTheWholeScreen) {
    UILoading* loading = MakeLoadingScreen(ui.root);
    // No frame runs in this test, so the layout has to be forced before any rectangle is read.
    engine::Canvas::ForceUpdateCanvases();
    engine::Rect r = ScreenRect(loading->imageBackground);
    EXPECT_NEAR(r.xMin(), 0.0f, 0.5f);
    EXPECT_NEAR(r.yMin(), 0.0f, 0.5f);
    EXPECT_NEAR(r.width, float(GetParam().width), 0.5f);
    EXPECT_NEAR(r.height, float(GetParam().height), 0.5f);
    ExpectOnScreen(loading->imageFill);
    ExpectOnScreen(loading->status);
    ExpectReadable(loading->gameObject());
}

TEST_P(PanelLayoutTest, TheHeaderFitsWithoutOverlaps) {
    UITopBar* bar = MakeTopBar(ui.root);
    engine::Canvas::ForceUpdateCanvases();
    // The level and the two currencies are measured by the parent of their text, so the box around
    // the label counts and not just the letters.
    std::vector<engine::Component*> parts = {bar->levelText->transform()->parent(),
                                             bar->playerName,
                                             bar->softText->transform()->parent(),
                                             bar->hardText->transform()->parent(),
                                             bar->dailyBtn,
                                             bar->spinBtn,
                                             bar->settingBtn};
    for (size_t i = 0; i < parts.size(); ++i) {
        ExpectOnScreen(parts[i]);
        // Starting after i compares each pair once and no part with itself: 7 parts make 21 pairs.
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(ScreenRect(parts[i]).Overlaps(ScreenRect(parts[j])))
                << parts[i]->name() << " and " << parts[j]->name();
    }
    ExpectReadable(bar->gameObject());
}

TEST_P(PanelLayoutTest, TheToastComesInBelowTheHeader) {
    UITopBar* bar = MakeTopBar(ui.root);
    UIToast* toast = MakeToast(ui.root);
    toast->Toast("NOT ENOUGH MONEY!", false, ToastType::Error);
    // Lets the toast finish coming in, so that its resting place is measured and not a point on
    // the way.
    Frames(40);
    engine::Canvas::ForceUpdateCanvases();
    engine::Component* strip = toast->backGround;
    ExpectOnScreen(strip);
    // Y grows upwards, so the top of the strip has to be at or under the bottom of the header.
    EXPECT_LE(ScreenRect(strip).yMax(), ScreenRect(bar).yMin() + 0.5f);
    ExpectReadable(toast->gameObject());

    toast->Hide();
    Frames(30);
    // The bottom edge of the strip is past the top of the screen, so no part of it is left
    // showing.
    EXPECT_GE(ScreenRect(strip).yMin(), float(GetParam().height)) << "gone above the screen";
}

TEST_P(PanelLayoutTest, OverTheRaceScreensTheToastStandsAboveTheCardsTitle) {
    // "No video ready" comes up over the crash and result cards, a privacy failure over the
    // options: none of their titles may be hidden behind the notice.
    UIToast* toast = MakeToast(ui.root);
    struct Case {
        UIGameState state;
        PopupBase* screen;
    } cases[] = {
        {UIGameState::Lose, MakeLoseScreen(ui.root)},
        {UIGameState::Complete, MakeCompleteScreen(ui.root)},
        {UIGameState::Setting, MakePauseScreen(ui.root)},
    };
    for (const Case& c : cases) {
        // The state is set by hand and the screen switched on directly, without the manager's own
        // switching. The toast takes its place from this state, so it must be set before Toast is
        // called.
        ui.manager->lastStateActive = c.state;
        c.screen->gameObject()->SetActive(true);
        toast->Toast("No video ready. Try again soon!", false, ToastType::Error);
        Frames(40);
        engine::Canvas::ForceUpdateCanvases();
        engine::Component* strip = toast->backGround;
        engine::Transform* header = c.screen->transform()->Find("Card/Header");
        // The header is found by its path, so renaming Card or Header in a builder stops the test
        // here, before the pointer is used.
        ASSERT_NE(header, nullptr) << c.screen->name();
        ExpectOnScreen(strip);
        EXPECT_GE(ScreenRect(strip).yMin(),
                  ScreenRect(header->GetComponent<engine::Image>()).yMax() - 0.5f)
            << c.screen->name();
        ExpectReadable(toast->gameObject());
        // Switched off again so that the next card is measured with no other one up.
        c.screen->gameObject()->SetActive(false);
    }

    // The same toast is used again after three race screens, which shows that it works out its
    // place at each showing and does not keep the last one. The top bar is built only now, as the
    // cases above have none.
    ui.manager->lastStateActive = UIGameState::Garage;
    UITopBar* bar = MakeTopBar(ui.root);
    toast->Toast("NOT ENOUGH MONEY!", false, ToastType::Error);
    Frames(40);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_LE(ScreenRect(toast->backGround).yMax(), ScreenRect(bar).yMin() + 0.5f)
        << "back under the garage's header";
}

TEST_P(PanelLayoutTest, TheSplashPanelFits) {
    SplashScene* splash = MakeSplashScene();
    (void)splash;
    SplashLoading::ShowLoading("Init data, please wait...!", 5, false);
    Frames(3);
    engine::Canvas::ForceUpdateCanvases();
    SplashLoading* panel = SplashLoading::instance();
    ExpectOnScreen(panel->message);
    // The parent is measured because it frames the whole bar, whatever the loading image inside it
    // does.
    ExpectOnScreen(panel->loadingImage->transform()->parent());
    ExpectOnScreen(panel->content->transform()->Find("Emblem"));
    ExpectReadable(panel->gameObject());
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelLayoutTest,
                         testing::Values(ScreenSize{1920, 1080},  // 16:9
                                         ScreenSize{1280, 720},   // a small 16:9 window
                                         ScreenSize{2400, 1080},  // a 20:9 phone
                                         ScreenSize{2560, 1080},  // 21:9
                                         ScreenSize{1440, 1080},  // 4:3
                                         ScreenSize{1024, 768}),  // a small 4:3 tablet
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                             // Gives names such as 1920x1080. Test names may hold only letters,
                             // digits and underscores and must differ, so no size may be listed
                             // twice.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
