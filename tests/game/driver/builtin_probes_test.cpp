/*
 * Tests the probes that answer a named question about the running game, such as what a label says
 * or whether an object can be seen. The fixture registers them on a DriverProbes, and each test
 * sets up interface objects, player data, log lines or analytics events before reading. Readings
 * go mostly through Value, which expects an answer, or Error, which expects a refusal; both return
 * the text, so exact wording can be compared. The wording matters because it tells a script's
 * author what to correct.
 */
#include "game/driver/builtin_probes.h"

#include <gtest/gtest.h>

#include "driver_fixture.h"
#include "engine/log.h"
#include "game/data/data_manager.h"
#include "services/analytics_service.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

using namespace flipline::driver;

namespace {

class BuiltinProbesTest : public driver_test::DriverTest {
  protected:
    void SetUp() override {
        DriverTest::SetUp();
        // Runs before each test body, and log probes report lines from their registration on, so
        // what a test logs is in their range.
        RegisterBuiltinProbes(probes);
    }
    std::string Value(const std::string& probe, const std::string& argument = "") {
        ProbeReading r = probes.Read(probe, argument);
        EXPECT_TRUE(r.ok) << probe << " " << argument << ": " << r.value;
        return r.value;
    }
    // A refusal carries its message in value, the same field an answer uses, so ok is what tells
    // the two apart.
    std::string Error(const std::string& probe, const std::string& argument = "") {
        ProbeReading r = probes.Read(probe, argument);
        EXPECT_FALSE(r.ok) << probe << " " << argument << " read " << r.value;
        return r.value;
    }
    DriverProbes probes;
};

TEST_F(BuiltinProbesTest, TextReadsWhatIsShownWithoutColourTags) {
    MakeText("Title", canvas, "<color=#FF0000>Daily</color> <b>reward</b>");
    engine::Button* claim = MakeButton("Claim", canvas, {0, -100});
    MakeText("Label", claim->transform(), "Claim x2");
    engine::GameObject* pair = Element("Pair", canvas);
    MakeText("A", pair->transform(), "a");
    MakeText("B", pair->transform(), "b");

    EXPECT_EQ(Value("text", "Canvas/Title"), "Daily reward");
    EXPECT_EQ(Value("text", "Canvas/Claim"), "Claim x2");  // the one text below a button
    // A path need not start at the root: Claim is found without naming Canvas first.
    EXPECT_EQ(Value("text", "Claim/Label"), "Claim x2");
    EXPECT_NE(Error("text", "Canvas/Pair").find("has 2 texts below it"), std::string::npos);
    // The four are the title, the label on the button and the two in Pair. With more than one
    // candidate the probe refuses to choose and offers the first path as an example.
    EXPECT_EQ(Error("text", "Canvas"), "Canvas has 4 texts below it, e.g. Canvas/Title; name one");
    EXPECT_EQ(Error("text", "Canvas/Nope"), "no object at 'Canvas/Nope'");
    engine::GameObject* empty = Element("Empty", canvas);
    (void)empty;
    // Messages give the full path, here Canvas/Empty, even when the script used a short one.
    EXPECT_EQ(Error("text", "Empty"), "Canvas/Empty has no text");
}

TEST_F(BuiltinProbesTest, VisibleMeansActiveOnScreenAndNotFadedOut) {
    engine::GameObject* panel = Element("Panel", canvas, {0, 0}, {400, 300});
    engine::GameObject* play = Element("Play", panel->transform());
    EXPECT_EQ(Value("visible", "Panel/Play"), "true");

    // Switching off a parent hides the child, and the note names the parent as the cause, not the
    // object that was asked about.
    panel->SetActive(false);
    ProbeReading off = probes.Read("visible", "Panel/Play");
    EXPECT_EQ(off.value, "false");
    EXPECT_EQ(off.note, "Canvas/Panel is switched off");
    panel->SetActive(true);

    // Parked beyond the right edge, as sliding screens are between shows.
    static_cast<engine::RectTransform*>(panel->transform())->setAnchoredPosition({1200, 0});
    ProbeReading parked = probes.Read("visible", "Panel/Play");
    EXPECT_EQ(parked.value, "false");
    EXPECT_NE(parked.note.find("off screen"), std::string::npos);
    static_cast<engine::RectTransform*>(panel->transform())->setAnchoredPosition({350, 0});
    EXPECT_EQ(Value("visible", "Panel"), "true");  // half on screen is on screen

    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // The group sits on the panel but fades the button inside it as well. Zero alpha counts as
    // hidden, while 0.3 is still visible.
    group->setAlpha(0.0f);
    ProbeReading faded = probes.Read("visible", "Panel/Play");
    EXPECT_EQ(faded.value, "false");
    EXPECT_EQ(faded.note, "faded out by a canvas group");
    group->setAlpha(0.3f);
    EXPECT_EQ(Value("visible", "Panel/Play"), "true");

    // A width of 0 is enough to count as having no size, even with a height of 50.
    static_cast<engine::RectTransform*>(play->transform())->setSizeDelta({0, 50});
    EXPECT_EQ(probes.Read("visible", "Panel/Play").note, "it has no size");

    // Objects outside the UI only need to be active.
    engine::GameObject* bike = engine::GameObject::Create("Bike");
    EXPECT_EQ(Value("visible", "Bike"), "true");
    bike->SetActive(false);
    EXPECT_EQ(Value("visible", "Bike"), "false");
}

TEST_F(BuiltinProbesTest, DataReadsThePlayerRecordByItsJsonPath) {
    // The probe has a different message for each stage: no manager, a manager whose data is not
    // loaded, and, further down, a wrong path into loaded data.
    EXPECT_EQ(Error("data", "softCurrency"), "there is no player data (no DataManager)");
    auto* g = engine::GameObject::Create("DataManager");
    g->SetActive(false);
    auto* dm = g->AddComponent<flipline::DataManager>();
    ASSERT_TRUE(dm->LoadDefinitions(std::string(FLIPLINE_ASSETS_DIR) + "/data"));
    g->SetActive(true);
    // The catalogues are read by now, but DoLoad has not run, so there is still no record to
    // answer from.
    EXPECT_EQ(Error("data", "softCurrency"), "the player data is not loaded yet");
    dm->StartCoroutine(dm->DoLoad());
    for (int i = 0; i < 10 && !dm->isLoaded; ++i)
        Frames(1);
    ASSERT_TRUE(dm->isLoaded);
    // Changed without calling Save, so the readings below show the record in memory and not the
    // file.
    dm->gameData().softCurrency = 750;
    dm->gameData().playerName = "Rider One";

    EXPECT_EQ(Value("data", "softCurrency"), "750");
    EXPECT_EQ(Value("data", "playerName"), "Rider One");
    EXPECT_EQ(Value("data", "canShowRate"), "true");
    // Enums read as their names, list positions count from 0, and a whole float keeps its decimal,
    // as in 18.0.
    EXPECT_EQ(Value("data", "controlType"), "Button");
    EXPECT_EQ(Value("data", "bikeDatas.0.isOwner"), "true");
    EXPECT_EQ(Value("data", "bikeDatas.0.upgrade.0.name"), "max_speed");
    EXPECT_EQ(Value("data", "bikeDatas.0.upgrade.0.valueBase"), "18.0");

    std::string noField = Error("data", "coins");
    // Finding the prefix at position 0 means the message starts with it. The rest of the field
    // list is left open, so fields added later do not break the test.
    EXPECT_EQ(noField.rfind("the player data has no field 'coins' (fields: playerName, ", 0), 0u)
        << noField;
    // Taken from the data, so the bike catalogue can grow without touching this test as long as it
    // stays below 100 bikes.
    size_t bikes = dm->gameData().bikeDatas.size();
    EXPECT_EQ(Error("data", "bikeDatas.99.isOwner"),
              "bikeDatas has " + std::to_string(bikes) + " items, so no item 99");
    EXPECT_EQ(Error("data", "bikeDatas.first"),
              "bikeDatas is a list: give a position, not 'first'");
    // A path that goes on past a plain value is refused, and the message shows that value.
    EXPECT_EQ(Error("data", "softCurrency.value"), "softCurrency is 750, it has no 'value'");
    EXPECT_NE(Error("data", "bikeDatas.0.speed").find("bikeDatas.0 has no field 'speed'"),
              std::string::npos);
}

TEST_F(BuiltinProbesTest, LogProbesSeeTheLinesWrittenSinceTheyWereRegistered) {
    engine::Debug::Log("before the driver");
    // A second set, registered after the first line was logged. The fixture's own probes were
    // registered earlier and could not show that older lines are left out.
    DriverProbes fresh;
    RegisterLogProbes(fresh);
    EXPECT_EQ(fresh.Read("log", "").value, "");
    engine::Debug::Log("[FileData] Save Done");
    engine::Debug::LogWarning("slow frame");
    engine::Debug::LogError("lost the save");
    // The log probe joins lines of all three levels in the order written, without a final line
    // break; log.errors leaves the warning out.
    EXPECT_EQ(fresh.Read("log", "").value, "[FileData] Save Done\nslow frame\nlost the save");
    EXPECT_EQ(fresh.Read("log.errors", "").value, "lost the save");
    engine::Debug::Log("[FileData] Save Done again");
    // Counts lines that contain the text, so "Save Done" and "Save Done again" make 2.
    EXPECT_EQ(fresh.Read("log.count", "Save Done").value, "2");
    EXPECT_EQ(fresh.Read("log.count", "before the driver").value, "0");
}

TEST_F(BuiltinProbesTest, EventReadsThisSessionsEventsOfOneName) {
    auto& analytics = services::AnalyticsService::Get();
    EXPECT_EQ(Value("event", "level_start"), "");  // nothing written yet
    analytics.LogEvent("level_start", {{"level_id", 4}, {"mode", "career"}});
    analytics.LogEvent("level_end", {{"level_id", 4}});
    analytics.LogEvent("level_start", {{"level_id", 5}, {"speed", 2.5}});
    // One JSON object per line in the order logged, with the level_end event between them left
    // out.
    EXPECT_EQ(Value("event", "level_start"),
              "{\"level_id\":4,\"mode\":\"career\"}\n{\"level_id\":5,\"speed\":2.5}");

    // A later session writes to the same file; the earlier one's events are not its own.
    services::AnalyticsService::Options next;
    next.sessionId = "second-session";
    // The new session id takes effect here: the two earlier level_start events drop out and the
    // reading is empty, not an error.
    analytics.Configure(next);
    EXPECT_EQ(Value("event", "level_start"), "");
    analytics.LogEvent("level_start", {{"level_id", 6}});
    EXPECT_EQ(Value("event", "level_start"), "{\"level_id\":6}");
}

}  // namespace
