/*
 * Exercises the engine's settings store, file helpers, application switches, random numbers and
 * wall clock by calling them as a game would. Most cases run in a fixture that holds a live
 * runtime over a data folder; Restart brings up a new runtime over that same folder, so a setting
 * read afterwards has come from disk. Cases that need a file in place at start-up drop the runtime
 * first, plant the file and then start again. The file read and write helpers need no runtime, so
 * their cases are plain tests that make and remove a folder of their own.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/wall_time.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

using SettingsTest = testing_support::RuntimeTest;

TEST_F(SettingsTest, ValuesSurviveARestartWithTheirTypes) {
    PlayerPrefs::SetInt("Brake", 1);
    PlayerPrefs::SetFloat("MusicManager", 0.25f);
    PlayerPrefs::SetString("lang", "fr");
    PlayerPrefs::Save();
    Restart();
    // The defaults passed here differ from the stored values (-1 against 1, 0.75 against 0.25), so
    // a value lost in the restart cannot pass by falling back.
    EXPECT_EQ(PlayerPrefs::GetInt("Brake", -1), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicManager", 0.75f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "fr");
    // The default 5 comes back, not 0.25 cut to 0: asking with the wrong type behaves like asking
    // for a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicManager", 5), 5) << "a float key is not an int";
}

TEST_F(SettingsTest, DefaultsHasKeyDeleteAndDeleteAll) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("a", 3);
    PlayerPrefs::SetInt("b", 4);
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // Only "b" is left by now, so this shows DeleteAll reaching a key that was not named.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Saving after the wipe and starting again checks that the empty state is also what gets
    // loaded, not just what is held in memory.
    PlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

// There is no Save here, so only the shutdown inside Restart can have put the value on disk.
TEST_F(SettingsTest, UnsavedChangesAreWrittenWhenTheEngineShutsDown) {
    PlayerPrefs::SetInt("Gas", 1);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Gas"), 1);
}

// The kept-aside files of the data folder, by content.
std::vector<std::string> KeptAside(const std::string& dir) {
    // Directory order is unspecified, so the contents are sorted to make the result comparable.
    // Only names that begin with the prefix count. A folder has no text to read and is stood for
    // by a fixed marker.
    std::vector<std::string> kept;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find("settings.json.damaged-") == 0)
            kept.push_back(e.is_directory() ? "(a folder)" : *files::ReadText(e.path().string()));
    std::sort(kept.begin(), kept.end());
    return kept;
}

TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideAndTheGameStartsWithNoSettings) {
    std::string path = files::Join(dataDir, "settings.json");
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string kept;
    } cases[] = {
        {"damaged JSON", [&] { std::ofstream(path) << "{ not json"; }, "{ not json"},
        {"not an object", [&] { std::ofstream(path) << "[1, 2]"; }, "[1, 2]"},
        {"a folder", [&] { std::filesystem::create_directory(path); }, "(a folder)"},
    };
    for (const Case& c : cases) {
        // A runtime writes unsaved settings as it shuts down, so it must be gone before the folder
        // is emptied and the bad entry planted; otherwise that write could land on top of the
        // entry.
        runtime.reset();
        for (auto& e : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(e.path());
        c.make();
        // The capture has to exist before the runtime does, because the warning is logged while
        // the runtime starts.
        LogCapture log;
        runtime = std::make_unique<Runtime>(testing_support::TestOptions(dataDir));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept as")) << c.what;
        // From the second case on, "x" was saved by the case before, so this also shows that
        // nothing carries over from one runtime to the next.
        EXPECT_FALSE(PlayerPrefs::HasKey("x")) << c.what;
        PlayerPrefs::SetInt("x", 2);
        PlayerPrefs::Save();
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("x"), 2) << c.what;
        // Exactly one kept entry with the planted content: neither the save nor the second start
        // adds another copy or alters the first.
        EXPECT_EQ(KeptAside(dataDir), std::vector<std::string>{c.kept})
            << c.what << ": the player's file is never written over";
    }
}

TEST_F(SettingsTest, AStaleTemporaryFileIsRemovedAtStart) {
    // The name is asked of the file helpers rather than spelled out, so the planted file sits
    // where they would put their own temporary file for the settings.
    std::string stale = files::TemporaryPathOf(files::Join(dataDir, "settings.json"));
    // With no runtime alive while the file is planted, its removal can only be the work of the
    // next start.
    runtime.reset();
    std::ofstream(stale) << "{\"cut";
    Restart();
    EXPECT_FALSE(files::Exists(stale));
}

TEST(FileReadTest, FoldersPipesAndLargeFilesAreRefusedWithTheirReason) {
    std::string dir = testing_support::MakeTempDir("read");
    std::string error;
    EXPECT_FALSE(files::ReadAll(dir, &error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    std::string fifo = files::Join(dir, "pipe");
    // Opening a pipe for reading normally blocks until someone opens the other end, and nobody
    // does here. A read that opened it in the plain way would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(files::ReadText(fifo, &error)) << "a pipe must not stall the read";
    EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
    std::string big = files::Join(dir, "big");
    ASSERT_TRUE(files::AtomicWrite(big, std::string(100, 'x')));
    // The limit is inclusive: the 100 bytes are refused at 99 and read in full at 100.
    EXPECT_FALSE(files::ReadText(big, &error, 99));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_EQ(files::ReadText(big, &error, 100)->size(), 100u);
    EXPECT_FALSE(files::ReadText(files::Join(dir, "missing"), &error));
    // A missing file reports the system's own error text, unlike the refusals above, which have
    // their own wording.
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST(AtomicWriteTest, ReplacesContentAndLeavesNoTemporaryFile) {
    std::string dir = testing_support::MakeTempDir("atomic");
    std::string path = files::Join(dir, "game.gd");
    ASSERT_TRUE(files::AtomicWrite(path, std::string(1000, 'a')));
    ASSERT_TRUE(files::AtomicWrite(path, std::string("short")));
    EXPECT_EQ(*files::ReadText(path), "short") << "a shorter write must not leave old bytes";
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        (void)e;
        ++entries;
    }
    // A single entry means the temporary file of each of the two writes was renamed or removed,
    // and the second write reused the first one's name.
    EXPECT_EQ(entries, 1);
    std::string error;
    // Missing parent folders are not created; the write fails and fills in the error.
    EXPECT_FALSE(files::AtomicWrite(files::Join(dir, "no/such/dir/x"), std::string("x"), &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

using ApplicationTest = testing_support::RuntimeTest;

TEST_F(ApplicationTest, ReachabilitySwitchAndDataFolder) {
    EXPECT_EQ(Application::persistentDataPath(), dataDir);
    EXPECT_EQ(Application::internetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::setInternetReachable(false);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

TEST_F(ApplicationTest, OpenURLAcceptsOnlyWebAddresses) {
    LogCapture log;
    // The refused cases cover a command-line switch, another scheme, a web scheme with nothing
    // after it, and shell text.
    struct Case {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://example.org/app", true}, {"http://example.org", true}, {"--help", false},
        {"file:///etc/passwd", false},     {"https://", false},          {"; rm -rf /", false}};
    for (auto& c : cases) {
        Application::OpenURL(c.url);
        // A refused address must not be recorded as opened. The comparison is with this case's own
        // text, because an address accepted earlier may still be the last one opened.
        bool opened = Application::lastOpenedURL() == c.url;
        EXPECT_EQ(opened, c.accepted) << c.url;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
}

TEST_F(ApplicationTest, PauseReachesBehavioursAndListeners) {
    std::vector<bool> seen;
    Application::pauseChanged().Add([&](bool p) { seen.push_back(p); });
    Application::SetPaused(true);
    // Pausing while already paused is no change, so listeners hear true once: three calls give two
    // entries.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Pausing and resuming leaves the application focused.
    EXPECT_TRUE(Application::isFocused());
}

TEST_F(ApplicationTest, RandomIsReproducibleFromASeed) {
    Random::InitState(99);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i)
        a.push_back(Random::Range(0, 100));
    Random::InitState(99);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 100), a[i]);
    for (int i = 0; i < 1000; ++i) {
        // The whole-number range excludes its upper end, so 1 to 4 gives 1, 2 or 3, while the
        // float range below may return its upper end.
        int r = Random::Range(1, 4);
        ASSERT_GE(r, 1);
        ASSERT_LT(r, 4);
        float f = Random::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    // An empty whole-number range gives back its lower end instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_NE(Guid::NewGuid(), Guid::NewGuid());
    // 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(Guid::NewGuid().ToString().size(), 36u);
}

}  // namespace

namespace {

using WallTimeTest = testing_support::RuntimeTest;

TEST_F(WallTimeTest, CivilDatesRoundTripAndKnownTicks) {
    EXPECT_EQ(engine::WallTime::FromCivil(1970, 1, 1), engine::kUnixEpochTicks);
    // Ticks count from the first day of year 1, so the Unix epoch is a large positive number, not
    // zero.
    EXPECT_EQ(engine::WallTime::FromCivil(1, 1, 1), 0);
    struct Case {
        int y, m, d, h, mi, s;
    } cases[] = {{2026, 12, 23, 23, 50, 0},
                 {2024, 2, 29, 0, 0, 0},
                 {2000, 1, 1, 12, 0, 0},
                 {1999, 12, 31, 23, 59, 59}};
    for (auto& c : cases) {
        engine::Ticks t = engine::WallTime::FromCivil(c.y, c.m, c.d, c.h, c.mi, c.s);
        int y, m, d, h, mi, s, ms;
        // The milliseconds are filled in as well but not compared, since the cases give none.
        engine::WallTime::ToCivil(t, y, m, d, h, mi, s, ms);
        EXPECT_EQ(std::vector<int>({y, m, d, h, mi, s}),
                  std::vector<int>({c.y, c.m, c.d, c.h, c.mi, c.s}));
    }
    EXPECT_EQ(engine::WallTime::Format(engine::WallTime::FromCivil(2026, 12, 23, 8, 30)),
              "2026-12-23 08:30:00");
}

TEST_F(WallTimeTest, ParseAcceptsDatesAndTimesAndRejectsNonsense) {
    EXPECT_EQ(engine::WallTime::Parse("2026-12-23 23:50"),
              engine::WallTime::FromCivil(2026, 12, 23, 23, 50));
    EXPECT_EQ(engine::WallTime::Parse("2026-12-23T00:00:05Z"),
              engine::WallTime::FromCivil(2026, 12, 23, 0, 0, 5));
    EXPECT_EQ(engine::WallTime::Parse("2026-12-23"), engine::WallTime::FromCivil(2026, 12, 23));
    // "2026-02-30" passes a plain 1 to 31 check on the day, so the parser has to know the length
    // of each month.
    for (const char* bad : {"", "tomorrow", "2026-13-01", "2026-02-30", "2026-12-23 25:00"})
        EXPECT_FALSE(engine::WallTime::Parse(bad)) << bad;
}

TEST_F(WallTimeTest, ASetClockRunsOnWithUnscaledTime) {
    engine::Ticks start = engine::WallTime::FromCivil(2026, 12, 23, 23, 59, 59);
    engine::WallTime::SetUtcNow(start);
    // With the scale at zero, scaled time stands still, so only unscaled time can carry the clock
    // over midnight.
    engine::Time::setTimeScale(0.0f);
    Frames(62);
    EXPECT_EQ(engine::WallTime::DateOf(engine::WallTime::UtcNow()),
              engine::WallTime::FromCivil(2026, 12, 24))
        << "one second later it is the next day";
}

}  // namespace
