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

// RaceTest supplies Frames, WriteLevel, StartRace and UntilRacing, so one fixture serves both the
// tests that just parse text and those that run a race on the result.
class LevelFileTest : public race_testing::RaceTest {};

// A level around one extra child object (JSON text).
std::string LevelWith(const std::string& child) {
    // The root is called Broken, so the paths expected in error messages start there. Spawn
    // satisfies the Level's startPoint; without it that name would lead to no object, and a test
    // could see a refusal that has nothing to do with its own child.
    return R"({"format": "flipline-level", "version": 1, "root": {"name": "Broken",
      "components": [{"type": "Level", "startPoint": "Spawn"}],
      "children": [{"name": "Spawn"}, )" +
           child + "]}}";
}

// `depth` objects, each the only child of the one before.
std::string NestedChildren(int depth) {
    // Openings and closings grow side by side and are joined once at the end, so building the text
    // takes no recursion however deep it goes. A depth of 2 gives two openings, an empty innermost
    // list and two closings; a depth of 0 gives an empty string.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "N", "children": [)";
        close += "]}";
    }
    return open + close;
}

// A level whose file pieces p0, p1, ... each place `uses` copies of the next one, `chain` deep.
std::string ChainedPieces(int chain, int uses) {
    std::string pieces;
    for (int i = 0; i < chain; ++i) {
        std::string children;
        // The test i + 1 < chain leaves the last piece without children, so the chain ends and no
        // piece names one that is not defined. The comma goes before each copy but the first, as
        // JSON allows none after the last.
        for (int u = 0; i + 1 < chain && u < uses; ++u)
            children += std::string(u ? ", " : "") + R"({"name": "C", "piece": "p)" +
                        std::to_string(i + 1) + R"("})";
        // Each piece holds a Q whose children are the copies of the next piece, so a piece adds
        // two levels to the tree. With 16 pieces used once, Broken is level 1, Top level 2 and the
        // last Q level 33, one past the limit of 32. With 8 pieces used ten times, the links hold
        // 2, 20, 200, 2000 and 20000 objects, so the total passes 20000 at the fifth.
        pieces += std::string(i ? ", " : "") + "\"p" + std::to_string(i) +
                  R"(": {"name": "P", "children": [{"name": "Q", "children": [)" + children +
                  "]}]}";
    }
    // The text stays small and shallow, as each piece is written once beside the others; size and
    // depth appear when the pieces are placed in each other. So these levels meet the limits on
    // objects, not the one on nested JSON.
    return R"({"format": "flipline-level", "version": 1, "pieces": {)" + pieces +
           R"(}, "root": {"name": "Broken", "components": [{"type": "Level", "startPoint": "Spawn"}],
           "children": [{"name": "Spawn"}, {"name": "Top", "piece": "p0"}]}})";
}

TEST_F(LevelFileTest, ShippedLevelsLoadAndBuild) {
    for (const char* name : {"level_demo", "level_01", "level_02", "level_03"}) {
        SCOPED_TRACE(name);
        flipline::LevelAsset asset = flipline::LoadLevelAsset(name);
        engine::GameObject* root = asset.levelTemplate.Instantiate();
        auto* level = root->GetComponent<flipline::Level>();
        ASSERT_NE(level, nullptr);
        EXPECT_NE(level->startPoint(), root->transform()) << "the start point resolves";
        ASSERT_NE(level->startAnim(), nullptr);
        EXPECT_FALSE(level->meshGenerators().empty());
        // No race runs here to prepare the level, so the test starts the meshes itself and gives
        // the level five frames to report that it is ready.
        level->GenMesh();
        Frames(5);
        EXPECT_TRUE(level->levelReady);
        // The frame after Destroy lets this level go before the next one is built, so that two
        // shipped levels do not share the scene.
        engine::Object::Destroy(root);
        Frames(1);
    }
    EXPECT_FALSE(flipline::LoadLevelAsset("level_03").levelTemplate.name().empty());
}

// One faulty level and what its refusal must say. The text is a std::string because some cases are
// put together by the helpers above. An empty object asks for nothing, since searching for an
// empty string succeeds at 0; it serves levels refused before there is an object to name.
struct BadLevel {
    const char* what;
    std::string text;
    const char* object;   // expected in the message
    const char* message;  // expected in the message
};

// LevelFileTest already brings gtest's Test base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test.
class RefusedLevels : public LevelFileTest, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(RefusedLevels, NameTheFileAndTheObject) {
    // FAIL leaves the test when the text is accepted. LevelLoadError is the one type caught: any
    // other exception, say one straight from the JSON library, escapes and gtest reports it as a
    // failure, so the cases also hold the parser to a single error type.
    try {
        ParseLevel("levels/bad.json", GetParam().text);
        FAIL() << GetParam().what << ": accepted";
    } catch (const LevelLoadError& e) {
        std::string m = e.what();
        // Starting rfind at 0 lets it match at the very beginning or not at all, which makes this
        // a starts-with test: the file's name has to lead the message.
        EXPECT_EQ(m.rfind("levels/bad.json: ", 0), 0u) << m;
        EXPECT_NE(m.find(GetParam().object), std::string::npos) << m;
        EXPECT_NE(m.find(GetParam().message), std::string::npos) << m;
    }
}

// Some cases are fine object by object and fail in sum. A at x 90000 and B at y 90000 each keep
// within 100000 m, yet B ends up about 127279 m from the origin. Wide stands at 60000 and its
// points run 60000 further, to 120000. Two nested scales of 100 make 10000. The path expected is
// that of the object where the sum goes wrong, B and not its parent A.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLevels,
    ::testing::Values(
        BadLevel{"malformed JSON", R"({"format": "flipline-level", "version": 1, "root": {)", "",
                 "malformed JSON"},
        BadLevel{"not a level", R"({"root": {}})", "", "not a level file"},
        BadLevel{"a format that is not a text", R"({"format": 0.0, "version": 1, "root": {}})", "",
                 "not a level file"},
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
        // Nesting, every kind of it, is bounded before anything deep is built or copied.
        BadLevel{"children nested 20,000 deep (353 KB)", LevelWith(NestedChildren(20000)),
                 "Broken/N/N/N", "nests deeper than 64 levels"},
        BadLevel{"a component nested deep",
                 LevelWith(R"({"name": "Deep", "components": [{"type": "Prop", "size": )" +
                           std::string(100, '[') + std::string(100, ']') + "}]}"),
                 "Broken/Deep", "nests deeper than 64 levels"},
        BadLevel{"pieces that nest objects deeper and deeper", ChainedPieces(16, 1),
                 "Broken/Top/Q/C/Q/C", "objects nest deeper than 32 levels"},
        BadLevel{"pieces that multiply", ChainedPieces(8, 10), "Broken/Top/Q/C",
                 "more than 20000 objects"},
        // Numbers out of range, with the object named.
        BadLevel{"a number beyond a double",
                 LevelWith(R"({"name": "Far", "position": [1e400, 0, 0]})"), "Broken/Far",
                 "a number out of range ('1e400')"},
        BadLevel{"a collider at 1e30", LevelWith(R"({"name": "Box", "position": [1e30, 0, 0],
                     "components": [{"type": "BoxCollider2D", "size": [1, 1]}]})"),
                 "Broken/Box", "'position' holds 1e+30"},
        BadLevel{"a collider 1e30 wide", LevelWith(R"({"name": "Box", "components": [
                     {"type": "BoxCollider2D", "size": [1e30, 1]}]})"),
                 "Broken/Box", "BoxCollider2D: 'size' holds 1e+30"},
        BadLevel{"the finish at 1e38",
                 LevelWith(R"({"name": "Finish", "piece": "finish_line", "position": [1e38, 0]})"),
                 "Broken/Finish", "'position' holds 1e+38"},
        BadLevel{"places that add up beyond the level's reach",
                 LevelWith(R"({"name": "A", "position": [90000, 0],
                     "children": [{"name": "B", "position": [0, 90000]}]})"),
                 "Broken/A/B", "m from the origin, beyond the 100000 m"},
        BadLevel{"a size beyond the level's reach",
                 LevelWith(R"({"name": "Wide", "position": [60000, 0], "components": [
                     {"type": "Terrain", "points": [[0, 0], [60000, 0]]}]})"),
                 "Broken/Wide", "Terrain: 'points' reaches beyond"},
        BadLevel{"a zero scale", LevelWith(R"({"name": "Flat", "scale": [1, 0, 1],
                     "components": [{"type": "BoxCollider2D", "size": [1, 1]}]})"),
                 "Broken/Flat", "'scale' 0 is out of range"},
        BadLevel{"scales that multiply up",
                 LevelWith(R"({"name": "A", "scale": [100, 100], "children": [
                     {"name": "B", "scale": [100, 100]}]})"),
                 "Broken/A/B", "its scale, with its parents', is out of range"},
        // Counts whose cost grows with them (each one drawn or sampled) have a ceiling.
        BadLevel{"a million spikes", LevelWith(R"({"name": "Pit", "components": [
                     {"type": "Look", "shape": "spikes", "size": [2, 1], "count": 1000000}]})"),
                 "Broken/Pit", "Look: 'count' must be from 1 to 64"},
        BadLevel{"a million clouds",
                 LevelWith(R"({"name": "Sky", "components": [{"type": "Backdrop",
                     "layers": [{"kind": "clouds", "clouds": 1000000}]}]})"),
                 "Broken/Sky", "a layer's 'clouds' must be a whole number from 0 to 64"},
        BadLevel{"a terrain sampled to nothing",
                 LevelWith(R"({"name": "G", "components": [{"type": "Terrain",
                     "points": [[0, 0], [50, 0]], "tolerance": 1e-9}]})"),
                 "Broken/G", "Terrain: 'tolerance' must be from 0.001 to 10"},
        BadLevel{"no Level at the root",
                 R"({"format": "flipline-level", "version": 1, "root": {"name": "Bare"}})", "Bare",
                 "must carry the Level component"}));

// Looks at the description left once the piece is merged in: name and position come from the
// object that places it, a "set" entry finds its component by type and replaces the fields it
// lists, and the piece supplies the rest.
TEST_F(LevelFileTest, PiecesTakeTheirPlacementAndSetFields) {
    flipline::LevelAsset asset = ParseLevel("levels/ok.json", LevelWith(R"(
        {"name": "Jump", "piece": "kicker", "position": [40, 2, 0],
         "set": {"Prop": {"size": [6, 2]}}})"));
    // Index 0 is Spawn, which LevelWith puts first.
    const nlohmann::json& jump = asset.description["children"][1];
    EXPECT_EQ(jump["name"], "Jump");
    EXPECT_EQ(jump["position"][0], 40);
    EXPECT_EQ(jump["layer"], engine::LayerMask::kGround) << "layer names become numbers";
    EXPECT_EQ(jump["components"][0]["size"][0], 6);
    EXPECT_EQ(jump["components"][0]["solid"], true) << "the piece's own fields stay";
}

TEST_F(LevelFileTest, ARefusedLevelFallsBackToTheDemo) {
    WriteLevel("broken", LevelWith(R"({"name": "Saw", "components": [{"type": "SpinningSaw"}]})"));
    // The capture has to exist before StartRace, as the refusal is logged while the race loads its
    // level.
    engine::LogCapture log;
    flipline::LevelController* race = StartRace("broken");
    ASSERT_TRUE(UntilRacing(race));
    // loadedLevel tells which level was built in the end, not which one was asked for.
    EXPECT_EQ(race->loadedLevel, "level_demo");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "broken.json: Broken/Saw: unknown component"));
}

TEST_F(LevelFileTest, AMissingLevelFileFallsBackToTheDemo) {
    engine::LogCapture log;
    // Nothing was written under this name, so the load fails before there is any text to parse,
    // yet the race must take the same way out as with a refused level.
    flipline::LevelController* race = StartRace("no_such_level");
    ASSERT_TRUE(UntilRacing(race));
    EXPECT_EQ(race->loadedLevel, "level_demo");
    EXPECT_TRUE(log.Contains("levels/no_such_level.json: no such level file"));
}

}  // namespace
