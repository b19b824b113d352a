#include "game/race/race_replay.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/data/item_catalogues.h"
#include "game/race/level_controller.h"

namespace flipline {

namespace {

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

bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && *end == '\0';
}

}  // namespace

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
    if (r.upgrades != std::array<int, 3>{})
        out << "upgrades " << r.upgrades[0] << " " << r.upgrades[1] << " " << r.upgrades[2] << "\n";
    if (r.hasResult) {
        out << "result " << r.result.outcome << " time " << FloatText(r.result.time) << " stars "
            << r.result.stars << " flips " << r.result.flips << " x "
            << FloatText(r.result.position.x) << " y " << FloatText(r.result.position.y) << "\n";
    }
    out << "steps " << r.steps.size() << "\n";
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

Replay ReadReplay(const std::string& text, const std::string& file) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) -> ReplayError {
        return ReplayError(file + ":" + std::to_string(lineNo) + ": " + why);
    };
    Replay r;
    ++lineNo;
    if (!std::getline(in, line) || line != "flipline-replay 1")
        throw fail("not a replay (it starts with \"flipline-replay 1\")");
    long declared = -1;
    bool ended = false;
    bool inSteps = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "end") {
            ended = true;
            break;
        }
        if (!inSteps && (key == "level" || key == "bike" || key == "rider")) {
            int v = 0;
            // Level 0 is the demo level.
            int lowest = key == "level" ? 0 : 1;
            if (!(words >> v) || v < lowest)
                throw fail("'" + key + "' needs a number from " + std::to_string(lowest));
            (key == "level" ? r.level : key == "bike" ? r.bike : r.rider) = v;
        } else if (!inSteps && key == "upgrades") {
            for (int& level : r.upgrades)
                if (!(words >> level) || level < 0)
                    throw fail(
                        "'upgrades' needs three levels from 0 (top speed, acceleration, "
                        "brake)");
        } else if (!inSteps && key == "result") {
            std::string k, v;
            words >> r.result.outcome;
            while (words >> k >> v) {
                float f = 0.0f;
                if (!ParseFloat(v, f)) throw fail("'" + k + "' needs a number");
                if (k == "time")
                    r.result.time = f;
                else if (k == "stars")
                    r.result.stars = static_cast<int>(f);
                else if (k == "flips")
                    r.result.flips = static_cast<int>(f);
                else if (k == "x")
                    r.result.position.x = f;
                else if (k == "y")
                    r.result.position.y = f;
                else
                    throw fail("unknown result entry '" + k + "'");
            }
            r.hasResult = true;
        } else if (!inSteps && key == "steps") {
            if (!(words >> declared) || declared < 0) throw fail("'steps' needs a count");
            inSteps = true;
        } else if (inSteps) {
            bool ok = false;
            bike::BikeControls c = ParseControls(key, ok);
            long count = 0;
            if (!ok) throw fail("unknown controls '" + key + "' (G, B, L, R or -)");
            if (!(words >> count) || count < 1) throw fail("a run needs a step count");
            r.steps.insert(r.steps.end(), static_cast<size_t>(count), c);
        } else {
            throw fail("unknown line '" + key + "'");
        }
    }
    if (!ended) throw fail("the replay stops before its \"end\" line");
    if (declared != static_cast<long>(r.steps.size()))
        throw fail("it declares " + std::to_string(declared) + " steps but holds " +
                   std::to_string(r.steps.size()));
    r.result.level = r.level;
    r.result.bike = r.bike;
    r.result.rider = r.rider;
    return r;
}

Replay LoadReplayFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReplayError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return ReadReplay(text.str(), path);
}

void SaveReplayFile(const std::string& path, const Replay& replay) {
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
    for (size_t i = 0; i < levels.size() && i < bike.upgrade.size(); ++i)
        levels[i] = std::clamp(bike.upgrade[i].level, 0, std::max(bike.upgrade[i].maxLevel, 0));
    return levels;
}

bike::BikeControls ReplayInput::Now() const {
    long step = race_.raceSteps();
    if (step < 0 || step >= static_cast<long>(steps_.size())) return {};
    return steps_[static_cast<size_t>(step)];
}

}  // namespace flipline
