// The garage's home, bike and rider screens over the showroom, drawn by the pinned software
// renderer and compared with their reference pictures.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "../game/garage/garage_fixture.h"
#include "engine/game_object.h"
#include "engine/render/graphics_device.h"
#include "engine/render/presentation.h"
#include "game/garage/ui_garage.h"
#include "screenshot_compare.h"

namespace {

// Adds a headless presentation to the garage fixture. It is made after the base set-up and
// released before the base teardown, so the two nest.
class GarageScreenshotTest : public garage_test::GarageGameTest {
  protected:
    void SetUp() override {
        GarageGameTest::SetUp();
        presentation = screenshot_test::HeadlessPresentation();
    }
    void TearDown() override {
        presentation.reset();
        GarageGameTest::TearDown();
    }
    std::vector<uint8_t> Shot(int& w, int& h) { return presentation->device().ReadPixels(&w, &h); }

    std::unique_ptr<engine::Presentation> presentation;
};

TEST_F(GarageScreenshotTest, HomeBikeAndRiderScreensMatchTheirPictures) {
    ASSERT_TRUE(presentation->ok());
    ASSERT_TRUE(presentation->device().software());
    ASSERT_TRUE(StartReturning());
    auto* garage = engine::FindObjectOfType<flipline::UIGarage>(true);
    ASSERT_NE(garage, nullptr);
    // The garage has to arrive at Home by its own start-up before the loop below begins to switch
    // screens.
    ASSERT_TRUE(
        RunUntil([&] { return garage->lastStateActive == flipline::UIGaraSelectState::Home; }));
    struct Screen {
        flipline::UIGaraSelectState state;
        const char* name;
    } screens[] = {{flipline::UIGaraSelectState::Home, "garage_home"},
                   {flipline::UIGaraSelectState::SelectBike, "garage_bike"},
                   {flipline::UIGaraSelectState::SelectCharacter, "garage_rider"}};
    for (const Screen& s : screens) {
        garage->SetGaraUI(s.state);
        // The picture depends on this count: anything still moving on the screen would be caught
        // at another point with more or fewer frames.
        Frames(60);
        int w = 0, h = 0;
        std::vector<uint8_t> shot = Shot(w, h);
        ASSERT_EQ(w, 1280);
        ASSERT_EQ(h, 720);
        // The room is drawn, not a blank backdrop: many colours all over.
        std::set<uint32_t> colours;
        // Four bytes a pixel and every seventh pixel: 1280x720 gives about 131,700 samples. The
        // first three bytes are packed into one number and the fourth is ignored, so a difference
        // in it alone adds no colour.
        for (size_t i = 0; i < shot.size(); i += 4 * 7)
            colours.insert(uint32_t(shot[i]) << 16 | uint32_t(shot[i + 1]) << 8 | shot[i + 2]);
        EXPECT_GT(colours.size(), 800u) << s.name;
        screenshot_test::ExpectMatchesReference(shot, w, h, s.name, dataDir);
    }
}

}  // namespace
