/*
 * Checks that a player's progress survives the trip between the DataManager's memory and the save
 * file, through first starts, restarts, damaged files, quitting and going to the background.
 * Manager tests mostly start a loaded manager, change its record or catalogue lists, and then look
 * at the result through a second manager after Restart or by decoding the bytes on disk. The codec
 * tests leave the manager out and run GameData through EncodeGameData and DecodeGameData. The file
 * on disk and PlayerPrefs are the state that outlives a runtime, so several tests depend on when a
 * save happens.
 */
#include "game/data/data_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "data_manager_fixture.h"
#include "engine/application.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/wall_time.h"
#include "game/data/file_data_helper.h"
#include "game/data/save_codec.h"
#include "support/runtime_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

using namespace flipline;

namespace {

// A manager belongs to the runtime it was started in. After Restart a test must call StartManager
// again and drop the old pointer.
class DataManagerTest : public testing_support::RuntimeTest {
  protected:
    // Makes a manager on the shipped catalogues and runs its load to the end.
    DataManager* StartManager() {
        // Frames is a member of the fixture, so the free helper gets it wrapped in a lambda.
        return data_test::StartDataManager([this](int n) { Frames(n); });
    }
    std::string SavePath() { return FileDataHelper::PathOf(DataManagerBase::SAVEFILE()); }
    void RestartAndLoad() { Restart(); }
};

TEST_F(DataManagerTest, FirstStartCreatesTheSaveWithNewPlayerDefaults) {
    engine::LogCapture log;
    DataManager* dm = StartManager();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NOT found"));
    EXPECT_TRUE(engine::files::Exists(SavePath()));
    EXPECT_EQ(DataManagerBase::SAVEFILE(), engine::Application::identifier());
    const GameData& d = dm->gameData();
    EXPECT_EQ(d.softCurrency, 0);
    EXPECT_EQ(d.currentLevelIndex, 1);
    EXPECT_EQ(d.currentBikeIndex, 1);
    EXPECT_EQ(d.currentCharacterIndex, 1);
    EXPECT_EQ(dm->levelDatas.listLevel.size(), 134u);
    for (const BikeData& b : dm->bikeDatas.listBike) {
        // A default colour below 2 falls back to colour 1, so an ID of 0 gives 1 while an ID of 4
        // stays 4. That colour is both selected and the only one owned.
        int32_t colour = b._defaultColorID < 2 ? 1 : b._defaultColorID;
        EXPECT_EQ(b.currentColorIndex, colour);
        // Each bike carries one entry for each colour of the shared list, whether owned or not.
        ASSERT_EQ(b.color.size(), dm->colorList.listItem.size());
        for (auto& c : b.color)
            EXPECT_EQ(c.isOwner, c.index == colour);
        for (auto& w : b.wheel)
            EXPECT_EQ(w.isOwner, w.index == 1);
        for (auto& r : b.rim)
            EXPECT_EQ(r.isOwner, r.index == 1);
    }
    // Reading the file itself shows that the defaults were written during the first start, without
    // a call to Save from the test.
    GameData onDisk = DecodeGameData(*engine::files::ReadAll(SavePath()));
    EXPECT_EQ(onDisk.bikeDatas.size(), dm->bikeDatas.listBike.size());
    EXPECT_EQ(onDisk.levelSaveData.size(), 134u);
}

TEST_F(DataManagerTest, ALaterStartReadsTheProgressBack) {
    {
        // The inner block ends the life of this pointer before Restart takes its manager away.
        DataManager* dm = StartManager();
        dm->OnSoftCurrencyChanged(750);
        dm->gameData().playerLevel = 5;
        dm->gameData().currentLevelIndex = 5;
        // Stars, ownership and upgrades are changed in the catalogue lists and not in gameData, so
        // Save has to carry them into the record for the second start to see them.
        dm->levelDatas.listLevel[2].star = 3;
        dm->bikeDatas.listBike[1].isOwner = true;
        dm->bikeDatas.listBike[1].ProcessUpgradeItem(0);
        dm->SetTutorialDone(TutorialID::Brake);
        dm->Save();
    }
    Restart();
    DataManager* dm = StartManager();
    EXPECT_EQ(dm->gameData().softCurrency, 750);
    EXPECT_EQ(dm->gameData().playerLevel, 5);
    EXPECT_EQ(dm->levelDatas.listLevel[2].star, 3);
    // Level ownership comes back in line with playerLevel 5: slot 4 is level 5 and open, slot 5 is
    // level 6 and closed.
    EXPECT_TRUE(dm->levelDatas.listLevel[4].isOwner);
    EXPECT_FALSE(dm->levelDatas.listLevel[5].isOwner);
    EXPECT_TRUE(dm->bikeDatas.listBike[1].isOwner);
    EXPECT_EQ(dm->bikeDatas.listBike[1].upgrade[0].level, 1);
    EXPECT_TRUE(dm->GetTutorialStatus(TutorialID::Brake));
    EXPECT_FALSE(dm->GetTutorialStatus(TutorialID::Gas));
    // Tutorial progress is kept in PlayerPrefs under the tutorial's name, apart from the save
    // file. Done reads 1 and not done reads -1, so a test for nonzero would take both as done.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Brake"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Gas"), -1);
}

// Each kind of damage must end the same way: the load logs an exception, the old bytes are kept
// under a .damaged- name, and the player starts with defaults that are saved at the usual path.
TEST_F(DataManagerTest, DamagedSaveIsKeptAsideAndReplacedByDefaults) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {{"empty", ""},
                 {"garbage", "not a save at all"},
                 {"truncated", "truncate"},
                 {"foreign root", "foreign"}};
    // The words truncate and foreign are only markers; the loop swaps them for bytes made from a
    // real encoded save.
    for (auto& c : cases) {
        Restart();
        std::filesystem::create_directories(dataDir);
        std::string path = FileDataHelper::PathOf(engine::Application::identifier());
        std::string bytes = c.bytes;
        if (bytes == "truncate") {
            GameData g;
            // A nonzero amount would show up in the check for 0 below if half a save were partly
            // accepted.
            g.softCurrency = 99;
            auto full = EncodeGameData(g);
            bytes.assign(full.begin(), full.begin() + static_cast<long>(full.size() / 2));
        } else if (bytes == "foreign") {
            GameData g;
            auto full = EncodeGameData(g);
            std::string s(full.begin(), full.end());
            auto at = s.find("GameData");
            ASSERT_NE(at, std::string::npos);
            // The replacement has the same eight letters' length, so the lengths stored in the
            // stream still fit and only the name is foreign.
            s.replace(at, 8, "GameDota");
            bytes = s;
        }
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the manager starts.
        std::ofstream(path, std::ios::binary) << bytes;
        engine::LogCapture log;
        DataManager* dm = StartManager();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "[LoadData]")) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "kept as")) << c.what;
        EXPECT_EQ(dm->gameData().softCurrency, 0) << c.what;
        GameData onDisk = DecodeGameData(*engine::files::ReadAll(path));
        EXPECT_EQ(onDisk.softCurrency, 0) << c.what << ": defaults are saved over the file";
        int aside = 0;
        // Comparing with npos gives 0 or 1, so the sum counts the files that were set aside.
        for (auto& e : std::filesystem::directory_iterator(dataDir))
            aside += e.path().filename().string().find(".damaged-") != std::string::npos;
        EXPECT_GE(aside, 1) << c.what << ": the damaged bytes are kept";
        // The directory is emptied so that the next case cannot pass on a file kept by this one.
        std::filesystem::remove_all(dataDir);
    }
}

TEST_F(DataManagerTest, CurrentLevelClampsAndCurrenciesFollowTheirSaveRules) {
    DataManager* dm = StartManager();
    dm->gameData().currentLevelIndex = 0;
    // currentLevel also repairs the stored index: 0 becomes 1 in gameData, and 500 leads to level
    // 134, the last of the list.
    EXPECT_EQ(dm->currentLevel()->index, 1);
    EXPECT_EQ(dm->gameData().currentLevelIndex, 1);
    dm->gameData().currentLevelIndex = 500;
    EXPECT_EQ(dm->currentLevel()->index, 134);

    // The capture opens after the start, because a first start writes a save of its own. The
    // checks for no save must also come before the call that does save, since captured lines stay.
    engine::LogCapture log;
    dm->OnSoftCurrencyChanged(0);
    EXPECT_FALSE(log.Contains("Save Done")) << "a zero change neither changes nor saves";
    dm->OnHardCurrencyChanged(5, false);
    EXPECT_EQ(dm->gameData().hardCurrency, 5);
    EXPECT_FALSE(log.Contains("Save Done"));
    dm->OnHardCurrencyChanged(5, true);
    EXPECT_TRUE(log.Contains("Save Done"));
    // The fraction is dropped and not rounded: 49.9 pays 49 into a purse that is still at 0.
    dm->gameConfig().BonusRate = 49.9f;
    dm->OnRateApp();
    EXPECT_EQ(dm->gameData().softCurrency, 49);
}

TEST_F(DataManagerTest, LevelUpRaisesThePlayerLevelOnlyAtTheFront) {
    DataManager* dm = StartManager();
    dm->OnLevelUp();
    EXPECT_EQ(dm->gameData().currentLevelIndex, 2);
    EXPECT_EQ(dm->gameData().playerLevel, 2);
    EXPECT_TRUE(dm->levelDatas.listLevel[1].isOwner);
    // Finishing level 1 again moves the current level to 2, which playerLevel has already reached,
    // so playerLevel stays at 2.
    dm->gameData().currentLevelIndex = 1;  // replaying an old level
    dm->OnLevelUp();
    EXPECT_EQ(dm->gameData().currentLevelIndex, 2);
    EXPECT_EQ(dm->gameData().playerLevel, 2);
    // A crafted save at the last number there is: the level holds there, no overflow.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    dm->gameData().currentLevelIndex = kMax;
    dm->gameData().playerLevel = kMax;
    dm->OnLevelUp();
    EXPECT_EQ(dm->gameData().currentLevelIndex, kMax);
    EXPECT_EQ(dm->gameData().playerLevel, kMax);
}

// This manager gets neither LoadDefinitions nor DoLoad. Save must then log an error and write
// nothing, or an unfilled record could replace a player's progress.
TEST_F(DataManagerTest, SaveBeforeTheCataloguesAreReadyIsRefused) {
    auto* g = engine::GameObject::Create("DataManager");
    auto* dm = g->AddComponent<DataManager>();
    engine::LogCapture log;
    dm->Save();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SAVE GAME ERROR: _gameData isLoaded False"));
    EXPECT_FALSE(engine::files::Exists(SavePath()));
}

TEST_F(DataManagerTest, VersionTextUnlockAllAndReset) {
    DataManager* dm = StartManager();
    dm->bundleVersion = 7;
    EXPECT_EQ(dm->VersionText(), "VERSION " + engine::Application::version() + " [7]");
    dm->UnlockAll();
    EXPECT_EQ(dm->gameData().playerLevel, 12);
    for (auto& b : dm->bikeDatas.listBike)
        EXPECT_TRUE(b.isOwner);
    // Here the levels are owned one by one: playerLevel is only 12, yet the whole list of 134 is
    // open.
    for (auto& l : dm->levelDatas.listLevel)
        EXPECT_TRUE(l.isOwner);
    // This key is not one the manager test set up elsewhere; its loss shows that ResetData clears
    // preferences beyond the save file.
    engine::PlayerPrefs::SetInt("MusicManager", 1);
    engine::LogCapture log;
    dm->ResetData();
    EXPECT_TRUE(log.Contains("ResetData DONE!"));
    EXPECT_FALSE(engine::files::Exists(SavePath()));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MusicManager"));
    EXPECT_EQ(dm->gameData().playerLevel, 12) << "the data in memory are kept";
}

TEST_F(DataManagerTest, QuittingSavesOnceLoaded) {
    DataManager* dm = StartManager();
    dm->gameData().softCurrency = 1234;  // changed without a save
    // Shutdown ends the runtime and the manager with it, so the result is read from disk and not
    // through dm.
    runtime->Shutdown();
    GameData onDisk = DecodeGameData(*engine::files::ReadAll(SavePath()));
    EXPECT_EQ(onDisk.softCurrency, 1234);
}

TEST_F(DataManagerTest, GoingToTheBackgroundSaves) {
    // A phone kills background apps without a quit: what is in memory must be on disk.
    DataManager* dm = StartManager();
    Frames(1);
    dm->gameData().currentLevelIndex = 7;  // picked in the level list, not saved yet
    dm->OnHardCurrencyChanged(3, false);
    // No frame runs between the pause and the read, so the save has to be complete when SetPaused
    // returns.
    engine::Application::SetPaused(true);
    GameData onDisk = DecodeGameData(*engine::files::ReadAll(SavePath()));
    EXPECT_EQ(onDisk.currentLevelIndex, 7);
    EXPECT_EQ(onDisk.hardCurrency, 3);
}

TEST_F(DataManagerTest, CurrenciesHoldAtTheRecordsLimits) {
    DataManager* dm = StartManager();
    GameData& g = dm->gameData();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Ten below the limit plus 500 would pass it by 490 and wrap to a negative number in 32 bits;
    // the purse stops at the limit instead.
    g.softCurrency = kMax - 10;
    dm->OnSoftCurrencyChanged(500);  // a daily claim on a full purse
    EXPECT_EQ(g.softCurrency, kMax);
    EXPECT_EQ(DecodeGameData(*engine::files::ReadAll(SavePath())).softCurrency, kMax)
        << "the saved amount never turns negative";
    dm->OnSoftCurrencyChanged(kMax);
    EXPECT_EQ(g.softCurrency, kMax);
    // The lower end works the same way: one above the minimum less 2 stops at the minimum.
    g.softCurrency = kMin + 1;
    dm->OnSoftCurrencyChanged(-2);
    EXPECT_EQ(g.softCurrency, kMin);
    g.hardCurrency = kMax;
    dm->OnHardCurrencyChanged(1, true);
    EXPECT_EQ(g.hardCurrency, kMax);
    g.hardCurrency = kMin;
    dm->OnHardCurrencyChanged(-1, false);
    EXPECT_EQ(g.hardCurrency, kMin);
    // A rating bonus beyond what an amount holds pays what fits.
    g.softCurrency = 0;
    // Converting a float this large to int32_t is undefined in C++, so the bonus has to be limited
    // before the conversion.
    dm->gameConfig().BonusRate = 1e30f;
    dm->OnRateApp();
    EXPECT_EQ(g.softCurrency, kMax);
    // NaN compares false with either limit, so a clamp made of comparisons alone lets it through.
    // The purse must stay as it was.
    dm->gameConfig().BonusRate = std::numeric_limits<float>::quiet_NaN();
    dm->OnRateApp();
    EXPECT_EQ(g.softCurrency, kMax);
}

TEST_F(DataManagerTest, ASecondDamagedSaveNeverOverwritesTheFirstKeptOne) {
    // Two damaged saves in the same second (the clock is held still) are both kept.
    engine::WallTime::SetUtcNow(engine::WallTime::FromCivil(2026, 12, 24, 8, 0));
    engine::Time::setTimeScale(0.0f);
    std::filesystem::create_directories(dataDir);
    std::string path = FileDataHelper::PathOf(engine::Application::identifier());
    std::ofstream(path, std::ios::binary) << "first damaged save";
    // Load is called without a manager, so no defaults are saved between the two damaged files.
    EXPECT_FALSE(FileDataHelper::Load(engine::Application::identifier()));
    std::ofstream(path, std::ios::binary) << "second damaged save";
    EXPECT_FALSE(FileDataHelper::Load(engine::Application::identifier()));
    std::vector<std::string> kept;
    for (auto& e : std::filesystem::directory_iterator(dataDir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos)
            kept.push_back(*engine::files::ReadText(e.path().string()));
    // The directory iterator promises no order, so the contents are sorted before they are
    // compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damaged save", "second damaged save"}));
}

TEST_F(DataManagerTest, AStaleTemporaryFileFromAKilledSaveIsRemovedAtTheNextStart) {
    // A sound save (so nothing is saved at start, which would reuse the name) and the
    // temporary file of a later save that was killed half way.
    std::filesystem::create_directories(dataDir);
    std::string path = FileDataHelper::PathOf(engine::Application::identifier());
    std::vector<uint8_t> sound = EncodeGameData(GameData{});
    ASSERT_TRUE(engine::files::AtomicWrite(path, sound.data(), sound.size()));
    // The name comes from the file layer, so the leftover lies just where AtomicWrite would put
    // its temporary file.
    std::string stale = engine::files::TemporaryPathOf(path);
    std::ofstream(stale, std::ios::binary) << "half a save";
    engine::LogCapture log;
    StartManager();
    EXPECT_FALSE(engine::files::Exists(stale));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cut short"));
}

TEST(SaveCodecTest, RichRecordsRoundTrip) {
    GameData g;
    // The name mixes characters of one, two and four UTF-8 bytes, so its byte length differs from
    // its character count.
    g.playerName = "Zoë 🏍";
    g.softCurrency = -5;
    g.lastLogin = engine::WallTime::FromCivil(2026, 12, 23, 23, 50);
    g.controlType = ControlType::Tilt;
    g.firstOpen = false;
    // The three bikes differ in index, ownership and first upgrade, so records read back in the
    // wrong order would break the equality.
    for (int i = 1; i <= 3; ++i) {
        BikeModelSaveData b;
        b.index = i;
        b.isOwner = i == 1;
        b.upgrade = {{"max_speed", 0, i, 3, 20.5f}, {"accel", 1, 0, 3, 10}, {"brake", 2, 3, 3, 8}};
        b.color = {ColorSaveData{{1, true, 2}}, ColorSaveData{{2, false, 0}}};
        b.rim = {RimSaveData{{1, true, 0}}};
        g.bikeDatas.push_back(b);
    }
    g.dailyRewards = {{1, ClampType::CLAMPED}, {2, ClampType::CANCLAMP}, {3, ClampType::LOCK}};
    g.levelSaveData = {{1, 3}, {2, 0}};
    g.characterDatas = {CharacterSaveData{{1, true, 0}}};
    auto bytes = EncodeGameData(g);
    EXPECT_EQ(DecodeGameData(bytes), g);
    // Bytes after the message end (an older, longer save) are ignored.
    auto longer = bytes;
    longer.insert(longer.end(), 300, 0xAB);
    EXPECT_EQ(DecodeGameData(longer), g);
}

}  // namespace

namespace {

// EXPECT is used because ASSERT cannot return from a function with a result. A file that cannot be
// read fails the test and yields an empty vector instead of dereferencing an empty optional. The
// directory macro has no fallback here, so the build must define it.
std::vector<uint8_t> Fixture(const std::string& name) {
    auto bytes = engine::files::ReadAll(std::string(FLIPLINE_NRBF_FIXTURE_DIR) + "/" + name);
    EXPECT_TRUE(bytes) << name;
    return bytes ? *bytes : std::vector<uint8_t>{};
}

TEST(SaveCodecTest, ReadsSavesWrittenByTheStandardFormatter) {
    GameData small = DecodeGameData(Fixture("game_save_small.bin"));
    EXPECT_EQ(small.playerName, "Rider Zo\u00eb \U0001F3CD");
    EXPECT_EQ(small.softCurrency, 125000);
    EXPECT_EQ(small.playerLevel, 17);
    EXPECT_EQ(small.controlType, ControlType::Tilt);
    // The raw tick number is compared directly, so the check does not lean on FromCivil being
    // right.
    EXPECT_EQ(small.lastLogin, 638515278000000000);
    EXPECT_FALSE(small.firstOpen);
    GameData full = DecodeGameData(Fixture("game_save_full.bin"));
    EXPECT_GE(full.bikeDatas.size(), 8u);
    EXPECT_FALSE(full.bikeDatas[0].upgrade.empty());
    EXPECT_FALSE(full.levelSaveData.empty());
    // Written again by our writer, the record reads back the same.
    EXPECT_EQ(DecodeGameData(EncodeGameData(full)), full);
}

}  // namespace

#ifdef FLIPLINE_HAVE_FORMATTER_ORACLE
#include "nrbf/oracle_runner.h"

namespace {

// The opposite direction of the fixture test: our bytes are read by the standard formatter through
// the oracle. It is built only when the oracle macro is defined, and skips with the reason when no
// oracle can be had.
TEST(SaveCodecTest, TheStandardFormatterReadsOurSaves) {
    std::string why;
    const nrbf_test::Oracle* oracle = nrbf_test::Oracle::instance(&why);
    if (!oracle) GTEST_SKIP() << why;
    GameData g;
    g.playerName = "Oracle Rider";
    g.softCurrency = 4242;
    g.controlType = ControlType::Tilt;
    g.lastLogin = engine::WallTime::FromCivil(2026, 12, 23, 23, 50);
    BikeModelSaveData b;
    b.index = 3;
    b.isOwner = true;
    b.currentColorIndex = 5;
    b.upgrade = {{"max_speed", 0, 2, 3, 21.5f}};
    b.color = {ColorSaveData{{5, true, 1}}};
    g.bikeDatas = {b};
    g.dailyRewards = {{1, ClampType::CLAMPED}, {2, ClampType::CANCLAMP}};
    g.levelSaveData = {{1, 3}};
    auto views = oracle->views({EncodeGameData(g)});
    // One save goes in, so one text must come back; the assertion also guards the access to
    // views[0].
    ASSERT_EQ(views.size(), 1u);
    const std::string& v = views[0];
    // The view is searched for fragments and not compared whole, so its layout may change. value__
    // is the field in which .NET keeps the number of an enum.
    for (const char* expected :
         {"GameData", "\"Oracle Rider\"", "softCurrency: Int32 4242", "currentColorIndex: Int32 5",
          "\"max_speed\"", "value__: Int32 1", "lastLogin: DateTime "})
        EXPECT_NE(v.find(expected), std::string::npos) << expected << " in\n" << v;
    // The ticks are computed at run time, so they are looked for apart from the fixed fragments.
    EXPECT_NE(v.find(std::to_string(g.lastLogin)), std::string::npos);
}

}  // namespace
#endif
