// Personal bests: the store beside the save (kept, read back after a restart, damaged files set
// aside and ignored, a ghost that belongs to another run not used) and the race's keeper (a
// first finish and a faster one are kept, a slower one or a crash is not, a race left while it
// settles keeps what it had; the kept run rides again to the same time).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/files.h"
#include "engine/object.h"
#include "game/race/best_run_keeper.h"
#include "game/race/personal_bests.h"
#include "game/race/run_recorder.h"
#include "race_fixture.h"

namespace {

namespace fs = std::filesystem;
using flipline::GhostTrack;
using flipline::PersonalBests;
using flipline::Replay;

// A finished run of `level` in `time`, with a ghost of a few steps.
struct KeptRun {
    Replay replay;
    GhostTrack ghost;
};

// The result depends only on the level and the time, so calling this again with the same arguments
// gives a run that writes to the same text and the same hash. The damage cases below rely on that.
// The ghost's poses do not depend on the time at all.
KeptRun FinishedRun(int level, float time) {
    KeptRun r;
    r.replay.level = level;
    // Three steps here match the three the ghost gets below; only the middle one holds the gas, so
    // the steps are not all alike.
    r.replay.steps.resize(3);
    r.replay.steps[1].gas = true;
    r.replay.hasResult = true;
    r.replay.result.outcome = "finished";
    r.replay.result.time = time;
    r.replay.result.position = {12.5f, -3.25f};
    r.ghost.level = level;
    for (int s = 0; s < 3; ++s) {
        // The clock stands still on step 0 and runs on steps 1 and 2, so both values have to
        // survive the file.
        r.ghost.clockRan.push_back(s > 0);
        // Poses lie in one flat list, all bodies of a step together before the next step. Step 2,
        // body 1 gives 2.1, -1, 2, so a swapped step, body or coordinate would show up in a
        // comparison.
        for (int b = 0; b < flipline::kGhostBodies; ++b)
            r.ghost.poses.push_back({float(s) + 0.1f * float(b), -float(b), float(s * b)});
    }
    return r;
}

// A file that cannot be read comes back as an empty string, the same as an empty file.
std::string Read(const std::string& path) {
    return engine::files::ReadText(path).value_or("");
}
// Binary mode keeps the bytes exactly as given. The stream is a temporary, so it is flushed and
// closed by the end of the statement, before a test goes on to restart.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
// Counts the names that begin with the leaf and the damaged mark; searching backwards from
// position 0 can match only at the very start. The folder must exist, or the iterator throws.
int FilesAside(const std::string& folder, const std::string& leaf) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(leaf + ".damaged-", 0) == 0) ++n;
    return n;
}

class PersonalBestsTest : public testing_support::RuntimeTest {
  protected:
    // Asked for anew on each use, so no test holds a reference to the store across a restart.
    PersonalBests& store() { return PersonalBests::Get(); }
    std::string folder() { return dataDir + "/bests"; }
};

TEST_F(PersonalBestsTest, AKeptRunIsReadBackWithItsGhostAfterARestart) {
    EXPECT_EQ(store().BestTime(3), std::nullopt);
    EXPECT_TRUE(store().Beats(3, 99.0f)) << "any finish beats no best";
    KeptRun run = FinishedRun(3, 21.5f);
    ASSERT_TRUE(store().Keep(run.replay, run.ghost));
    EXPECT_EQ(store().BestTime(3), 21.5f);
    EXPECT_FALSE(store().Beats(3, 21.5f)) << "a tie is no new best";
    EXPECT_TRUE(store().Beats(3, 21.45f));

    // The checks before this could be met from memory; those after it are meant to rest on what
    // was written to disk.
    Restart();
    EXPECT_EQ(store().BestTime(3), 21.5f);
    std::optional<PersonalBests::Best> best = store().Load(3);
    ASSERT_TRUE(best);
    // Compared through the written text, which covers everything a replay file holds in one check.
    EXPECT_EQ(flipline::WriteReplay(best->run), flipline::WriteReplay(run.replay));
    ASSERT_TRUE(best->ghost);
    EXPECT_EQ(best->ghost->clockRan, run.ghost.clockRan);
    EXPECT_EQ(best->ghost->poses, run.ghost.poses) << "bit for bit";
    EXPECT_EQ(store().BestTime(4), std::nullopt) << "each level its own";
    for (const auto& e : fs::directory_iterator(folder()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos)
            << "no half-written files left";
    EXPECT_FALSE(fs::exists(dataDir + "/com.flipline.game.gd")) << "never inside the save";
}

TEST_F(PersonalBestsTest, OnlyFinishedRunsOfNumberedLevelsAreKept) {
    KeptRun crashed = FinishedRun(2, 10.0f);
    // Only the outcome differs from a run that would be kept, so the refusal can come from nothing
    // else.
    crashed.replay.result.outcome = "crashed";
    EXPECT_FALSE(store().Keep(crashed.replay, crashed.ghost));
    KeptRun demo = FinishedRun(0, 10.0f);
    EXPECT_FALSE(store().Keep(demo.replay, demo.ghost));
    EXPECT_EQ(store().BestTime(2), std::nullopt);
}

struct Damage {
    // Also the name of the test case, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    bool ghost;  // damage the ghost file (else the replay)
    // Takes the bytes now in the file and returns the ones to put in their place.
    std::function<std::string(const std::string&)> change;
    // True when the file should be moved away under a damaged name, false when it should stay
    // where it is.
    bool setAside;
};

class DamagedBests : public PersonalBestsTest, public ::testing::WithParamInterface<Damage> {};

// Keeps a sound run, changes one of its two files on disk, restarts and loads. A bad replay costs
// the whole best, while a bad ghost costs only the ghost.
TEST_P(DamagedBests, AreSetAsideAndIgnored) {
    const Damage& d = GetParam();
    KeptRun run = FinishedRun(5, 30.0f);
    ASSERT_TRUE(store().Keep(run.replay, run.ghost));
    std::string path = d.ghost ? store().GhostPath(5) : store().ReplayPath(5);
    Write(path, d.change(Read(path)));
    Restart();
    std::optional<PersonalBests::Best> best = store().Load(5);
    if (d.ghost) {
        ASSERT_TRUE(best) << "the run still counts without its ghost";
        EXPECT_EQ(best->ghost, std::nullopt);
        EXPECT_EQ(store().BestTime(5), 30.0f);
    } else {
        EXPECT_EQ(best, std::nullopt);
        EXPECT_EQ(store().BestTime(5), std::nullopt);
        EXPECT_TRUE(store().Beats(5, 31.0f)) << "the next finish becomes the best";
    }
    std::string leaf = fs::path(path).filename().string();
    // The two checks go together: either one renamed copy and no original, or no copy and the
    // original still in place.
    EXPECT_EQ(FilesAside(folder(), leaf), d.setAside ? 1 : 0);
    EXPECT_EQ(fs::exists(path), !d.setAside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBests,
    ::testing::Values(
        Damage{"Garbage", false, [](const std::string&) { return std::string("\x01\x02junk"); },
               true},
        Damage{"CrashedRun", false,
               [](std::string s) {
                   // If the word were not in the text, find would return npos and replace would
                   // throw, so this case cannot pass on an unchanged file.
                   s.replace(s.find("finished"), 8, "crashed");
                   return s;
               },
               true},
        Damage{"AnotherLevel", false,
               [](std::string s) {
                   s.replace(s.find("level 5"), 7, "level 6");
                   return s;
               },
               true},
        Damage{"TruncatedGhost", true,
               [](const std::string& s) { return s.substr(0, s.size() / 2); }, true},
        Damage{"FlippedByteInGhost", true,
               [](std::string s) {
                   // Flipping one bit always changes the byte and leaves the length alone, so the
                   // size cannot give the damage away.
                   s[s.size() / 2] = char(s[s.size() / 2] ^ 0x40);
                   return s;
               },
               true},
        // Made by hand, whole and with its checksum, but a place that is not a number.
        Damage{"NotANumberInGhost", true,
               [](const std::string&) {
                   // The same level and time as the run the test kept, so the hash written into
                   // this ghost matches the replay on disk and only the bad number is left to
                   // object to.
                   KeptRun run = FinishedRun(5, 30.0f);
                   run.ghost.poses[4].y = std::numeric_limits<float>::quiet_NaN();
                   return flipline::WriteGhostTrack(
                       run.ghost, flipline::HashText(flipline::WriteReplay(run.replay)));
               },
               true},
        // A write cut short between the two files: a ghost of another run, left alone.
        Damage{"GhostOfAnotherRun", true,
               [](const std::string&) {
                   // A time of 29 instead of 30 changes the replay's text and so its hash. The
                   // poses are identical to the kept ghost's, which leaves the hash as the only
                   // sign that it belongs elsewhere.
                   KeptRun other = FinishedRun(5, 29.0f);
                   return flipline::WriteGhostTrack(
                       other.ghost, flipline::HashText(flipline::WriteReplay(other.replay)));
               },
               false}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

// The keeper on a real race of the flat test level, ridden with the gas held.
class BestRunKeeperTest : public race_testing::RaceTest {
  protected:
    // A race of level 2 on the test level; `gasAfter` seconds of waiting before the gas.
    flipline::LevelController* Race(float gasAfter = 0.0f) {
        // Lets go of whatever the last ride held; one test rides three races in a row.
        touch = {};
        flipline::LevelController* race = StartRace();
        // Added before the race gets going, so the keeper is there from the first ridden step.
        race->gameObject()->AddComponent<flipline::BestRunKeeper>();
        EXPECT_TRUE(UntilRacing(race));
        Seconds(gasAfter);
        touch.gas = true;
        return race;
    }
    // The end of the race alone is not enough: the bike goes on settling after it, and the keeper
    // stores the run again once that is done.
    bool UntilOver(flipline::LevelController* race) {
        return RunUntil([race] { return race->isEndGame && !race->settling(); }, 2400);
    }
    std::optional<flipline::RaceTimes> Times(flipline::LevelController* race) {
        return race->GetComponent<flipline::BestRunKeeper>()->Times();
    }
    PersonalBests& store() { return PersonalBests::Get(); }
};

TEST_F(BestRunKeeperTest, AFirstFinishIsKeptAndRidesAgainToTheSameTime) {
    flipline::LevelController* race = Race();
    EXPECT_EQ(Times(race), std::nullopt) << "nothing before the finish";
    ASSERT_TRUE(RunUntil([race] { return race->isEndGame; }, 1200));
    std::optional<flipline::RaceTimes> times = Times(race);
    ASSERT_TRUE(times);
    EXPECT_TRUE(times->newBest);
    EXPECT_EQ(times->time, race->timeCount);
    EXPECT_EQ(times->best, race->timeCount);
    Frames(1);
    ASSERT_EQ(store().BestTime(2), race->timeCount) << "kept at once";
    // The length of the run as first kept, to show later that the second keeping added the
    // settling steps.
    size_t atFinish = store().Load(2)->run.steps.size();
    ASSERT_TRUE(UntilOver(race));
    Frames(1);
    std::optional<PersonalBests::Best> best = store().Load(2);
    ASSERT_TRUE(best && best->ghost);
    EXPECT_EQ(best->run.steps.size(), size_t(race->raceSteps())) << "kept again with its settling";
    EXPECT_GT(best->run.steps.size(), atFinish);
    EXPECT_EQ(best->ghost->steps(), size_t(race->raceSteps()));
    // Body 0 of the last step is the one whose place the run's result records.
    const flipline::BodyPose& last = best->ghost->At(best->ghost->steps() - 1)[0];
    EXPECT_EQ(last.x, best->run.result.position.x) << "the ghost ends where the run did";
    EXPECT_EQ(last.y, best->run.result.position.y);

    // Its controls, ridden again in a new race, come to the same run.
    flipline::Replay run = best->run;
    // Declared outside the callback because the session gets only a bare pointer; this owns the
    // input while the session runs.
    std::unique_ptr<flipline::ReplayInput> input;
    flipline::RaceSessionOptions o;
    o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), 2);
    o.levelFile = "test_level";
    o.makeInput = [&](const flipline::LevelController& r) {
        input = std::make_unique<flipline::ReplayInput>(run.steps, r);
        return input.get();
    };
    session = std::make_unique<flipline::RaceSession>(o);
    session->Begin();
    flipline::RaceResult again = session->Run(5000);
    // Exact equality, with no tolerance: the same controls must give the same floats.
    EXPECT_EQ(again.time, run.result.time);
    EXPECT_EQ(again.position.x, run.result.position.x);
    EXPECT_EQ(again.steps, long(run.steps.size()));
}

TEST_F(BestRunKeeperTest, ASlowerRunIsNotKeptAndAFasterOneIs) {
    // Each race brakes a while under the gas: the longer, the slower.
    auto ride = [this](float braking) {
        flipline::LevelController* race = Race();
        touch.brake = true;
        Seconds(braking);
        touch.brake = false;
        EXPECT_TRUE(UntilOver(race));
        return Times(race);
    };
    // The middle braking time goes first, so the slower and the faster ride are both measured
    // against the same best.
    std::optional<flipline::RaceTimes> first = ride(0.4f);
    ASSERT_TRUE(first && first->newBest);
    std::string kept = engine::files::ReadText(store().ReplayPath(2)).value_or("");

    std::optional<flipline::RaceTimes> slower = ride(1.0f);
    ASSERT_TRUE(slower);
    // Checks the premise: were this ride not really slower, the expectations after it would prove
    // nothing.
    ASSERT_GT(slower->time, first->time);
    EXPECT_FALSE(slower->newBest);
    EXPECT_EQ(slower->best, first->time);
    EXPECT_EQ(engine::files::ReadText(store().ReplayPath(2)).value_or(""), kept);

    std::optional<flipline::RaceTimes> faster = ride(0.0f);
    ASSERT_TRUE(faster);
    ASSERT_LT(faster->time, first->time);
    EXPECT_TRUE(faster->newBest);
    EXPECT_EQ(faster->best, faster->time);
    EXPECT_EQ(store().BestTime(2), faster->time);
}

TEST_F(BestRunKeeperTest, ACrashKeepsNothing) {
    flipline::LevelController* race = Race();
    Seconds(0.5f);
    // Called directly, so the crash needs no obstacle on the flat level and comes well before the
    // finish.
    race->OnDead({}, "Spikes");
    ASSERT_TRUE(UntilOver(race));
    EXPECT_EQ(Times(race), std::nullopt);
    EXPECT_EQ(store().BestTime(2), std::nullopt);
    EXPECT_FALSE(fs::exists(store().ReplayPath(2)));
}

TEST_F(BestRunKeeperTest, ARaceLeftWhileItSettlesKeepsWhatItHad) {
    flipline::LevelController* race = Race();
    ASSERT_TRUE(RunUntil([race] { return race->isEndGame; }, 1200));
    Seconds(1.0f);
    // Read before the race is destroyed, as it cannot be asked afterwards. It counts the second of
    // settling too, so a match means more was kept than the run at the finish.
    long steps = race->raceSteps();
    engine::Object::Destroy(race->gameObject());
    Frames(1);
    std::optional<PersonalBests::Best> best = store().Load(2);
    ASSERT_TRUE(best && best->ghost);
    EXPECT_EQ(best->run.steps.size(), size_t(steps));
    EXPECT_EQ(best->ghost->steps(), size_t(steps));
}

}  // namespace
