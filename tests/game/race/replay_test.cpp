// Replays: the text format, and riding a recorded run again bit for bit, headless or with the
// screen up; the shipped replays finish their levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/runtime.h"
#include "game/race/race_replay.h"
#include "race_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
// The build can define this path itself. Without it the shipped replays are looked up relative to
// the directory the tests run from.
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace {

using flipline::Replay;
using flipline::ReplayError;

// The arguments go gas, brake, counter-clockwise, clockwise, the order of the letters G, B, L and
// R in the replay text. C(true, false, true, false) is therefore written as GL, and all four false
// as a dash.
bike::BikeControls C(bool gas, bool brake, bool ccw, bool cw) {
    bike::BikeControls c;
    c.gas = gas;
    c.brake = brake;
    c.rotateCounterClockwise = ccw;
    c.rotateClockwise = cw;
    return c;
}

// Comparing bit patterns is stricter than comparing floats: a difference in the last digit fails,
// and so does 0.0 against -0.0. The copy through memcpy reads the bits without breaking the
// aliasing rules.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

TEST(ReplayFormat, WritesRunsAndReadsThemBack) {
    Replay r;
    r.level = 3;
    r.bike = 2;
    r.rider = 4;
    // Three runs follow, 5 steps with nothing held, 7 with gas and a left lean, and 1 with brake
    // and a right lean. Together they make 13 steps, but only three lines of text.
    for (int i = 0; i < 5; ++i)
        r.steps.push_back(C(false, false, false, false));
    for (int i = 0; i < 7; ++i)
        r.steps.push_back(C(true, false, true, false));
    // A run of a single step still carries its count, so it is written as "BR 1" and not as a bare
    // "BR".
    r.steps.push_back(C(false, true, false, true));
    r.hasResult = true;
    r.result.outcome = "finished";
    r.result.time = 24.5166683f;
    r.result.stars = 2;
    r.result.flips = 1;
    r.result.position = {612.437f, -4.28125f};
    std::string text = flipline::WriteReplay(r);
    EXPECT_NE(text.find("\n- 5\nGL 7\nBR 1\nend\n"), std::string::npos) << text;
    Replay back = flipline::ReadReplay(text);
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.bike, 2);
    EXPECT_EQ(back.rider, 4);
    // This has to stop the test on a mismatch, because the loop below indexes both lists by the
    // length of the first.
    ASSERT_EQ(back.steps.size(), r.steps.size());
    for (size_t i = 0; i < r.steps.size(); ++i)
        EXPECT_EQ(flipline::ControlsText(back.steps[i]), flipline::ControlsText(r.steps[i]));
    EXPECT_TRUE(back.hasResult);
    EXPECT_EQ(back.result.outcome, "finished");
    EXPECT_EQ(Bits(back.result.time), Bits(r.result.time)) << "times survive bit for bit";
    EXPECT_EQ(Bits(back.result.position.y), Bits(r.result.position.y));
    EXPECT_EQ(back.result.flips, 1);
    EXPECT_EQ(text.find("upgrades"), std::string::npos) << "a bike without upgrades says nothing";
    EXPECT_EQ(back.upgrades, (std::array<int, 3>{}));

    // The same replay is written again with upgrades. The zero in the middle must stay in the
    // line, since a value is known only by its place among the three.
    r.upgrades = {3, 0, 2};
    text = flipline::WriteReplay(r);
    EXPECT_NE(text.find("\nrider 4\nupgrades 3 0 2\n"), std::string::npos) << text;
    EXPECT_EQ(flipline::ReadReplay(text).upgrades, (std::array<int, 3>{3, 0, 2}));
}

// The message is only a fragment of the expected error, so the wording around it may change
// without touching the table.
struct BadReplay {
    const char* text;
    const char* message;
};

class RefusedReplays : public ::testing::TestWithParam<BadReplay> {};

TEST_P(RefusedReplays, SayWhatAndWhere) {
    // The exception is caught by hand because two things about its text are checked: the fragment
    // for this case, and that the text opens with the file name passed to the reader.
    try {
        flipline::ReadReplay(GetParam().text, "run.replay");
        FAIL() << "accepted";
    } catch (const ReplayError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with the name and a colon.
        EXPECT_EQ(std::string(e.what()).rfind("run.replay:", 0), 0u);
    }
}

// Several cases sit right on a limit. Runs of 14000 and 401 each fit, but add up to 14401, one
// over the 14400 allowed. Two steps under a declared 3 are refused, as is a run of 0 steps. The
// longest count does not fit in 64 bits and 1e999 does not fit in a double, so both must be
// refused as numbers rather than wrapped or turned into infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedReplays,
    ::testing::Values(
        BadReplay{"hello\n", "not a replay"},
        BadReplay{"flipline-replay 1\nsteps 2\nGX 2\nend\n", "unknown controls 'GX'"},
        BadReplay{"flipline-replay 1\nsteps 3\nG 2\nend\n", "declares 3 steps"},
        BadReplay{"flipline-replay 1\nsteps 2\nG 2\n", "before its \"end\""},
        BadReplay{"flipline-replay 1\nbike 0\nsteps 0\nend\n", "'bike' needs"},
        BadReplay{"flipline-replay 1\nsteps 1\nG 0\nend\n", "a step count"},
        // Longer than a race may last: refused before anything is allocated.
        BadReplay{"flipline-replay 1\nsteps 99999999999\nG 99999999999\nend\n",
                  "longer than a race may last"},
        BadReplay{"flipline-replay 1\nsteps 14400\nG 14000\nB 401\nend\n",
                  "longer than a race may last"},
        BadReplay{"flipline-replay 1\nsteps 1\nG 99999999999999999999\nend\n", "a step count"},
        BadReplay{"flipline-replay 1\nlevel 99999999999\nsteps 0\nend\n", "'level' needs"},
        BadReplay{"flipline-replay 1\nresult finished stars 1e30\nsteps 0\nend\n",
                  "'stars' needs a whole number"},
        BadReplay{"flipline-replay 1\nresult finished flips -1\nsteps 0\nend\n",
                  "'flips' needs a whole number"},
        BadReplay{"flipline-replay 1\nresult finished time 1e999\nsteps 0\nend\n",
                  "'time' needs a number"}));

TEST(ReplayLimits, ARunAsLongAsTheRaceMayLastIsRead) {
    std::string text = "flipline-replay 1\nsteps " + std::to_string(flipline::kMaxReplaySteps) +
                       "\nG " + std::to_string(flipline::kMaxReplaySteps) + "\nend\n";
    EXPECT_EQ(flipline::ReadReplay(text).steps.size(), size_t(flipline::kMaxReplaySteps));
    // The number is spelled out here as well, 240 times 60, so that changing the limit fails a
    // test and cannot pass unnoticed.
    EXPECT_EQ(flipline::kMaxReplaySteps, 14400) << "240 s at 60 steps a second";
    // The race command allows longer runs with --max-seconds, and reads them back.
    std::string longer = "flipline-replay 1\nsteps 30000\nG 30000\nend\n";
    // At 60 steps a second 30000 steps are 500 seconds, over the default 240 but within the 600
    // asked for here.
    EXPECT_EQ(flipline::ReadReplay(longer, "r", flipline::ReplayStepsFor(600)).steps.size(),
              30000u);
}

// Gas all the way with a few leans, decided by the step: the same every run.
struct ScriptedRide : bike::ITouchInputSource {
    // Stays null until the session has built its race and asks for an input; until then the script
    // answers as if at step 0.
    const flipline::LevelController* race = nullptr;
    long Step() const { return race ? race->raceSteps() : 0; }
    // Each 300 steps hold gas for steps 0 to 259, nothing for 260 to 279 and brake for 280 to 299,
    // so gas and brake are never held together.
    bool GasPressed() const override { return Step() % 300 < 260; }
    bool BrakePressed() const override { return Step() % 300 >= 280; }
    // Leans repeat every 200 steps: clockwise for the 8 steps from 100, counter-clockwise for the
    // 6 steps from 150. Against the 300-step pattern of gas and brake, the whole script repeats
    // after 600 steps.
    bool RotateCounterClockwisePressed() const override {
        return Step() % 200 >= 150 && Step() % 200 < 156;
    }
    bool RotateClockwisePressed() const override {
        return Step() % 200 >= 100 && Step() % 200 < 108;
    }
};

class ReplayRideTest : public race_testing::RaceTest {
  protected:
    // Rides level `index` of the shipped levels with an input made for the race.
    flipline::RaceResult Ride(
        int index, bool screen,
        const std::function<const bike::ITouchInputSource*(const flipline::LevelController&)>&
            input,
        Replay* recording = nullptr, const std::vector<int>& stepsPerFrame = {}) {
        engine::Screen::SetSize(1280, 720);
        flipline::RaceSessionOptions o;
        o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), index);
        o.withScreen = screen;
        o.makeInput = input;
        o.maxRaceSeconds = 120.0f;
        flipline::RaceSession s(o);
        s.Begin();
        // Frames as a window gives them: some take no physics step, some several.
        auto* clock = dynamic_cast<engine::FixedStepClock*>(&engine::Runtime::Current().clock());
        size_t frame = 0;
        // Sets how much time the next frame carries, as a number of sixtieths of a second, going
        // round the list. An entry of 2 gives 2/60 s and an entry of 0 gives a frame in which no
        // time passes. With an empty list, or a clock that is not a fixed step one, the clock is
        // left alone.
        auto nextFrame = [&] {
            if (stepsPerFrame.empty() || !clock) return;
            clock->setStep(stepsPerFrame[frame++ % stepsPerFrame.size()] / 60.0);
        };
        // Called once by hand so that the first frame already follows the list; Run is handed the
        // same function for the others.
        nextFrame();
        flipline::RaceResult r = s.Run(40000, nextFrame);
        // The recording has to be copied out here, because the session is destroyed when this
        // method returns.
        if (recording) *recording = s.Recording();
        return r;
    }
    // Runs the fixture's own teardown and setup in the middle of a test, so that the next ride
    // starts from a fresh state. The order keeps the pair balanced with the setup before the test
    // and the teardown after it.
    void Restart() {
        RaceTest::TearDown();
        RaceTest::SetUp();
    }
};

TEST_F(ReplayRideTest, ARecordedRunRidesAgainBitForBitWithOrWithoutTheScreen) {
    ScriptedRide script;
    Replay recorded;
    flipline::RaceResult first = Ride(
        1, false,
        [&](const flipline::LevelController& race) {
            script.race = &race;
            return &script;
        },
        &recorded);
    ASSERT_NE(first.outcome, "timeout");
    // More than 300 steps means that the script went through one whole round of gas, coasting and
    // brake with both leans, so the replay has each control to reproduce.
    ASSERT_GT(recorded.steps.size(), 300u);
    // The rides below use the steps read back from text, so anything lost in writing or reading
    // would show up as a different ride.
    Replay text = flipline::ReadReplay(flipline::WriteReplay(recorded));

    for (bool screen : {false, true}) {
        SCOPED_TRACE(screen ? "with the screen" : "headless");
        Restart();
        // The lambda hands the session a bare pointer, so the input is owned out here, where it
        // outlives the ride. Each pass makes a new one bound to its own race.
        std::unique_ptr<flipline::ReplayInput> input;
        flipline::RaceResult again = Ride(1, screen, [&](const flipline::LevelController& race) {
            input = std::make_unique<flipline::ReplayInput>(text.steps, race);
            return input.get();
        });
        EXPECT_EQ(again.outcome, first.outcome);
        EXPECT_EQ(again.steps, first.steps);
        EXPECT_EQ(Bits(again.time), Bits(first.time));
        EXPECT_EQ(Bits(again.position.x), Bits(first.position.x));
        EXPECT_EQ(Bits(again.position.y), Bits(first.position.y));
        EXPECT_EQ(again.flips, first.flips);
        // Both rides must agree on whether there was a crash before the crash place is read from
        // either of them.
        ASSERT_EQ(again.crash.has_value(), first.crash.has_value());
        if (first.crash) {
            EXPECT_EQ(Bits(again.crash->x), Bits(first.crash->x));
        }
    }
}

class ShippedReplays : public ReplayRideTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedReplays, FinishTheirLevelAsRecorded) {
    int level = GetParam();
    // The zero is part of the fixed text, so this path is right for one-digit levels only, such as
    // the 1 to 3 used here.
    std::string path =
        std::string(FLIPLINE_ASSETS_DIR) + "/levels/level_0" + std::to_string(level) + ".replay";
    Replay replay = flipline::LoadReplayFile(path);
    ASSERT_EQ(replay.level, level);
    ASSERT_TRUE(replay.hasResult);
    std::unique_ptr<flipline::ReplayInput> input;
    flipline::RaceResult r = Ride(level, false, [&](const flipline::LevelController& race) {
        input = std::make_unique<flipline::ReplayInput>(replay.steps, race);
        return input.get();
    });
    EXPECT_EQ(r.outcome, "finished");
    EXPECT_EQ(Bits(r.time), Bits(replay.result.time))
        << r.time << " against " << replay.result.time;
    EXPECT_EQ(Bits(r.position.x), Bits(replay.result.position.x));
    // Three stars are within reach: the recorded run earns them on this level's times.
    const flipline::LevelStarConfig& stars = flipline::ShippedCatalogues()
                                                 .levels.listLevel[static_cast<size_t>(level - 1)]
                                                 .levelStarConfig;
    // A recording of 24.5 s would need a three star limit above 24.5 and a timeMin of at least
    // 24.0. The second check keeps timeMin from being set more than half a second faster than the
    // recorded run.
    EXPECT_LT(r.time, stars.star3);
    EXPECT_GE(stars.timeMin, r.time - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedReplays, ::testing::Values(1, 2, 3));

struct UnevenRide {
    int level;
    bool screen;
};

class UnevenFrames : public ReplayRideTest, public ::testing::WithParamInterface<UnevenRide> {};

// A window's frames take 0, 1, 2 or 3 physics steps as the display and the machine allow; the
// recorded run must still act step by step and end where it ended when recorded.
TEST_P(UnevenFrames, ARecordedRunEndsAsRecordedWhateverTheStepsPerFrame) {
    // The number is padded to two digits, giving level_01 and level_12. The longest name used
    // takes 23 characters and its terminator, which fits in the 32.
    char name[32];
    std::snprintf(name, sizeof name, "/levels/level_%02d.replay", GetParam().level);
    Replay replay = flipline::LoadReplayFile(std::string(FLIPLINE_ASSETS_DIR) + name);
    ASSERT_TRUE(replay.hasResult);
    std::unique_ptr<flipline::ReplayInput> input;
    Replay recorded;
    // The list at the end of this call holds 14 steps in 12 frames, with two empty frames in a row
    // and jumps of 3, so input read once a frame would drift away from the recording.
    flipline::RaceResult r =
        Ride(GetParam().level, GetParam().screen,
             [&](const flipline::LevelController& race) {
                 input = std::make_unique<flipline::ReplayInput>(replay.steps, race);
                 return input.get();
             },
             &recorded, {0, 1, 2, 3, 1, 0, 2, 1, 3, 0, 0, 1});
    EXPECT_EQ(r.outcome, "finished");
    EXPECT_EQ(Bits(r.time), Bits(replay.result.time))
        << r.time << " against " << replay.result.time;
    EXPECT_EQ(Bits(r.position.x), Bits(replay.result.position.x));
    EXPECT_EQ(Bits(r.position.y), Bits(replay.result.position.y));
    EXPECT_EQ(r.flips, replay.result.flips);
    // What the race recorded is what acted: the same controls, step for step.
    ASSERT_GE(recorded.steps.size(), replay.steps.size() - 1);
    // The new recording may be one step shorter than the old, so only the steps that both have are
    // compared. Differences are counted, which gives one failure with a total instead of one for
    // each step.
    size_t differing = 0;
    for (size_t i = 0; i < std::min(recorded.steps.size(), replay.steps.size()); ++i)
        differing +=
            flipline::ControlsText(recorded.steps[i]) != flipline::ControlsText(replay.steps[i]);
    EXPECT_EQ(differing, 0u);
}

// Level 1 runs with the screen up, while 12 and 20 add other levels headless.
INSTANTIATE_TEST_SUITE_P(Levels, UnevenFrames,
                         ::testing::Values(UnevenRide{1, true}, UnevenRide{12, false},
                                           UnevenRide{20, false}));

}  // namespace
