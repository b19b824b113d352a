// Races drawn by the pinned software renderer and compared with their reference pictures: the
// five kinds of ground, a dark level, a crash and the finish, from the shipped recorded runs.
// The world only: the screens over the race have pictures of their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "bike/bike_input.h"
#include "engine/render/graphics_device.h"
#include "engine/render/presentation.h"
#include "game/race/level_controller.h"
#include "game/race/race_replay.h"
#include "game/race/race_selection.h"
#include "game/race/race_session.h"
#include "screenshot_compare.h"
#include "support/runtime_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace {

// The level is padded to two digits: 1 gives "/levels/level_01.replay" under the assets folder.
std::string ReplayPath(int level) {
    char name[64];
    std::snprintf(name, sizeof name, "/levels/level_%02d.replay", level);
    return std::string(FLIPLINE_ASSETS_DIR) + name;
}

// Full throttle leaning back: the bike loops over and the rider lands on his head.
struct LoopOver : bike::ITouchInputSource {
    bool GasPressed() const override { return true; }
    bool BrakePressed() const override { return false; }
    bool RotateCounterClockwisePressed() const override { return true; }
    bool RotateClockwisePressed() const override { return false; }
};

// Rides a level in a real race session and photographs it. Ride builds the session and steps
// frames until the bike may go, the tests step further to their moment, and ExpectPicture reads
// the pixels back and compares them.
class RaceScreenshotTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        presentation = screenshot_test::HeadlessPresentation();
    }
    void TearDown() override {
        // The session goes first because it holds a plain pointer to an input it does not own, and
        // the presentation goes before the base runtime is taken down.
        session.reset();
        presentation.reset();
        RuntimeTest::TearDown();
    }

    // Level `level` ridden by its recorded run (or `input`), from the moment the bike may go.
    flipline::LevelController* Ride(int level, const bike::ITouchInputSource* input = nullptr) {
        replay = flipline::LoadReplayFile(ReplayPath(level));
        flipline::RaceSessionOptions o;
        o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), level);
        if (input) {
            // A caller's input is passed by address and stays the caller's: it must live as long
            // as frames are run.
            o.input = input;
        } else {
            // ReplayInput needs the level controller, which does not exist yet at this point, so
            // the session gets a function to call once it has one. The fixture keeps the object
            // and the session receives only a pointer to it.
            o.makeInput = [this](const flipline::LevelController& race) {
                replayInput = std::make_unique<flipline::ReplayInput>(replay.steps, race);
                return replayInput.get();
            };
        }
        session = std::make_unique<flipline::RaceSession>(o);
        session->Begin();
        flipline::LevelController* race = nullptr;
        // The controller may be null for the first frames, so it is fetched again on each turn.
        // Waiting stops after 600 frames, so a race that does not start cannot hang the test.
        for (int i = 0; i < 600; ++i) {
            race = session->controller();
            if (race && race->isRacing) break;
            Frames(1);
        }
        return race;
    }
    // Tests the condition before each frame and once more after the last, so one that comes true
    // on the final frame still counts. With `most` at 0 no frame runs and only the check is made.
    // The condition can be called twice for the same frame, so it must not change anything.
    bool FramesUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most && !done(); ++i)
            Frames(1);
        return done();
    }
    void ExpectPicture(const std::string& name) {
        int w = 0, h = 0;
        std::vector<uint8_t> shot = presentation->device().ReadPixels(&w, &h);
        ASSERT_EQ(w, 1280);
        ASSERT_EQ(h, 720);
        // A whole landscape, not an empty sky: many colours all over.
        std::set<uint32_t> colours;
        // Steps 28 bytes, which is every seventh pixel at four bytes each, and counts distinct
        // values of the first three bytes. A plain sky would give few, and this fails with a
        // clearer reason than a picture mismatch.
        for (size_t i = 0; i < shot.size(); i += 4 * 7)
            colours.insert(uint32_t(shot[i]) << 16 | uint32_t(shot[i + 1]) << 8 | shot[i + 2]);
        EXPECT_GT(colours.size(), 500u) << name;
        screenshot_test::ExpectMatchesReference(shot, w, h, name, dataDir);
    }

    std::unique_ptr<engine::Presentation> presentation;
    // A member, not a local of Ride, so the recorded steps are still there while the session plays
    // them.
    flipline::Replay replay;
    // Declared before the session, so that it is also destroyed after it: members go in reverse
    // order.
    std::unique_ptr<flipline::ReplayInput> replayInput;
    std::unique_ptr<flipline::RaceSession> session;
};

struct Moment {
    int level;
    int frames;  // after the bike may go
    const char* name;
};

// Each Moment becomes a test of its own, with a fresh runtime, presentation and session, so one
// ground's race leaves nothing behind for the next.
class RaceGrounds : public RaceScreenshotTest, public testing::WithParamInterface<Moment> {};

TEST_P(RaceGrounds, MatchTheirPictures) {
    ASSERT_TRUE(presentation->ok());
    ASSERT_TRUE(presentation->device().software());
    const Moment& m = GetParam();
    ASSERT_NE(Ride(m.level), nullptr);
    Frames(m.frames);
    // The run must still be going at the chosen frame; otherwise the picture would show what
    // follows the ride instead of the ground.
    ASSERT_FALSE(session->Done());
    ExpectPicture(m.name);
}

// The last argument names each case after its picture, as in MatchTheirPictures/race_grass, so a
// failure tells which reference to look at. The names must stay unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, RaceGrounds,
                         testing::Values(Moment{1, 240, "race_grass"}, Moment{2, 300, "race_sand"},
                                         Moment{6, 300, "race_snow"}, Moment{11, 300, "race_rock"},
                                         Moment{10, 300, "race_lava"},
                                         Moment{15, 420, "race_dusk"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceScreenshotTest, TheCrashMatchesItsPicture) {
    LoopOver loop;
    flipline::LevelController* race = Ride(1, &loop);
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return race->isEndGame; }, 900)) << "the rider came off";
    // isEndGame is set by a crash and by a finish alike, so the outcome is what tells them apart.
    EXPECT_EQ(race->outcome, flipline::LevelController::Outcome::Crashed);
    // Frames go on after the end, so the picture shows the crash half a minute of steps short of
    // nothing settled: exactly 30 frames in.
    Frames(30);
    ExpectPicture("race_crash");
}

TEST_F(RaceScreenshotTest, TheFinishMatchesItsPicture) {
    flipline::LevelController* race = Ride(1);
    ASSERT_NE(race, nullptr);
    // The limit is far above the crash test's 900 frames, because here the whole recorded run has
    // to be ridden.
    ASSERT_TRUE(FramesUntil([&] { return race->isEndGame; }, 3000)) << "the run finished";
    EXPECT_EQ(race->outcome, flipline::LevelController::Outcome::Finished);
    Frames(60);
    ExpectPicture("race_finish");
}

}  // namespace
