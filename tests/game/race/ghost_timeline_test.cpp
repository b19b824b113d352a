// Which recorded step a ghost shows as the player's race goes on: the same run lines up step
// for step, a slower or faster player is met at the same race time, and the ends of both runs.
#include "game/race/ghost_timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using flipline::GhostTimeline;

// A run written as one letter per step: '-' the clock stood, 'c' it ran.
std::vector<uint8_t> Steps(const std::string& steps) {
    std::vector<uint8_t> out;
    for (char c : steps)
        out.push_back(c == 'c');
    return out;
}

struct Case {
    const char* what;
    const char* ghost;
    // The player's steps: '-' no clock, 'c' clock, 'f' finished (no clock).
    const char* player;
    std::vector<long> shown;  // after each of the player's steps
};

class GhostTimelineCases : public ::testing::TestWithParam<Case> {};

TEST_P(GhostTimelineCases, ShowTheStepOfTheSameRaceTime) {
    const Case& c = GetParam();
    GhostTimeline t(Steps(c.ghost));
    EXPECT_EQ(t.shown(), 0) << "before the first step: where the run began";
    std::vector<long> shown;
    for (const char* p = c.player; *p; ++p) {
        t.Advance(*p == 'c', *p == 'f');
        shown.push_back(t.shown());
    }
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GhostTimelineCases,
    ::testing::Values(
        // Its own run, finish and settling included: exactly under the bike every step.
        Case{"TheSameRun", "--cccc---", "--ccccfff", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        // The player starts later: the ghost waits at its last step before its first input.
        Case{"ALatePlayer", "-ccc", "----cc", {0, 0, 0, 0, 1, 2}},
        // The player starts at once: the ghost jumps to its first input.
        Case{"AnEagerPlayer", "---ccc", "ccc", {3, 4, 5}},
        // The ghost crashed and was revived: its settling and its wait are skipped.
        Case{"TheGhostsRevive", "cc----cc", "cccc", {0, 1, 6, 7}},
        // The player crashed and revived: the ghost holds while their clock stands.
        Case{"ThePlayersRevive", "ccccc", "cc---cc", {0, 1, 1, 1, 1, 2, 3}},
        // The ghost is done: its settling goes one step per clock step, then it stays.
        Case{"ASlowerPlayer", "cc--", "ccccc-", {0, 1, 2, 3, 3, 3}},
        // The player is done first: the ghost rides on at one step per step.
        Case{"AFasterPlayer", "cccccc--", "ccfff", {0, 1, 2, 3, 4}},
        // A run whose clock never ran (nobody touched anything): all of it is the rest.
        Case{"AnIdleGhost", "---", "-ccc", {0, 1, 2, 2}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST(GhostTimeline, AnEmptyRunShowsNothing) {
    GhostTimeline t({});
    t.Advance(true, false);
    EXPECT_EQ(t.shown(), -1);
}

}  // namespace
