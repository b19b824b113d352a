/*
 * Turns a run into replay text and back, and plays its controls into a race. The writer folds
 * equal neighbouring steps into counted lines; the reader unfolds them into one entry per physics
 * step, checking every number before it is used and throwing a ReplayError that names the file and
 * line. Files are a thin layer over those two. For playback, the input source keeps no position of
 * its own: it looks up the entry at the race's own step count, so the two cannot drift apart.
 */
#include "game/race/race_replay.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/files.h"
#include "game/data/item_catalogues.h"
#include "game/race/level_controller.h"

namespace flipline {

namespace {

// Letters may come in any order and a repeated one changes nothing. "-" counts only as the whole
// word, so "G-" is refused, as is an empty word. The result means something only when `ok` is
// true.
bike::BikeControls ParseControls(const std::string& s, bool& ok) {
    bike::BikeControls c;
    ok = !s.empty();
    if (s == "-") return c;
    for (char ch : s) {
        switch (ch) {
            case 'G':
                c.gas = true;
                break;
            case 'B':
                c.brake = true;
                break;
            case 'L':
                c.rotateCounterClockwise = true;
                break;
            case 'R':
                c.rotateClockwise = true;
                break;
            default:
                ok = false;
        }
    }
    return c;
}

bool Same(const bike::BikeControls& a, const bike::BikeControls& b) {
    return a.gas == b.gas && a.brake == b.brake &&
           a.rotateCounterClockwise == b.rotateCounterClockwise &&
           a.rotateClockwise == b.rotateClockwise;
}

// A finite float, the whole word.
bool ParseFloat(const std::string& s, float& out) {
    // errno is cleared first because strtof sets it on a range error but never resets it.
    char* end = nullptr;
    errno = 0;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && *end == '\0' && errno == 0 && std::isfinite(out);
}

// A whole number in [lowest, highest], the whole word.
bool ParseWhole(const std::string& s, long long lowest, long long highest, long long& out) {
    // from_chars takes no leading space or plus sign, and reports a number too big for the type as
    // an error instead of wrapping it.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && out >= lowest &&
           out <= highest;
}

// Small enough that the checked value fits the int it is stored in.
constexpr long long kMostFlips = 1'000'000;

}  // namespace

long ReplayStepsFor(float seconds) {
    // A part of a step counts as a whole one: 1.01 s gives 60.6, so 61 steps. The product is taken
    // in double to keep float rounding out of it.
    return static_cast<long>(std::ceil(double(seconds) * 60.0));
}

// The letter order is fixed, so equal controls give equal text.
std::string ControlsText(const bike::BikeControls& c) {
    std::string s;
    if (c.gas) s += 'G';
    if (c.brake) s += 'B';
    if (c.rotateCounterClockwise) s += 'L';
    if (c.rotateClockwise) s += 'R';
    return s.empty() ? "-" : s;
}

std::string WriteReplay(const Replay& r) {
    std::ostringstream out;
    out << "flipline-replay 1\n";
    out << "level " << r.level << "\n";
    out << "bike " << r.bike << "\n";
    out << "rider " << r.rider << "\n";
    // Leaving the line out loses nothing, since a Replay being read starts with all three levels
    // at 0.
    if (r.upgrades != std::array<int, 3>{})
        out << "upgrades " << r.upgrades[0] << " " << r.upgrades[1] << " " << r.upgrades[2] << "\n";
    if (r.hasResult) {
        out << "result " << r.result.outcome << " time " << FloatText(r.result.time) << " stars "
            << r.result.stars << " flips " << r.result.flips << " x "
            << FloatText(r.result.position.x) << " y " << FloatText(r.result.position.y) << "\n";
    }
    out << "steps " << r.steps.size() << "\n";
    // Here i is the first step of a run and j the first step past it. Three steps of gas and two
    // of nothing are written as "G 3" and "- 2". The inner loop passes at least step i itself, so
    // the outer one always moves on.
    for (size_t i = 0; i < r.steps.size();) {
        size_t j = i;
        while (j < r.steps.size() && Same(r.steps[j], r.steps[i]))
            ++j;
        out << ControlsText(r.steps[i]) << " " << (j - i) << "\n";
        i = j;
    }
    out << "end\n";
    return out.str();
}

Replay ReadReplay(const std::string& text, const std::string& file, long maxSteps) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Builds the error for the caller to throw. lineNo is captured by reference, so the message
    // names the line being read at that moment.
    auto fail = [&](const std::string& why) -> ReplayError {
        return ReplayError(file + ":" + std::to_string(lineNo) + ": " + why);
    };
    Replay r;
    ++lineNo;
    if (!std::getline(in, line) || line != "flipline-replay 1")
        throw fail("not a replay (it starts with \"flipline-replay 1\")");
    // -1 means no "steps" line was seen. No step count equals it, so a text without that line
    // fails the final comparison even if it holds no runs.
    long long declared = -1;
    const std::string tooLong =
        "a run of more than " + std::to_string(maxSteps) + " steps is longer than a race may last";
    bool ended = false;
    bool inSteps = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        // Tested before anything else; whatever follows the "end" line is not read.
        if (key == "end") {
            ended = true;
            break;
        }
        std::string word;
        // Header lines count only before "steps". After it every line is taken as a run of
        // controls, so a late "level 3" is refused as unknown controls.
        if (!inSteps && (key == "level" || key == "bike" || key == "rider")) {
            long long v = 0;
            // Level 0 is the demo level.
            int lowest = key == "level" ? 0 : 1;
            if (!(words >> word) || !ParseWhole(word, lowest, 1'000'000, v))
                throw fail("'" + key + "' needs a number from " + std::to_string(lowest));
            (key == "level" ? r.level : key == "bike" ? r.bike : r.rider) = static_cast<int>(v);
        } else if (!inSteps && key == "upgrades") {
            for (int& level : r.upgrades) {
                long long got = 0;
                if (!(words >> word) || !ParseWhole(word, 0, 1000, got))
                    throw fail(
                        "'upgrades' needs three levels from 0 (top speed, acceleration, "
                        "brake)");
                level = static_cast<int>(got);
            }
        } else if (!inSteps && key == "result") {
            std::string k, v;
            words >> r.result.outcome;
            // Name and value pairs may come in any order, and an entry that is left out keeps its
            // default.
            while (words >> k >> v) {
                float f = 0.0f;
                long long whole = 0;
                if (k == "stars" || k == "flips") {
                    if (!ParseWhole(v, 0, k == "stars" ? 3 : kMostFlips, whole))
                        throw fail("'" + k + "' needs a whole number from 0 to " +
                                   std::to_string(k == "stars" ? 3 : kMostFlips));
                    (k == "stars" ? r.result.stars : r.result.flips) = static_cast<int>(whole);
                    continue;
                }
                if (!ParseFloat(v, f)) throw fail("'" + k + "' needs a number");
                if (k == "time")
                    r.result.time = f;
                else if (k == "x")
                    r.result.position.x = f;
                else if (k == "y")
                    r.result.position.y = f;
                else
                    throw fail("unknown result entry '" + k + "'");
            }
            r.hasResult = true;
        } else if (!inSteps && key == "steps") {
            if (!(words >> word) ||
                !ParseWhole(word, 0, std::numeric_limits<long long>::max(), declared))
                throw fail("'steps' needs a count");
            if (declared > maxSteps) throw fail(tooLong);
            inSteps = true;
        } else if (inSteps) {
            bool ok = false;
            bike::BikeControls c = ParseControls(key, ok);
            long long count = 0;
            if (!ok) throw fail("unknown controls '" + key + "' (G, B, L, R or -)");
            if (!(words >> word) ||
                !ParseWhole(word, 1, std::numeric_limits<long long>::max(), count))
                throw fail("a run needs a step count");
            // Compared by subtraction because a count may be as large as a long long holds, and
            // adding it to the steps so far could overflow. With a limit of 100 and 90 steps held,
            // a count of 10 passes and 11 is refused. This has to come before the insert, which
            // allocates the memory.
            if (count > maxSteps - static_cast<long long>(r.steps.size())) throw fail(tooLong);
            r.steps.insert(r.steps.end(), static_cast<size_t>(count), c);
        } else {
            throw fail("unknown line '" + key + "'");
        }
    }
    // Without the "end" line a text cut off between two lines could pass for a shorter run.
    if (!ended) throw fail("the replay stops before its \"end\" line");
    if (declared != static_cast<long long>(r.steps.size()))
        throw fail("it declares " + std::to_string(declared) + " steps but holds " +
                   std::to_string(r.steps.size()));
    // The result line does not carry these three, so they are copied from the header once it has
    // been read.
    r.result.level = r.level;
    r.result.bike = r.bike;
    r.result.rider = r.rider;
    return r;
}

Replay LoadReplayFile(const std::string& path, long maxSteps) {
    std::string why;
    std::optional<std::string> text = engine::files::ReadText(path, &why);
    if (!text) throw ReplayError(path + ": cannot be read (" + why + ")");
    return ReadReplay(*text, path, maxSteps);
}

void SaveReplayFile(const std::string& path, const Replay& replay) {
    // Binary keeps the line ends as written. The reader compares the first line whole, so a
    // carriage return left on it would not match.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw ReplayError(path + ": cannot be written");
    out << WriteReplay(replay);
    if (!out) throw ReplayError(path + ": cannot be written");
}

void ApplyUpgrades(const std::array<int, 3>& levels, BikeData& bike) {
    for (size_t i = 0; i < levels.size() && i < bike.upgrade.size(); ++i)
        bike.upgrade[i].level = levels[i];
}

std::array<int, 3> UpgradeLevels(const BikeData& bike) {
    std::array<int, 3> levels{};
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. Level 5
    // on a line with a maxLevel of 3 gives 3; levels the bike has no line for stay 0.
    for (size_t i = 0; i < levels.size() && i < bike.upgrade.size(); ++i)
        levels[i] = std::clamp(bike.upgrade[i].level, 0, std::max(bike.upgrade[i].maxLevel, 0));
    return levels;
}

Replay ReplayOf(const RaceSelection& selection, std::vector<bike::BikeControls> steps) {
    Replay r;
    r.level = selection.levelIndex;
    r.bike = selection.bike.index;
    r.rider = selection.rider.index;
    // Takes the clamped levels, not the stored ones, so the replay records those that count.
    r.upgrades = UpgradeLevels(selection.bike);
    r.steps = std::move(steps);
    return r;
}

bike::BikeControls ReplayInput::Now() const {
    // Read afresh on each call, so all four buttons asked about within one step come from the same
    // entry. Past the last entry the controls are all released.
    long step = race_.raceSteps();
    if (step < 0 || step >= static_cast<long>(steps_.size())) return {};
    return steps_[static_cast<size_t>(step)];
}

}  // namespace flipline
