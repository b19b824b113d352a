// The pause, lose and result screens as a player sees them at 1280x720, drawn by the pinned
// software renderer and compared with their reference pictures: a big win's amount beside the
// advertisement mark, the revive line, the switches' words and the centred buttons.
#include <gtest/gtest.h>

#include <memory>

#include "../game/ui/result_screens_fixture.h"
#include "engine/render/graphics_device.h"
#include "engine/render/presentation.h"
#include "screenshot_compare.h"

namespace {

class RaceScreensScreenshotTest : public screen_test::ResultScreensTest {
  protected:
    void SetUp() override {
        ResultScreensTest::SetUp();
        presentation = screenshot_test::HeadlessPresentation();
        engine::Screen::SetSize(1280, 720);
        Frames(2);
    }
    void TearDown() override {
        presentation.reset();
        ResultScreensTest::TearDown();
    }
    void ExpectPicture(const char* name) {
        int w = 0, h = 0;
        std::vector<uint8_t> shot = presentation->device().ReadPixels(&w, &h);
        ASSERT_EQ(w, 1280);
        ASSERT_EQ(h, 720);
        screenshot_test::ExpectMatchesReference(shot, w, h, name, dataDir);
    }

    std::unique_ptr<engine::Presentation> presentation;
};

TEST_F(RaceScreensScreenshotTest, PauseLoseAndResultScreensMatchTheirPictures) {
    ASSERT_TRUE(presentation->ok());
    ASSERT_TRUE(presentation->device().software());
    ui.manager->ShowSetting(true);
    Seconds(1.0);
    ExpectPicture("race_pause");
    ui.manager->ShowLose(true, 5);
    Seconds(1.5);
    ExpectPicture("race_lose");
    // Level 16, three stars, five flips: 6,500 gold, 19,500 offered.
    data->gameData().playerLevel = 17;
    ui.manager->ShowComplete(16, 3, 5);
    Seconds(6.0);  // the stars are in and the confetti has fallen
    ASSERT_EQ(complete->x3RewardText->text(), "19,500");
    ExpectPicture("race_result");
}

}  // namespace
