/*
 * Drives the save command and the option parser in process, without launching the program. One
 * test turns JSON into a save file and back until the text repeats itself, another feeds in
 * missing, damaged and incomplete files, and the last checks where options end and the command
 * begins. The command tests share a helper that captures the exit code and both streams, and each
 * works in a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app_options.h"
#include "game_launcher.h"
#include "support/runtime_fixture.h"

namespace {

struct CommandResult {
    int code;
    std::string out, err;
};

// Passes the words on untouched, the command's name included, so a test can also try an unknown
// command or one with nothing after it.
CommandResult Command(const std::string& dataDir, std::vector<std::string> words) {
    app::AppOptions o;
    o.dataDir = dataDir;
    o.command = std::move(words);
    std::ostringstream out, err;
    int code = app::RunCommand(o, out, err);
    return {code, out.str(), err.str()};
}

class SaveCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = testing_support::MakeTempDir("savecmd"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(SaveCommandTest, WriteThenShowRoundTripsThroughTheRealWriter) {
    std::string json = dir + "/record.json";
    // The record has to be complete, because the writer rejects JSON with a field left out, as the
    // partial case in the next test shows. The stream is a temporary, so the file is closed before
    // the command reads it.
    std::ofstream(json) << R"({
      "playerName": "Tester", "canShowRate": false, "softCurrency": 4242, "hardCurrency": 7,
      "currentLevelIndex": 3, "playerLevel": 4, "currentBikeIndex": 2, "currentCharacterIndex": 1,
      "chooseLang": true, "chooseAge": true, "dayLogin": 2, "lastLogin": "2026-12-22 23:50:00",
      "freeSpin": 0, "interStartShow": true, "indexCount": 5, "controlType": "Tilt",
      "bikeDatas": [{"index": 1, "isOwner": true, "adsCount": 0, "currentColorIndex": 1,
        "currentWheelIndex": 1, "currentRimIndex": 1,
        "upgrade": [{"name": "max_speed", "id": 0, "level": 2, "maxLevel": 3, "valueBase": 20.5}],
        "color": [{"index": 1, "isOwner": true, "adsCount": 0}], "wheel": [], "rim": []}],
      "characterDatas": [{"index": 1, "isOwner": true, "adsCount": 0}],
      "dailyRewards": [{"index": 1, "clampType": "CLAMPED"}, {"index": 2, "clampType": "LOCK"}],
      "levelSaveData": [{"index": 1, "star": 3}], "firstOpen": false})";
    CommandResult w = Command(dir, {"save", "write", json});
    ASSERT_EQ(w.code, 0) << w.err;
    // No path is given here or in the write above, so both must settle on the same default save in
    // the data folder.
    CommandResult s = Command(dir, {"save", "show"});
    ASSERT_EQ(s.code, 0) << s.err;
    EXPECT_NE(s.out.find("\"softCurrency\": 4242"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("\"controlType\": \"Tilt\""), std::string::npos);
    EXPECT_NE(s.out.find("\"lastLogin\": \"2026-12-22 23:50:00\""), std::string::npos);
    EXPECT_NE(s.out.find("\"clampType\": \"CLAMPED\""), std::string::npos);
    std::ofstream(dir + "/again.json") << s.out;
    // Naming a target writes a second save and leaves the default one alone.
    CommandResult w2 = Command(dir, {"save", "write", dir + "/again.json", dir + "/copy.gd"});
    ASSERT_EQ(w2.code, 0) << w2.err;
    CommandResult s2 = Command(dir, {"save", "show", dir + "/copy.gd"});
    // The two printed texts are compared, not the hand-written JSON, whose spacing and layout the
    // command does not keep.
    EXPECT_EQ(s2.out, s.out) << "show and write are inverse";
}

TEST_F(SaveCommandTest, ErrorsAreOneClearLineAndANonZeroExit) {
    std::ofstream(dir + "/garbage.gd") << "garbage";
    std::ofstream(dir + "/bad.json") << "{ not json";
    // Stops after the first field, so the error must name the next one the reader wants.
    std::ofstream(dir + "/partial.json") << R"({"playerName": "x"})";
    struct Case {
        std::vector<std::string> words;
        const char* says;
    } cases[] = {
        {{"save", "show", dir + "/none.gd"}, "no save file"},
        {{"save", "show", dir + "/garbage.gd"}, "is damaged"},
        {{"save", "write", dir + "/bad.json"}, "not valid JSON"},
        {{"save", "write", dir + "/partial.json"}, "missing field 'canShowRate'"},
        {{"save", "write", dir + "/nothing.json"}, "cannot read"},
        {{"save"}, "usage"},
    };
    for (auto& c : cases) {
        CommandResult r = Command(dir, c.words);
        EXPECT_NE(r.code, 0) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Exactly one newline means a single finished line, with no second message after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_NE(Command(dir, {"nosuchcommand"}).code, 0);
}

TEST(OptionsTest, ParsesOptionsAndCommands) {
    std::string error;
    // Parsing stops at the first word that is not an option, here "save". The last --frames
    // therefore belongs to the command: it neither fails for want of a value nor changes the 30
    // read earlier.
    auto o = app::ParseOptions(
        {"--headless", "--frames", "30", "--size", "800x600", "save", "show", "--frames"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->command, (std::vector<std::string>{"save", "show", "--frames"}));
    // In turn: a value missing, a value that is no number, a size that is refused, and an unknown
    // option.
    for (auto bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "x"}, {"--size", "10x10"}, {"--nope"}}) {
        // Emptied each time so that a message left by the previous case cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(app::ParseOptions(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
