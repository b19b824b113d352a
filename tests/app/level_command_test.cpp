// The level picture: a whole course in one picture, with the start, checkpoints, hazards and
// finish pointed at where they really are; and the command's arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app_options.h"
#include "engine/game_object.h"
#include "engine/render/presentation.h"
#include "engine/render/texture.h"
#include "game/race/level_schema.h"
#include "game/race/race_fixture.h"
#include "game_launcher.h"
#include "level_command.h"
#include "support/runtime_fixture.h"

namespace {

using app::LevelMarker;
using Kind = LevelMarker::Kind;

// The test level with a hazard of a kind the picture has never heard of: anything that is not
// scenery must be pointed at, once (its look is part of it).
constexpr const char* kBeaconLevel = R"({
  "format": "flipline-level", "version": 1,
  "root": {"name": "BeaconLevel",
    "components": [{"type": "Level", "startPoint": "StartGate/Spawn", "startAnim": "StartGate"}],
    "children": [
      {"name": "Ground", "components": [{"type": "Terrain",
        "points": [[-30, 0], [0, 0], [40, 0], [60, 6], [100, 6], [140, 6]]}]},
      {"name": "StartGate", "piece": "start_gate"},
      {"name": "Checkpoint", "piece": "checkpoint", "position": [25, 0.45, 0]},
      {"name": "Group", "position": [40, 0, 0], "children": [
        {"name": "Beacon", "position": [30, 6, 0], "components": [{"type": "Beacon"}],
         "children": [{"name": "Shape", "components": [{"type": "Look", "shape": "sign"}]}]}]},
      {"name": "Finish", "piece": "finish_line", "position": [120, 6, 0]}
    ]}})";

// A crowded stretch: a piece of two kinds, three of one kind side by side, one more of that
// kind further on, and hazards of two kinds packed closer than their labels are wide (each
// kind far enough from its own to keep a label).
constexpr const char* kCrowdedLevel = R"({
  "format": "flipline-level", "version": 1,
  "root": {"name": "CrowdedLevel",
    "components": [{"type": "Level", "startPoint": "StartGate/Spawn", "startAnim": "StartGate"}],
    "children": [
      {"name": "Ground", "components": [{"type": "Terrain",
        "points": [[-30, 0], [0, 0], [60, 0], [120, 0], [160, 0]]}]},
      {"name": "StartGate", "piece": "start_gate"},
      {"name": "Both", "position": [20, 0, 0], "components": [{"type": "Beacon"}, {"type": "Buoy"}]},
      {"name": "RowA", "position": [40, 0, 0], "components": [{"type": "Beacon"}]},
      {"name": "RowB", "position": [41.5, 0, 0], "components": [{"type": "Beacon"}]},
      {"name": "RowC", "position": [43, 0, 0], "components": [{"type": "Beacon"}]},
      {"name": "Later", "position": [60, 0, 0], "components": [{"type": "Beacon"}]},
      {"name": "P1", "position": [80, 0, 0], "components": [{"type": "Buoy"}]},
      {"name": "P2", "position": [81.6, 0, 0], "components": [{"type": "Beacon"}]},
      {"name": "P3", "position": [83.2, 0, 0], "components": [{"type": "Buoy"}]},
      {"name": "P4", "position": [84.8, 0, 0], "components": [{"type": "Beacon"}]},
      {"name": "P5", "position": [86.4, 0, 0], "components": [{"type": "Buoy"}]},
      {"name": "Finish", "piece": "finish_line", "position": [140, 0, 0]}
    ]}})";

// Empty behaviours that stand for kinds the picture has no special case for; their registered
// names are what its labels must show.
struct Beacon : engine::Behaviour {};
struct Buoy : engine::Behaviour {};

// Sets up a race world, two extra component kinds, two level files and a headless presentation.
// The device is 320 by 180 while the tests ask for pictures 800 to 1200 wide, so a picture's size
// must not depend on the device's.
class LevelPictureTest : public race_testing::RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        // The name given here is the one the level JSON uses as a component's type, so both kinds
        // are registered before a test loads either level.
        flipline::LevelComponents::Register(
            {"Beacon",
             {},
             {},
             {},
             nullptr,
             [](engine::GameObject& g, const nlohmann::json&) -> engine::Component* {
                 return g.AddComponent<Beacon>();
             }});
        flipline::LevelComponents::Register(
            {"Buoy",
             {},
             {},
             {},
             nullptr,
             [](engine::GameObject& g, const nlohmann::json&) -> engine::Component* {
                 return g.AddComponent<Buoy>();
             }});
        WriteLevel("beacon_level", kBeaconLevel);
        WriteLevel("crowded_level", kCrowdedLevel);
        engine::Presentation::Options o;
        o.device.headless = true;
        o.device.width = 320;
        o.device.height = 180;
        presentation = std::make_unique<engine::Presentation>(o);
        ASSERT_TRUE(presentation->ok());
    }
    // Takes things down in the reverse order of SetUp: the presentation was made on top of the
    // base fixture's world, so it goes first.
    void TearDown() override {
        presentation.reset();
        RaceTest::TearDown();
    }
    std::unique_ptr<engine::Presentation> presentation;
};

// Finds a pixel in rows stored top to bottom, four bytes a pixel. In a picture 1200 wide, pixel
// (3, 2) starts at byte (2 * 1200 + 3) * 4 = 9612. The bounds are not checked, so callers must
// pass a point inside the picture.
const uint8_t* At(const app::LevelPicture& pic, int x, int y) {
    return &pic.rgba[(static_cast<size_t>(y) * pic.width + x) * 4];
}

TEST_F(LevelPictureTest, PointsAtEveryPieceWhereItStandsInTheWorld) {
    app::LevelPicture pic = app::RenderLevelPicture(2, 1200, "beacon_level");
    EXPECT_EQ(pic.levelFile, "beacon_level");
    ASSERT_EQ(pic.rgba.size(), static_cast<size_t>(pic.width) * pic.height * 4);
    EXPECT_EQ(pic.width, 1200);

    // Four and no more: the ground gets no marker, and the Look on the Beacon's child belongs to
    // the Beacon instead of counting as a second hazard. The assert also guards the fixed indices
    // below.
    ASSERT_EQ(pic.markers.size(), 4u);
    struct Expected {
        Kind kind;
        const char* label;
        float x, y;
    };
    // Listed in the order the markers must come, from left to right along the course. The Beacon's
    // 70 is its group's 40 plus its own 30, so a marker that used the local position would land at
    // 30 and fail.
    const Expected expected[] = {{Kind::Start, "START", 0.0f, 0.95f},
                                 {Kind::Checkpoint, "CP1", 25.0f, 0.45f},
                                 {Kind::Hazard, "Beacon", 70.0f, 6.0f},
                                 {Kind::Finish, "FINISH", 120.0f, 6.0f}};
    for (size_t i = 0; i < 4; ++i) {
        const LevelMarker& m = pic.markers[i];
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(m.kind, expected[i].kind);
        EXPECT_EQ(m.label, expected[i].label);
        EXPECT_NEAR(m.worldX, expected[i].x, 1e-3f) << "world position, parents included";
        EXPECT_NEAR(m.worldY, expected[i].y, 1e-3f);
        // The course fills the picture's width: a point's column is its share of the world.
        float share = (m.worldX - pic.left) / (pic.right - pic.left);
        // If the picture ran exactly from -30 to 140, the Beacon at 70 would have a share of 100 /
        // 170 = 0.588 and sit near column 706 of 1200. Three pixels are allowed for rounding.
        EXPECT_NEAR(m.pixelX, share * pic.width, 3.0f);
        // World heights grow upwards and picture rows downwards, so the share is measured from the
        // top edge. It is applied to the height left under the label band, since the world is
        // drawn only there.
        float down = (pic.top - m.worldY) / (pic.top - pic.bottom);
        EXPECT_NEAR(m.pixelY, pic.bandHeight + down * (pic.height - pic.bandHeight), 3.0f);
    }
    // The whole ground is inside, with the finish at its far end.
    EXPECT_LE(pic.left, -30.0f);
    // The terrain points run from x = -30 to x = 140, past the finish at 120, so these bounds
    // prove that the picture is fitted to the ground and not just to the markers.
    EXPECT_GE(pic.right, 140.0f);
    EXPECT_LT(pic.bottom, 0.0f);
    EXPECT_GT(pic.top, 6.0f);
}

TEST_F(LevelPictureTest, DrawsTheSkyOverTheGroundAndTheLabelsOverTheWorld) {
    app::LevelPicture pic = app::RenderLevelPicture(2, 1000, "beacon_level");
    // Both samples below are placed relative to the band, so there must be a fair stretch of world
    // under it for them to fall on different things.
    ASSERT_GT(pic.height, pic.bandHeight + 100);
    // Sky at the top of the world, earth at its bottom: the camera saw the level, not a blank.
    const uint8_t* sky = At(pic, pic.width / 2, pic.bandHeight + 2);
    // Sampled 85 percent of the way down the world part: with a height of 400 and a band of 100
    // that is row 100 + 255 = 355.
    const uint8_t* earth =
        At(pic, pic.width / 2, pic.bandHeight + (pic.height - pic.bandHeight) * 85 / 100);
    int difference = 0;
    for (int c = 0; c < 3; ++c)
        difference += std::abs(sky[c] - earth[c]);
    // The sum runs over red, green and blue, so it can reach 765; a picture of one flat colour
    // would give 0.
    EXPECT_GT(difference, 60);
    for (const LevelMarker& m : pic.markers) {
        SCOPED_TRACE(m.label);
        const uint8_t* dot = At(pic, m.pixelX, m.pixelY);
        // Taken in the marker's own column, in the second row under the band, where the stem
        // passes on its way from the label down to the dot.
        const uint8_t* stem = At(pic, m.pixelX, pic.bandHeight + 1);
        // The dot and its stem share a colour that names the kind.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(dot[c], stem[c], 80) << "channel " << c;
    }
    // Indices 2 and 0 rely on the marker order that the previous test checks. Comparing two
    // channels of one pixel leaves the exact shade free while still telling red from green.
    const uint8_t* hazard = At(pic, pic.markers[2].pixelX, pic.markers[2].pixelY);
    const uint8_t* start = At(pic, pic.markers[0].pixelX, pic.markers[0].pixelY);
    EXPECT_GT(hazard[0], hazard[1] + 80) << "hazards in red";
    EXPECT_GT(start[1], start[0] + 80) << "the start in green";
}

TEST_F(LevelPictureTest, GivesEachPieceOneLabelAndKeepsLabelsApart) {
    app::LevelPicture pic = app::RenderLevelPicture(2, 800, "crowded_level");
    std::vector<std::pair<std::string, float>> hazards;
    for (const LevelMarker& m : pic.markers)
        if (m.kind == Kind::Hazard) hazards.push_back({m.label, m.worldX});
    // Both carries two kinds, so its names are joined in one label. RowA to RowC stand 1.5 apart
    // and merge into one label at the first one's x, while Later, 17 beyond RowC, gets its own. P1
    // to P5 are 1.6 apart, but those of the same kind are 3.2 apart, which is too far to merge.
    // The two escaped bytes are the UTF-8 multiplication sign; the literal is split after them
    // because a hex escape would otherwise swallow the 3 as another digit.
    const std::vector<std::pair<std::string, float>> expected = {{"Beacon + Buoy", 20.0f},
                                                                 {"Beacon \xC3\x97"
                                                                  "3",
                                                                  40.0f},
                                                                 {"Beacon", 60.0f},
                                                                 {"Buoy", 80.0f},
                                                                 {"Beacon", 81.6f},
                                                                 {"Buoy", 83.2f},
                                                                 {"Beacon", 84.8f},
                                                                 {"Buoy", 86.4f}};
    // Fatal on a mismatch, because the loop below reads both lists by the same index.
    ASSERT_EQ(hazards.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(hazards[i].first, expected[i].first) << i;
        EXPECT_NEAR(hazards[i].second, expected[i].second, 1e-3f) << i;
    }
    // Five labels within five metres need more rows than the band used to have; none may be
    // drawn over another, and the world starts below the last row.
    int lowest = 0;
    for (size_t i = 0; i < pic.markers.size(); ++i) {
        const LevelMarker& a = pic.markers[i];
        lowest = std::max(lowest, a.labelRow);
        // A label near either end must be shifted to stay inside the picture, so its x need not be
        // centred on its marker.
        EXPECT_GE(a.labelX, 0);
        EXPECT_LE(a.labelX + a.labelWidth, pic.width);
        for (size_t j = i + 1; j < pic.markers.size(); ++j) {
            const LevelMarker& b = pic.markers[j];
            // Labels on different rows may share columns; only pairs on the same row can collide.
            if (a.labelRow != b.labelRow) continue;
            // Labels may touch but not overlap. One at 100 with a width of 40 ends at 140, so a
            // neighbour starting at 140 passes and one starting at 139 fails.
            bool apart = a.labelX + a.labelWidth <= b.labelX || b.labelX + b.labelWidth <= a.labelX;
            EXPECT_TRUE(apart) << a.label << " and " << b.label << " on row " << a.labelRow;
        }
    }
    // Rows count from 0, so this asks for at least five. Spread over the 190 units of ground, 800
    // pixels give about 4.2 a unit, which puts P1 and P5 some 27 pixels apart: too close for their
    // labels to share a row.
    EXPECT_GE(lowest, 4);
    // The band has to grow with the rows in use; with the lowest row at 4 it must be taller than
    // 26 + 72 = 98.
    EXPECT_GT(pic.bandHeight, 26 + lowest * 18);
    for (const LevelMarker& m : pic.markers)
        EXPECT_GT(m.pixelY, pic.bandHeight) << m.label;
}

struct CommandResult {
    int code;
    std::string out, err;
};

// Runs the command inside the test process, with "level" put before the given words and both
// output streams caught, so a test can check the exit code and the text together.
CommandResult Level(const std::string& dataDir, std::vector<std::string> args) {
    app::AppOptions o;
    o.dataDir = dataDir;
    o.command = {"level"};
    o.command.insert(o.command.end(), args.begin(), args.end());
    std::ostringstream out, err;
    int code = app::RunCommand(o, out, err);
    return {code, out.str(), err.str()};
}

// Holds just a temporary folder and starts no engine, so the command has to manage from the bare
// options.
class LevelCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = testing_support::MakeTempDir("level-cmd"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(LevelCommandTest, WritesThePictureOfAShippedLevel) {
    std::string png = dir + "/level1.png";
    CommandResult r = Level(dir, {"render", "1", png, "--width", "640"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("level_01"), std::string::npos) << r.out;
    // Started only after the command has returned, to load the picture back; the command itself
    // got no runtime from the test.
    engine::Runtime runtime(testing_support::TestOptions(dir));
    auto picture = engine::Texture::Load(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 640);
    // The command line sets the width alone, so the height follows from the course and is only
    // checked for being plausible.
    EXPECT_GT(picture->height(), 100);
}

TEST_F(LevelCommandTest, RefusesWhatItCannotDraw) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // Code 2 marks a request that makes no sense: missing words, an unknown action, a bad level or
    // a bad width. Code 1 marks a proper request whose picture could not be written. Levels count
    // from 1, so 0 is refused like a word, and a width flag without a value fails like one that is
    // too small.
    const Case cases[] = {
        {{}, 2, "what to do"},
        {{"paint", "1", "x.png"}, 2, "unknown action 'paint'"},
        {{"render", "1"}, 2, "a level and a picture file"},
        {{"render", "one", "x.png"}, 2, "not 'one'"},
        {{"render", "0", "x.png"}, 2, "not '0'"},
        {{"render", "1", "x.png", "--width", "12"}, 2, "--width needs"},
        {{"render", "1", "x.png", "--width"}, 2, "--width needs"},
        {{"render", "9999", "x.png"}, 2, "9999"},
        {{"render", "1", "/no/such/folder/x.png", "--width", "300"}, 1, "cannot write"},
    };
    for (const Case& c : cases) {
        // Joins the arguments so that a failure shows which command line caused it.
        std::string words;
        for (const auto& a : c.args)
            words += a + " ";
        SCOPED_TRACE(words);
        CommandResult r = Level(dir, c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
