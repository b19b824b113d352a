/*
 * Runs short scripts through the driver inside a test runtime and checks the outcome, the exit
 * code, the failure text and the number of frames used. Run parses the text, launches a driver and
 * steps frames until it stops; ExpectPassed or ExpectFailure then reads the state it left behind.
 * Probes registered by a test let script checks see engine values, and Watcher records what a game
 * object saw meanwhile. Most frame counts are one starting frame plus the steps' own time at 60
 * frames a second.
 */
#include "game/driver/script_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "driver_fixture.h"
#include "engine/detail/app_state.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"
#include "engine/time.h"
#include "engine/wall_time.h"
#include "game/driver/driver_probes.h"
#include "game/driver/script_parser.h"

using namespace flipline::driver;

namespace {

// Counts the frames a key is held and hears the app going to the background.
class Watcher : public engine::Behaviour {
  public:
    int heldFrames = 0, downs = 0;
    std::vector<bool> pauses;

  protected:
    void Update() override {
        // GetKey is true on each frame the key is down and GetKeyDown only on the frame it goes
        // down, so adding the bools counts held frames and separate presses.
        heldFrames += engine::Input::GetKey(engine::KeyCode::RightArrow);
        downs += engine::Input::GetKeyDown(engine::KeyCode::RightArrow);
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class ScriptDriverTest : public driver_test::DriverTest {
  protected:
    // Runs the script to its end; returns the frames it took.
    int Run(const std::string& text, double timeLimit = 600.0) {
        ParseResult parsed = ParseScript(text, "t.flip");
        EXPECT_TRUE(parsed.ok()) << parsed.errors[0].message;
        ScriptDriver::Options o;
        o.timeLimit = timeLimit;
        // Lines go to the fixture rather than to a console, so ExpectFailure can demand exactly
        // one.
        o.report = [this](const std::string& line) { reports.push_back(line); };
        driver = ScriptDriver::Launch(std::move(parsed.script), o);
        int frames = 0;
        // The cap ends the loop if the driver never stops; the outcome is then still Running and
        // both Expect helpers fail.
        while (driver->outcome() == ScriptDriver::Outcome::Running && frames < 100000) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // A probe with the value the function gives at the time of asking.
    void Probe(const std::string& name, std::function<std::string()> value) {
        // The lambda keeps the function, not its result, so a check later in the script sees the
        // value of that moment.
        DriverProbes::Get().Register(
            name, [value](const std::string&) { return ProbeReading::Value(value()); });
    }
    // Failure must show in all places at once: outcome, exit code, stored text, a single report
    // line and the app quitting.
    void ExpectFailure(const std::string& failure) {
        EXPECT_EQ(driver->outcome(), ScriptDriver::Outcome::Failed);
        EXPECT_EQ(driver->exitCode(), 1);
        EXPECT_EQ(driver->failure(), failure);
        // Guards the index below; it leaves only this helper, and the calling test carries on.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], failure);
        EXPECT_TRUE(engine::Application::isQuitting());
    }
    void ExpectPassed() {
        EXPECT_EQ(driver->outcome(), ScriptDriver::Outcome::Passed) << driver->failure();
        EXPECT_EQ(driver->exitCode(), 0);
        EXPECT_TRUE(reports.empty());
        EXPECT_TRUE(engine::Application::isQuitting());
    }

    ScriptDriver* driver = nullptr;
    std::vector<std::string> reports;
};

TEST_F(ScriptDriverTest, WaitsTakeTheirFramesGameSecondsAndRealSeconds) {
    // Steps begin after the first frame.
    EXPECT_EQ(Run("wait 10 frames"), 11);
    ExpectPassed();
    StartOver();
    engine::Time::setTimeScale(0.5f);
    // At half speed 0.5 game seconds last 1 real second, which is 60 frames, plus the starting
    // frame.
    EXPECT_NEAR(Run("wait 0.5 seconds"), 1 + 60, 1);
    StartOver();
    engine::Time::setTimeScale(0.5f);
    // Real seconds ignore the time scale, so the same 0.5 takes 30 frames.
    EXPECT_NEAR(Run("wait 0.5 realseconds"), 1 + 30, 1);
}

TEST_F(ScriptDriverTest, TapsReachButtonsByPathAndScreenPoint) {
    int plays = 0, shops = 0;
    engine::Button* play = MakeButton("Play", canvas, {0, 200});  // 100 px from the top
    play->onClick.AddListener([&] { ++plays; });
    MakeText("Label", play->transform(), "Play");
    engine::Button* shop = MakeButton("Shop", canvas, {0, -200});
    shop->onClick.AddListener([&] { ++shops; });
    int frames =
        Run("tap Canvas/Play\n"
            "tap Play/Label\n"  // the label takes no touches: the button under it does
            "tap 400 100\n");   // screenshot pixels: origin top-left, so Play and not Shop
    ExpectPassed();
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(shops, 0);
    // One starting frame, then two frames for each of the three taps: 7.
    EXPECT_EQ(frames, 1 + 3 * 2);
}

TEST_F(ScriptDriverTest, ATapThatWouldNotReachItsWidgetStopsTheScript) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // Positions are offsets from the screen's centre at (400, 300): Covered at -200 lies at x 200,
    // and Away at 1000 lies at x 1400. On a screen 800 wide, x 800 is already outside.
    const Case cases[] = {
        {"tap Canvas/Nope",
         "script t.flip:1: step \"tap Canvas/Nope\": no object at 'Canvas/Nope'"},
        {"tap Hidden", "script t.flip:1: step \"tap Hidden\": Canvas/Hidden is not active"},
        {"tap Covered",
         "script t.flip:1: step \"tap Covered\": Canvas/Covered is covered by Canvas/Shade at "
         "(200, 300)"},
        {"tap Away",
         "script t.flip:1: step \"tap Away\": Canvas/Away is off screen, its centre "
         "at (1400, 300)"},
        {"tap World",
         "script t.flip:1: step \"tap World\": World is not a UI element; tap a "
         "screen point instead"},
        {"wait 1 frame\ntap 800 10",
         "script t.flip:2: step \"tap 800 10\": the point is off the 800x600 screen"},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        MakeButton("Hidden", canvas)->gameObject()->SetActive(false);
        // The only button with a listener; a refused tap must not click it on the way to failing.
        MakeButton("Covered", canvas, {-200, 0})->onClick.AddListener([&] { ++clicks; });
        // Added after Covered and larger than it, so it is drawn on top and takes the touch at the
        // button's centre.
        Element("Shade", canvas, {-200, 0}, {300, 300})->AddComponent<engine::Image>();
        MakeButton("Away", canvas, {1000, 0});
        engine::GameObject::Create("World");
        Run(c.script);
        ExpectFailure(c.failure);
        EXPECT_EQ(clicks, 0) << c.script;
        // The list belongs to the fixture and outlives StartOver; without this the next case would
        // find two reports.
        reports.clear();
        StartOver();
    }
}

TEST_F(ScriptDriverTest, ChecksPassOrStopTheScriptWithTheStepAndWhatWasFound) {
    MakeText("Title", canvas, "Shop");
    int later = 0;
    Probe("later", [&] {
        ++later;
        return "x";
    });
    Run("check text Canvas/Title == Shop\n"
        "# a comment between\n"
        "check not visible Canvas/Title   # it is shown\n"
        "check later == x\n");
    ExpectFailure(
        "script t.flip:3: step \"check not visible Canvas/Title\": visible Canvas/Title is "
        "\"true\", expected not true");
    EXPECT_EQ(later, 0);  // nothing after a failed step runs
    // The failure also reaches the app's own exit code, not just the driver's.
    EXPECT_EQ(runtime->app().exitCode, 1);
}

TEST_F(ScriptDriverTest, WaitUntilPollsEachFrameAndFailsOnItsTimeout) {
    Probe("frame", [] { return std::to_string(engine::Time::frameCount()); });
    // The last check could not hold by then, so a pass shows that quit ends the script before it.
    EXPECT_EQ(Run("wait_until frame >= 20\nquit\ncheck frame == 0\n"), 20);
    ExpectPassed();
    StartOver();
    int frames = Run("wait 1 frame\nwait_until state == Garage timeout 0.5");
    // A probe with no reading counts as "not yet" rather than as an error, and its reason ends up
    // in the timeout message.
    ExpectFailure(
        "script t.flip:2: step \"wait_until state == Garage timeout 0.5\": still not so after "
        "0.5 s: state: there is no screen switcher (UIManager) yet");
    EXPECT_NEAR(frames, 2 + 30, 1);
}

TEST_F(ScriptDriverTest, ClockNetworkAndBackgroundStepsChangeTheEngine) {
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<Watcher>();
    Probe("online", [] {
        return engine::Application::internetReachability() ==
                       engine::NetworkReachability::NotReachable
                   ? "no"
                   : "yes";
    });
    Probe("paused", [] { return engine::Application::isPaused() ? "yes" : "no"; });
    Probe("date", [] { return engine::WallTime::Format(engine::WallTime::UtcNow()); });
    // The set clock keeps running: 90 frames are 1.5 s, shown as :01. The steps after background
    // also show that the script goes on while the app is paused.
    Run("clock \"2030-01-02 03:04\"\n"
        "check date == \"2030-01-02 03:04:00\"\n"
        "wait 90 frames\n"
        "check date == \"2030-01-02 03:04:01\"\n"
        "offline\n"
        "check online == no\n"
        "background\n"
        "check paused == yes\n"
        "online\n"
        "foreground\n"
        "check online == yes\n"
        "check paused == no\n");
    ExpectPassed();
    // One pause and one resume; going offline and online must not add calls.
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
}

TEST_F(ScriptDriverTest, KeysAreHeldForTheirTimeAndPressedUntilReleased) {
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<Watcher>();
    Probe("gas", [] { return engine::Input::GetKey(engine::KeyCode::RightArrow) ? "on" : "off"; });
    Run("hold gas 0.5\n"
        "check gas == off\n"
        "press gas\n"
        "check gas == on\n"
        "wait 9 frames\n"
        "release gas\n"
        "check gas == off\n"
        "key right down\n"
        "key right up\n");
    ExpectPassed();
    // One press each from hold, press and key.
    EXPECT_EQ(watcher->downs, 3);
    // 30 frames for the half-second hold, 10 from press to release around the 9-frame wait, and 1
    // between key down and key up.
    EXPECT_EQ(watcher->heldFrames, 30 + 10 + 1);
}

TEST_F(ScriptDriverTest, AScreenshotNeedsSomethingDrawn) {
    Run("screenshot shot.png");
    ExpectFailure(
        "script t.flip:1: step \"screenshot shot.png\": nothing is drawn in this run, so there is "
        "no picture to take");
}

// Adds a headless presentation of the same 800x600 size as the screen, which gives screenshots a
// picture to read.
class DrawnScriptTest : public ScriptDriverTest {
  protected:
    void SetUp() override {
        ScriptDriverTest::SetUp();
        engine::Presentation::Options o;
        o.device.headless = true;
        o.device.width = 800;
        o.device.height = 600;
        screen = std::make_unique<engine::Presentation>(o);
        ASSERT_TRUE(screen->ok());
    }
    void TearDown() override {
        // Objects go while the device they drew on still lives.
        runtime.reset();
        screen.reset();
        ScriptDriverTest::TearDown();
    }
    std::unique_ptr<engine::Presentation> screen;
};

TEST_F(DrawnScriptTest, ScreenshotsArePngPicturesOfTheFrame) {
    // The test does not create the shots folder itself, so this path also needs the driver to make
    // it.
    std::string shot = dataDir + "/shots/first.png";
    Run("screenshot " + shot + "\nscreenshot " + dataDir + "/second.png");
    ExpectPassed();
    for (const std::string& file : {shot, dataDir + "/second.png"}) {
        std::ifstream in(file, std::ios::binary);
        char magic[8] = {};
        in.read(magic, 8);
        // These eight bytes open every PNG file. A missing or short file leaves zeros in the
        // buffer and fails here.
        EXPECT_EQ(std::string(magic, 8), "\x89PNG\r\n\x1a\n") << file;
    }
}

TEST_F(ScriptDriverTest, AScriptPastItsTimeLimitFailsInTheStepItIsIn) {
    int frames = Run("wait 1 frame\nwait 10 seconds\nquit\n", 1.0);
    ExpectFailure(
        "script t.flip:2: step \"wait 10 seconds\": the script ran past its time limit of 1 s");
    // The limit covers the whole script, not the step: 1 s is 60 frames, and the starting frame
    // makes 61.
    EXPECT_NEAR(frames, 61, 1);
    StartOver();
    // A frozen game still runs out of time.
    engine::Time::setTimeScale(0.0f);
    // At time scale 0 the wait never ends by itself, so the limit has to count real time.
    Run("wait 1 seconds", 0.5);
    EXPECT_EQ(driver->outcome(), ScriptDriver::Outcome::Failed);
}

TEST_F(ScriptDriverTest, AGameThatQuitsBeforeTheScriptEndsFailsTheRun) {
    ParseResult parsed = ParseScript("wait 1 frame\nwait 100 frames\n", "t.flip");
    ScriptDriver::Options o;
    o.report = [this](const std::string& line) { reports.push_back(line); };
    // Launched by hand because Run would play the script to its end, while here the game must quit
    // in the middle.
    driver = ScriptDriver::Launch(std::move(parsed.script), o);
    Frames(10);
    engine::Application::Quit(0);
    // The game quits with 0, but the unfinished script turns the process result into 1.
    EXPECT_EQ(runtime->Run(), 1);
    ExpectFailure(
        "script t.flip:2: step \"wait 100 frames\": the game quit before the script ended");
}

}  // namespace
