/*
 * Checks the data behind the game: how the level and bike lists are built and merged with a save,
 * whether the shipped content files are sound, and how the CSV helper splits text. The list tests
 * make small catalogues in memory, so their expected numbers can be worked out by hand. The
 * content tests read the real asset folder, then damage one copy at a time and expect the checker
 * to name the file and entry. No game is started, and each test builds or loads its own data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "game/data/catalogue_files.h"
#include "game/data/helper_csv.h"
#include "game/data/level_catalogue.h"

#ifndef FLIPLINE_ASSETS_DIR
// Used when the build does not pass a folder; the path is relative, so the tests must then run
// from the directory that holds assets.
#define FLIPLINE_ASSETS_DIR "assets"
#endif

using namespace flipline;

namespace {

// Makes levels numbered from 1, each with its own scene name and star times, so that data copied
// from the wrong level shows up in a comparison.
LevelDatas Authored(int n) {
    LevelDatas d;
    for (int i = 1; i <= n; ++i) {
        LevelData l;
        l.index = i;
        l.sceneName = "Level" + std::to_string(i);
        l.levelStarConfig = {float(10 + i), float(20 + i), float(30 + i), float(8 + i)};
        d.listLevel.push_back(l);
    }
    return d;
}

TEST(LevelCatalogueTest, TwentyAuthoredLevelsGiveOneHundredThirtyFour) {
    LevelDatas authored = Authored(20);
    LevelDatas working = authored;
    AppendReplayPasses(authored, working, 6);
    // Each of the 6 passes repeats the authored levels except the first: 20 + 6 * 19 = 134. That
    // is why level 21 is authored level 2 again, and why the last one is level 20.
    ASSERT_EQ(working.listLevel.size(), 134u);
    for (size_t i = 0; i < working.listLevel.size(); ++i)
        ASSERT_EQ(working.listLevel[i].index, int32_t(i + 1)) << "indices run 1..134";
    const LevelData& l21 = working.listLevel[20];
    EXPECT_EQ(l21.sceneName, "Level2") << "level 21 replays authored level 2";
    // A replay does not copy the authored star limits. They are worked out from the level's
    // minimum time by adding 2, 5 and 9 for three, two and one stars.
    float tmin = authored.listLevel[1].levelStarConfig.timeMin;
    EXPECT_FLOAT_EQ(l21.levelStarConfig.star3, tmin + 2);
    EXPECT_FLOAT_EQ(l21.levelStarConfig.star2, tmin + 5);
    EXPECT_FLOAT_EQ(l21.levelStarConfig.star1, tmin + 9);
    EXPECT_FALSE(l21.isOwner);
    EXPECT_EQ(working.listLevel.back().sceneName, "Level20");
}

TEST(LevelCatalogueTest, OneAuthoredLevelGivesOnlyThatLevel) {
    LevelDatas authored = Authored(1);
    LevelDatas working = authored;
    AppendReplayPasses(authored, working, 6);
    // The passes leave out the first level, so with one authored level there is nothing to repeat:
    // 1 + 6 * 0 = 1.
    EXPECT_EQ(working.listLevel.size(), 1u);
}

TEST(LevelCatalogueTest, MergeUnlocksUpToPlayerLevelAndTakesSavedStars) {
    LevelDatas d = Authored(8);
    // Each pair is a level index and its stars. Level 6 lies above the player level of 5 and level
    // 99 is not in the list, which covers a locked and an unknown level.
    std::vector<LevelSaveData> saved{{2, 3}, {6, 1}, {99, 2}};
    d.UpdateFromSaveData(5, &saved);
    for (auto& l : d.listLevel)
        EXPECT_EQ(l.isOwner, l.index <= 5) << l.index;
    EXPECT_EQ(d.listLevel[1].star, 3);
    EXPECT_EQ(d.listLevel[5].star, 1) << "stars are restored even on a locked level";
    auto back = d.saveDataList();
    // The way back writes one record for each level in the list, whether or not it was in the
    // save: 8 here, not the 3 that were loaded.
    EXPECT_EQ(back.size(), 8u) << "a saved level beyond the list is dropped";
}

// Leaves out index, name, ownership and upgrade lines, since ForceData is to fill them in. The two
// counts set here drive it: one bike owned from the start and three steps per upgrade line.
BikeDatas ThreeBikes() {
    BikeDatas b;
    b.numberBikeDefault = 1;
    b.upgradeTime = 3;
    for (int i = 0; i < 3; ++i) {
        BikeData d;
        d.speedBase = 20;
        d.accelBase = 10;
        d.brakeBase = 5;
        b.listBike.push_back(d);
    }
    return b;
}

TEST(BikeCatalogueTest, ForceDataNumbersOwnsTheFirstAndAddsThreeUpgradeLines) {
    BikeDatas b = ThreeBikes();
    b.ForceData();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(b.listBike[i].index, int32_t(i + 1));
        EXPECT_EQ(b.listBike[i].name, "Bike " + std::to_string(i + 1));
        EXPECT_EQ(b.listBike[i].isOwner, i == 0);
        ASSERT_EQ(b.listBike[i].upgrade.size(), 3u);
        EXPECT_EQ(b.listBike[i].upgrade[0].name, "max_speed");
        EXPECT_EQ(b.listBike[i].upgrade[2].name, "brake");
        EXPECT_EQ(b.listBike[i].upgrade[1].maxLevel, 3);
    }
}

TEST(BikeCatalogueTest, StatisticsAndTheUpgradeCap) {
    BikeDatas b = ThreeBikes();
    b.ForceData();
    BikeData& bike = b.listBike[0];
    for (int i = 0; i < 3; ++i)
        bike.ProcessUpgradeItem(0);
    EXPECT_FLOAT_EQ(bike.maxSpeed(0.025f), 21.5f);
    // One line at its cap is not enough; the bike counts as fully upgraded when its three lines
    // are.
    EXPECT_FALSE(bike.isUpgradeMax());
    bike.upgrade[1].level = 7;  // a saved level above the cap
    // The level of 7 is cut to the cap of 3 before it is used, so the result is 10.75 and not
    // 11.75.
    EXPECT_FLOAT_EQ(bike.acceleration(0.025f), 10.0f * (3 * 0.025f + 1));
    EXPECT_EQ(bike.upgrade[1].level, 3) << "reading sets it back to the cap";
    bike.ProcessUpgradeItem(5);  // no such line: nothing happens
    // The first line reached 3 by upgrades and the second was cut back to 3, so this completes the
    // set.
    bike.upgrade[2].level = 3;
    EXPECT_TRUE(bike.isUpgradeMax());
}

TEST(BikeCatalogueTest, MergeFromAnOlderSaveAndBackToSaveRecords) {
    BikeDatas b = ThreeBikes();
    b.ForceData();
    for (auto& bike : b.listBike) {
        // Two colours, one wheel and one rim are what the catalogue offers; the save below may
        // change their state but not add to them.
        bike.color = {ColorSaveData{{1, true, 0}}, ColorSaveData{{2, false, 0}}};
        bike.wheel = {WheelSaveData{{1, true, 0}}};
        bike.rim = {RimSaveData{{1, true, 0}}};
    }
    BikeModelSaveData saved;
    // The record is first in the save yet belongs to bike 2, so records must be matched by index
    // and not by position.
    saved.index = 2;
    saved.isOwner = true;
    saved.adsCount = 4;
    saved.currentColorIndex = 2;
    // Colour 2 exists and becomes owned; colour 9 does not exist in the catalogue.
    saved.color = {ColorSaveData{{2, true, 1}}, ColorSaveData{{9, true, 0}}};
    saved.upgrade = {{"max_speed", 0, 2, 5, 30.0f}};
    std::vector<BikeModelSaveData> save{saved};  // bike 3 was added after this save
    b.UpdateFromSaveData(&save);
    const BikeData& two = b.listBike[1];
    EXPECT_TRUE(two.isOwner);
    EXPECT_EQ(two.adsCount, 4);
    EXPECT_TRUE(two.color[1].isOwner);
    EXPECT_EQ(two.color.size(), 2u) << "a saved colour that no longer exists is dropped";
    ASSERT_EQ(two.upgrade.size(), 1u) << "saved upgrade lines replace the authored ones";
    EXPECT_FLOAT_EQ(two.upgrade[0].valueBase, 30.0f);
    EXPECT_FALSE(b.listBike[2].isOwner) << "a new bike keeps its authored ownership";
    EXPECT_EQ(b.listBike[2].upgrade.size(), 3u);
    auto records = b.saveDataList();
    // Bikes without a saved record are written as well, so the next save covers the newer bike 3
    // too.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].currentColorIndex, 2);
    EXPECT_EQ(records[1].upgrade[0].level, 2);
}

TEST(ContentTest, ShippedCataloguesAreSoundAndRich) {
    Catalogues c = LoadCheckedCatalogues(std::string(FLIPLINE_ASSETS_DIR) + "/data");
    EXPECT_GE(c.bikes.listBike.size(), 8u);
    EXPECT_GE(c.characters.listCharacter.size(), 6u);
    EXPECT_GE(c.colors.listItem.size(), 8u);
    EXPECT_GE(c.rims.listItem.size(), 6u);
    EXPECT_GE(c.wheels.listItem.size(), 6u);
    EXPECT_EQ(c.levels.listLevel.size(), 20u);
    EXPECT_GE(c.daily.rewards.size(), 14u);
    EXPECT_EQ(c.gacha.listGacha.size(), 8u);
    // A set keeps one of each value, so its size counts the different ways of unlocking over bikes
    // and riders together. The prize and reward sets below work the same way.
    std::set<UnlockType> used;
    for (auto& b : c.bikes.listBike)
        used.insert(b.unlockType);
    for (auto& r : c.characters.listCharacter)
        used.insert(r.unlockType);
    EXPECT_EQ(used.size(), 6u) << "every way of unlocking appears";
    std::set<GachaType> prizes;
    for (auto& m : c.gacha.listGacha)
        prizes.insert(m.type);
    EXPECT_EQ(prizes.size(), 4u);
    std::set<DailyRewardType> days;
    for (auto& d : c.daily.rewards)
        days.insert(d.Type);
    EXPECT_EQ(days.size(), 4u);
    std::set<std::string> tunings;
    for (auto& b : c.bikes.listBike)
        tunings.insert(b.tuning.dump());
    // Each tuning is turned into its JSON text. Two bikes with the same values would give the same
    // text and make the set smaller than the bike list.
    EXPECT_EQ(tunings.size(), c.bikes.listBike.size()) << "every bike rides differently";
}

TEST(ContentTest, BrokenReferencesAreNamedByFileAndEntry) {
    Catalogues good = ReadCatalogues(std::string(FLIPLINE_ASSETS_DIR) + "/data");
    // The damage is done to a copy of good catalogues. File and entry say where the problem must
    // be reported, which can differ from the place that was changed.
    struct Case {
        const char* what;
        std::function<void(Catalogues&)> damage;
        const char* file;
        const char* entry;
    } cases[] = {
        {"NEWCAR naming no bike",
         [](Catalogues& c) {
             for (auto& d : c.daily.rewards)
                 if (d.Type == DailyRewardType::NEWCAR) d.amount = 99;
         },
         "daily_rewards.json", "day #"},
        {"day disagreeing with its item",
         [](Catalogues& c) {
             // The price of a calendar bike has to agree with its day in the calendar. The bike is
             // changed here, but the mismatch is reported against the calendar file.
             for (auto& b : c.bikes.listBike)
                 if (b.unlockType == UnlockType::DailyLogin) b.unlockPrice += 1;
         },
         "daily_rewards.json", "day #"},
        {"duplicate index", [](Catalogues& c) { c.rims.listItem[3].index = 2; }, "rims.json",
         "rim #4"},
        {"spin prize naming no rider",
         [](Catalogues& c) {
             for (auto& m : c.gacha.listGacha)
                 if (m.type == GachaType::NEWCHARACTER) m.value = 0;
         },
         "gacha.json", "prize #"},
        {"a wheel of one prize", [](Catalogues& c) { c.gacha.listGacha.resize(1); }, "gacha.json",
         "(file)"},
        {"a wheel of no prizes", [](Catalogues& c) { c.gacha.listGacha.clear(); }, "gacha.json",
         "(file)"},
        {"first bike not owned", [](Catalogues& c) { c.bikes.listBike[0].isOwner = false; },
         "bikes.json", "bike #1"},
        {"a level file that is not there",
         [](Catalogues& c) { c.levels.listLevel[6].levelTemplate = "level_77"; }, "levels.json",
         "level #7"},
        {"a level file outside the level folder",
         [](Catalogues& c) { c.levels.listLevel[1].levelTemplate = "../data/bikes"; },
         "levels.json", "level #2"},
        {"a bike of no mass", [](Catalogues& c) { c.bikes.listBike[2].tuning["chassisMass"] = 0; },
         "bikes.json", "bike #3"},
        {"wheels of negative radius",
         [](Catalogues& c) { c.bikes.listBike[1].tuning["wheelRadius"] = -0.4; }, "bikes.json",
         "bike #2"},
        {"an absurd motor", [](Catalogues& c) { c.bikes.listBike[0].tuning["motorTorque"] = 1e9; },
         "bikes.json", "bike #1"},
        {"a tuning value that is not a number",
         [](Catalogues& c) { c.bikes.listBike[3].tuning["topSpeed"] = "fast"; }, "bikes.json",
         "bike #4"},
        {"a misspelt tuning value",
         [](Catalogues& c) { c.bikes.listBike[4].tuning["wheelRadious"] = 0.4; }, "bikes.json",
         "bike #5"},
    };
    const std::string data = std::string(FLIPLINE_ASSETS_DIR) + "/data";
    // The undamaged content must give no problems, or a problem found below could have been there
    // before the damage.
    EXPECT_TRUE(CheckContent(good, data).empty());
    for (auto& k : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        Catalogues c = good;
        k.damage(c);
        auto problems = CheckContent(c, data);
        // This has to stop the test, because the message of the last check reads the first
        // problem, which an empty list does not have.
        ASSERT_FALSE(problems.empty()) << k.what;
        // One change may raise several problems, so it is enough that one of them names the place.
        // The entry is matched as a part of the text, since some cases give just its beginning,
        // such as "day #".
        bool named = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
            return p.file == k.file && p.entry.find(k.entry) != std::string::npos;
        });
        EXPECT_TRUE(named) << k.what << ": " << problems.front().Text();
    }
}

TEST(HelperCsvTest, LinesFieldsAndGrid) {
    using HelperCSV::SplitCsvLine;
    // The rows fix some uneven behaviour that callers may depend on: a trailing comma adds no
    // empty field, a trailing carriage return does, and doubled quotes inside a quoted field stay
    // doubled.
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a"}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"say \"\"hi\"\"\",1", {"say \"\"hi\"\"", "1"}},
        {"\"\"", {"\"\""}},
        {"a\r", {"a", ""}},
        {"", {}},
    };
    for (auto& c : cases)
        EXPECT_EQ(SplitCsvLine(c.line), c.fields) << c.line;
    // A final newline gives one more, empty line.
    EXPECT_EQ(HelperCSV::SplitCsvToLines("a\nb\n"), (std::vector<std::string>{"a", "b", ""}));
    auto grid = HelperCSV::SplitCsvGrid("h1,h2\r\n\"q\"\"x\",2");
    ASSERT_EQ(grid.size(), 3u) << "one more column than the widest line";
    ASSERT_EQ(grid[0].size(), 3u) << "one more row than lines";
    // The grid is addressed by column first and row second, so the second heading is at [1][0] and
    // the first value below the headings at [0][1].
    EXPECT_EQ(grid[0][0], "h1");
    EXPECT_EQ(grid[1][0], "h2");
    EXPECT_EQ(grid[0][1], "q\"x") << "doubled quotes become single in the grid";
    // The extra column holds empty text and can be read like the others.
    EXPECT_EQ(grid[2][1], "");
}

}  // namespace
