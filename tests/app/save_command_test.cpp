/*
 * Drives the save commands in process and checks what they print, return and leave on disk. "save
 * write" turns a JSON record into a save file and "save show" turns a save file back into JSON, so
 * most checks send a record round that loop and compare the two ends. The rest feed in damaged
 * files, wrong paths and numbers that do not fit, and expect a single error line and a failing
 * exit code. Option parsing is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "app_options.h"
#include "engine/files.h"
#include "game/data/save_codec.h"
#include "game/data/save_json.h"
#include "game_launcher.h"
#include "support/runtime_fixture.h"

namespace {

struct CommandResult {
    int code;
    std::string out, err;
};

// Runs one command line as the program would, with both output streams caught in strings.
// `dataDir` is where a command works when its words give no save path.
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
    // The temporary stream is closed at the end of the statement, so the command that follows
    // reads a complete file.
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
    // No destination is given, so the record goes to the default save in the data folder, and the
    // plain "save show" below reads it from there.
    CommandResult w = Command(dir, {"save", "write", json});
    ASSERT_EQ(w.code, 0) << w.err;
    CommandResult s = Command(dir, {"save", "show"});
    ASSERT_EQ(s.code, 0) << s.err;
    EXPECT_NE(s.out.find("\"softCurrency\": 4242"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("\"controlType\": \"Tilt\""), std::string::npos);
    EXPECT_NE(s.out.find("\"lastLogin\": \"2026-12-22 23:50:00\""), std::string::npos);
    EXPECT_NE(s.out.find("\"clampType\": \"CLAMPED\""), std::string::npos);
    std::ofstream(dir + "/again.json") << s.out;
    // The second lap feeds the printed JSON back in and names its destination, which covers the
    // explicit path as well and leaves the first save alone.
    CommandResult w2 = Command(dir, {"save", "write", dir + "/again.json", dir + "/copy.gd"});
    ASSERT_EQ(w2.code, 0) << w2.err;
    CommandResult s2 = Command(dir, {"save", "show", dir + "/copy.gd"});
    // Comparing the two printouts avoids depending on the layout of the hand-written JSON, which
    // differs from what show prints.
    EXPECT_EQ(s2.out, s.out) << "show and write are inverse";
}

TEST_F(SaveCommandTest, ErrorsAreOneClearLineAndANonZeroExit) {
    std::ofstream(dir + "/garbage.gd") << "garbage";
    std::ofstream(dir + "/bad.json") << "{ not json";
    std::ofstream(dir + "/partial.json") << R"({"playerName": "x"})";
    // A complete record, so that writing it onto a folder fails because of the destination and not
    // because of the JSON.
    std::ofstream(dir + "/good.json") << flipline::GameDataToJson(flipline::GameData{}).dump();
    struct Case {
        std::vector<std::string> words;
        const char* says;
    } cases[] = {
        {{"save", "show", dir + "/none.gd"}, "no save file"},
        {{"save", "show", dir + "/garbage.gd"}, "is damaged"},
        {{"save", "write", dir + "/bad.json"}, "not valid JSON"},
        {{"save", "write", dir + "/partial.json"}, "missing field 'canShowRate'"},
        {{"save", "write", dir + "/nothing.json"}, "No such file"},
        {{"save", "show", dir}, "is a folder"},
        {{"save", "write", dir}, "is a folder"},
        {{"save", "write", dir + "/good.json", dir}, "Is a directory"},
        {{"save"}, "usage"},
    };
    for (auto& c : cases) {
        CommandResult r = Command(dir, c.words);
        EXPECT_NE(r.code, 0) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Exactly one newline: a message spread over two lines fails, and so does one without a
        // line end.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_NE(Command(dir, {"nosuchcommand"}).code, 0);
}

// A record with every value at an edge of what the file can hold.
flipline::GameData EdgeRecord() {
    // The name's literal is split after \xc0 because a hex escape takes in every hex digit that
    // follows, and the "e" of "el" is one. The doubled backslash puts the four characters \x41
    // into the name as text, to be kept apart from a real escape.
    flipline::GameData g;
    // Stray bytes, a backslash before what looks like an escape, an encoded surrogate.
    g.playerName =
        "Tav\xff\xc0"
        "el \\x41 \xed\xa0\x80";
    g.softCurrency = std::numeric_limits<int32_t>::max();
    g.hardCurrency = std::numeric_limits<int32_t>::min();
    // Counted in ten-millionths of a second: the last seven digits, 1234567, are the fraction, and
    // the 63,871,400,000 whole seconds before them lead to 2025-01-02 07:33:20.
    g.lastLogin = 638'714'000'001'234'567;  // not on a whole second
    g.lastLoginKind = 2;                    // local
    flipline::BikeModelSaveData b;
    b.index = 1;
    // Values that a careless number conversion would lose: 0.1 has no exact binary form, negative
    // zero differs from zero only in its sign bit, JSON has no number for NaN or infinity, and the
    // last is the smallest float above zero. The name "\x80" is not valid UTF-8.
    b.upgrade = {{"max_speed", 0, 1, 3, 0.1f},
                 {"\x80", 1, 0, 3, -0.0f},
                 {"accel", 2, 0, 3, std::numeric_limits<float>::quiet_NaN()},
                 {"brake", 3, 0, 3, -std::numeric_limits<float>::infinity()},
                 {"tiny", 4, 0, 3, std::numeric_limits<float>::denorm_min()}};
    g.bikeDatas = {b};
    return g;
}

// Stricter than comparing printouts: a detail lost by show would be missing from both printouts
// but still changes the bytes here.
TEST_F(SaveCommandTest, ShowThenWriteGivesBackTheSameFileByteForByte) {
    struct Case {
        const char* what;
        flipline::GameData record;
    } cases[] = {{"new player", flipline::GameData{}}, {"edges", EdgeRecord()}};
    for (Case& c : cases) {
        // The starting file comes straight from the encoder, so the commands are measured against
        // bytes they did not produce.
        std::vector<uint8_t> bytes = flipline::EncodeGameData(c.record);
        std::string save = dir + "/original.gd";
        ASSERT_TRUE(engine::files::AtomicWrite(save, bytes.data(), bytes.size()));
        CommandResult shown = Command(dir, {"save", "show", save});
        ASSERT_EQ(shown.code, 0) << c.what << ": " << shown.err;
        std::ofstream(dir + "/shown.json", std::ios::trunc) << shown.out;
        CommandResult written =
            Command(dir, {"save", "write", dir + "/shown.json", dir + "/again.gd"});
        ASSERT_EQ(written.code, 0) << c.what << ": " << written.err;
        EXPECT_EQ(*engine::files::ReadAll(dir + "/again.gd"), bytes) << c.what << "\n" << shown.out;
    }
    // original.gd still holds the edge record, because that case runs last in the loop; the order
    // of the cases matters here.
    CommandResult edges = Command(dir, {"save", "show", dir + "/original.gd"});
    // A name that is not valid UTF-8 cannot be a JSON string as it is, so it is shown as an object
    // with an "escaped" text.
    EXPECT_NE(edges.out.find(R"("playerName": {)"), std::string::npos) << edges.out;
    // Two layers of escaping. The byte FF becomes \xFF, and a real backslash is doubled, so the
    // name's own \x41 turns into \\x41. JSON then doubles each backslash again, which gives \\xFF
    // and \\\\x41 in the output.
    EXPECT_NE(edges.out.find(R"("escaped": "Tav\\xFF\\xC0el \\\\x41 \\xED\\xA0\\x80")"),
              std::string::npos)
        << edges.out;
    EXPECT_NE(edges.out.find(R"("lastLogin": "2025-01-02 07:33:20.1234567")"), std::string::npos)
        << edges.out;
    EXPECT_NE(edges.out.find(R"("lastLoginKind": "Local")"), std::string::npos) << edges.out;
    // The short form is enough, since reading 0.1 back as a float gives the same bits; the byte
    // comparison above depends on that.
    EXPECT_NE(edges.out.find(R"("valueBase": 0.1)"), std::string::npos) << edges.out;
}

TEST_F(SaveCommandTest, WriteRefusesNumbersThatDoNotFitTheirField) {
    // The starting point is a record that the test above writes without error, so each refusal
    // below comes from the one change made to it.
    nlohmann::json good = flipline::GameDataToJson(EdgeRecord());
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* says;
    } cases[] = {
        {"gold past 32 bits", [](auto& j) { j["softCurrency"] = 2147483648LL; }, "softCurrency"},
        {"diamonds below", [](auto& j) { j["hardCurrency"] = -2147483649LL; }, "hardCurrency"},
        {"a fraction", [](auto& j) { j["playerLevel"] = 2.5; }, "playerLevel"},
        {"a text", [](auto& j) { j["dayLogin"] = "3"; }, "dayLogin"},
        {"a star past 32 bits",
         [](auto& j) {
             // 4294967299 is 2^32 + 3: cut down to 32 bits it would turn into 3, a believable star
             // count, so it has to be refused before it is narrowed.
             j["levelSaveData"] = {{{"index", 1}, {"star", 4294967299LL}}};
         },
         "levelSaveData[0]: field 'star'"},
        {"a float past its range",
         [](auto& j) { j["bikeDatas"][0]["upgrade"][0]["valueBase"] = 1e39; }, "valueBase"},
        {"a time past 62 bits", [](auto& j) { j["lastLogin"] = "14615-01-01 00:00:00"; },
         "lastLogin"},
        {"an unknown kind", [](auto& j) { j["lastLoginKind"] = "Mars"; }, "lastLoginKind"},
        {"a lone backslash",
         [](auto& j) {
             // The text is a\q, where the backslash begins neither a doubled backslash nor a hex
             // byte.
             j["playerName"] = {{"escaped", "a\\q"}};
         },
         "playerName"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that changes do not add up and hide which one was
        // refused.
        nlohmann::json j = good;
        c.change(j);
        std::ofstream(dir + "/bad.json", std::ios::trunc) << j.dump();
        CommandResult r = Command(dir, {"save", "write", dir + "/bad.json", dir + "/bad.gd"});
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // A refused record must leave no file. The path is the same for all cases, so a file left
        // by one would also fail those after it.
        EXPECT_FALSE(std::filesystem::exists(dir + "/bad.gd")) << c.what;
    }
}

TEST(OptionsTest, ParsesOptionsAndCommands) {
    std::string error;
    // The first word that is not an option starts the command, and everything after it belongs to
    // the command. The closing "--frames" has no value and would be an error as an option, as the
    // first bad list below shows.
    auto o = app::ParseOptions({"--headless", "--frames", "30", "--size", "800x600", "--quality",
                                "0", "save", "show", "--frames"},
                               error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->quality, 0);
    EXPECT_EQ(app::ParseOptions({}, error)->quality, -1) << "the engine's own by default";
    EXPECT_EQ(o->command, (std::vector<std::string>{"save", "show", "--frames"}));
    // Each list has one fault: a missing value, a value that is no number, a size that is too
    // small, a quality on either side of the range, an unknown option. -1 is refused here even
    // though it is the default, so it can only mean that no quality was given.
    for (auto bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                          {"--frames", "x"},
                                                          {"--size", "10x10"},
                                                          {"--quality", "4"},
                                                          {"--quality", "-1"},
                                                          {"--nope"}}) {
        // The string is reused, so without this a message from the previous list would satisfy the
        // check that this one reported something.
        error.clear();
        EXPECT_FALSE(app::ParseOptions(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
