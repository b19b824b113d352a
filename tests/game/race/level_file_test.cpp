// Level files: the shipped ones load and build; bad data is refused with the file and the
// object named; a race falls back to the demo level when its own is refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/layer_mask.h"
#include "game/race/level.h"
#include "game/race/level_file.h"
#include "game/race/start_point.h"
#include "game/race/terrain_piece.h"
#include "race_fixture.h"

namespace {

using flipline::LevelLoadError;
using flipline::ParseLevel;

class LevelFileTest : public race_testing::RaceTest {};

// A level around one extra child object (JSON text).
std::string LevelWith(const std::string& child) {
    // The extra child follows Spawn, so it sits at index 1 and its path in messages starts with
    // "Broken/". The rest of the level is valid, which leaves the child as the one possible cause
    // of a refusal.
    return R"({"format": "flipline-level", "version": 1, "root": {"name": "Broken",
      "components": [{"type": "Level", "startPoint": "Spawn"}],
      "children": [{"name": "Spawn"}, )" +
           child + "]}}";
}

TEST_F(LevelFileTest, ShippedLevelsLoadAndBuild) {
    for (const char* name : {"level_demo", "level_01", "level_02", "level_03"}) {
        SCOPED_TRACE(name);
        flipline::LevelAsset asset = flipline::LoadLevelAsset(name);
        engine::GameObject* root = asset.levelTemplate.Instantiate();
        auto* level = root->GetComponent<flipline::Level>();
        ASSERT_NE(level, nullptr);
        // A start point equal to the root would mean that the name in the file had not been found.
        EXPECT_NE(level->startPoint(), root->transform()) << "the start point resolves";
        ASSERT_NE(level->startAnim(), nullptr);
        EXPECT_FALSE(level->meshGenerators().empty());
        level->GenMesh();
        // The level is checked for readiness a few frames after its meshes are asked for, not
        // straight after the call.
        Frames(5);
        EXPECT_TRUE(level->levelReady);
        engine::Object::Destroy(root);
        // Gives the destroyed level a frame to go before the next one is built.
        Frames(1);
    }
    EXPECT_FALSE(flipline::LoadLevelAsset("level_03").levelTemplate.name().empty());
}

struct BadLevel {
    const char* what;
    std::string text;
    // The path from the root's name down to the object at fault, such as Broken/Saw.
    const char* object;   // expected in the message
    const char* message;  // expected in the message
};

class RefusedLevels : public LevelFileTest, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(RefusedLevels, NameTheFileAndTheObject) {
    try {
        // The text is passed in directly, so the file name serves just as the label that the
        // message has to begin with.
        ParseLevel("levels/bad.json", GetParam().text);
        // Reached when the bad level is accepted. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << GetParam().what << ": accepted";
    } catch (const LevelLoadError& e) {
        std::string m = e.what();
        // Searching backwards from position 0 can match just at the very start, so this checks for
        // a prefix.
        EXPECT_EQ(m.rfind("levels/bad.json: ", 0), 0u) << m;
        EXPECT_NE(m.find(GetParam().object), std::string::npos) << m;
        EXPECT_NE(m.find(GetParam().message), std::string::npos) << m;
    }
}

// Each case breaks one rule and expects the words for that rule. In the wrong-kind case '/Spawn'
// is found, and the complaint is about its missing Rigidbody2D, unlike 'Carrier', which names no
// object at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLevels,
    ::testing::Values(
        BadLevel{"malformed JSON", R"({"format": "flipline-level", "version": 1, "root": {)", "",
                 "malformed JSON"},
        BadLevel{"not a level", R"({"root": {}})", "", "not a level file"},
        BadLevel{"unknown component",
                 LevelWith(R"({"name": "Saw", "components": [{"type": "SpinningSaw"}]})"),
                 "Broken/Saw", "unknown component type 'SpinningSaw'"},
        BadLevel{"missing reference", LevelWith(R"({"name": "Gate", "components": [
                     {"type": "StartPoint", "bikeKeep": "Carrier"}]})"),
                 "Broken/Gate", "'bikeKeep' names no object: 'Carrier'"},
        BadLevel{"reference to the wrong kind of object",
                 LevelWith(R"({"name": "Gate", "components": [
                     {"type": "StartPoint", "bikeKeep": ".", "objectToMove": "/Spawn"}]})"),
                 "Broken/Gate", "names '/Spawn', which has no Rigidbody2D"},
        BadLevel{
            "unknown field",
            LevelWith(R"({"name": "Box", "components": [{"type": "Prop", "colour": "#fff"}]})"),
            "Broken/Box", "'colour' is not a field"},
        BadLevel{"wrong kind of value",
                 LevelWith(R"({"name": "Box", "components": [{"type": "Prop", "size": 3}]})"),
                 "Broken/Box", "'size' must be [x, y]"},
        BadLevel{"unknown piece", LevelWith(R"({"name": "Thing", "piece": "no_such_piece"})"),
                 "Broken/Thing", "unknown piece 'no_such_piece'"},
        BadLevel{"clip event nobody takes",
                 LevelWith(R"({"name": "Spinner", "components": [{"type": "Animator", "clips": [
                     {"name": "go", "length": 1, "events": [{"time": 0.5, "function": "Boom"}]}]}]})"),
                 "Broken/Spinner", "no component here takes the event 'Boom'"},
        BadLevel{"checkpoint without its forwarder", LevelWith(R"({"name": "CP", "components": [
                     {"type": "BoxCollider2D", "isTrigger": true}, {"type": "CheckPoint"}]})"),
                 "Broken/CP", "needs a TriggerForwarder"},
        BadLevel{"unknown layer", LevelWith(R"({"name": "Odd", "layer": "Lava"})"), "Broken/Odd",
                 "unknown layer 'Lava'"},
        BadLevel{"no Level at the root",
                 R"({"format": "flipline-level", "version": 1, "root": {"name": "Bare"}})", "Bare",
                 "must carry the Level component"}));

TEST_F(LevelFileTest, PiecesTakeTheirPlacementAndSetFields) {
    flipline::LevelAsset asset = ParseLevel("levels/ok.json", LevelWith(R"(
        {"name": "Jump", "piece": "kicker", "position": [40, 2, 0],
         "set": {"Prop": {"size": [6, 2]}}})"));
    // Index 1, because LevelWith puts Spawn first.
    const nlohmann::json& jump = asset.description["children"][1];
    EXPECT_EQ(jump["name"], "Jump");
    EXPECT_EQ(jump["position"][0], 40);
    EXPECT_EQ(jump["layer"], engine::LayerMask::kGround) << "layer names become numbers";
    // The set block is matched to a component by its type and replaces just the fields it names:
    // the size becomes 6 by 2, while solid still comes from the piece.
    EXPECT_EQ(jump["components"][0]["size"][0], 6);
    EXPECT_EQ(jump["components"][0]["solid"], true) << "the piece's own fields stay";
}

TEST_F(LevelFileTest, ARefusedLevelFallsBackToTheDemo) {
    WriteLevel("broken", LevelWith(R"({"name": "Saw", "components": [{"type": "SpinningSaw"}]})"));
    // Has to exist before the race starts, since the refusal is logged while the level loads.
    engine::LogCapture log;
    flipline::LevelController* race = StartRace("broken");
    // A refused level must not stop the race: it has to get as far as racing, on the demo level.
    ASSERT_TRUE(UntilRacing(race));
    EXPECT_EQ(race->loadedLevel, "level_demo");
    // The log has to keep the file and the object path, because the fallback would otherwise hide
    // which level was bad.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "broken.json: Broken/Saw: unknown component"));
}

TEST_F(LevelFileTest, AMissingLevelFileFallsBackToTheDemo) {
    engine::LogCapture log;
    // No file of this name is written, so the loader fails before there is any text to parse. The
    // outcome has to match that of a refused file: the demo level and a logged reason.
    flipline::LevelController* race = StartRace("no_such_level");
    ASSERT_TRUE(UntilRacing(race));
    EXPECT_EQ(race->loadedLevel, "level_demo");
    EXPECT_TRUE(log.Contains("levels/no_such_level.json: no such level file"));
}

}  // namespace
