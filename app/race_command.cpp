/*
 * Runs the `race` command: a ride in a window or headless, the playback of recorded runs, or a
 * bot's search for a finishing run. RunRaceCommand parses the arguments, loads the replays and the
 * ghost, then hands over to RunBot, RideSideBySide or RideOnce. A ride gets an engine runtime of
 * its own with a fixed seed and clock, because comparing a replay with its recording relies on
 * both starting from the same state. Results go to `out` as one JSON line per ride, while progress
 * and errors go to `err`.
 */
#include "race_command.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "bike/bike_physics.h"
#include "engine/application.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/presentation.h"
#include "engine/runtime.h"
#include "engine/transform.h"
#include "game/race/ghost_track.h"
#include "game/race/level_controller.h"
#include "game/race/level_file.h"
#include "game/race/race_bot.h"
#include "game/race/race_ghost.h"
#include "game/race/race_replay.h"
#include "game/race/race_session.h"
#include "game/race/run_recorder.h"
#include "game/race/side_by_side.h"

namespace app {

namespace {

using flipline::GhostTrack;
using flipline::RaceResult;
using flipline::Replay;

// The optional fields keep "not given" apart from a real value, so that Choose can fall back to
// what the replay recorded and only then to a default. Parse guarantees a level or at least one
// replay, and that options which exclude each other are not both set.
struct RaceArgs {
    std::optional<int> level;  // 0: the demo level
    std::optional<int> bike, rider;
    // Upgrade levels of the bike's top speed, acceleration and brake.
    std::optional<std::array<int, 3>> upgrades;
    std::string record;
    std::vector<std::string> replays;
    // A recorded run to ride beside as a ghost.
    std::string ghost;
    bool headless = false;
    bool benchmark = false;
    bool bot = false;
    // Headless recorded runs ridden side by side; 0: as many as the machine has cores (at most
    // kMaxJobs).
    int jobs = 0;
    // Only the bot search reads `tries` and `seed`; the rides themselves use the fixed seed in
    // EngineOptions.
    int tries = 40;
    long seed = 1;
    float maxSeconds = flipline::kRaceTimeLimitSeconds;
};

constexpr const char* kUsage =
    "usage: flipline race --level N|demo [--bike B] [--rider R] [--upgrades S,A,B]\n"
    "                     [--record FILE | --replay FILE] [--ghost FILE]\n"
    "                     [--headless] [--benchmark] [--bot [--tries K] [--seed S]]\n"
    "                     [--max-seconds T]\n"
    "       flipline race [--headless] [--benchmark] [--jobs J] [--ghost FILE]\n"
    "                     --replay A --replay B ...\n";

// Caps both an explicit --jobs and the number taken from the machine's cores.
constexpr int kMaxJobs = 8;

// Unlike a parser that leaves its output alone on failure, this one writes `out` in either case,
// so a caller must test the result before using the number. The empty check is needed because
// strtol ends on the terminator of an empty string too.
bool ParseInt(const std::string& s, long& out) {
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0';
}

// "3,3,0": the levels of the top speed, acceleration and brake lines.
std::optional<std::array<int, 3>> ParseUpgrades(const std::string& text) {
    std::array<int, 3> levels{};
    size_t at = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The last part runs to the end of the text instead of to a comma. For "3,3,0" the parts
        // start at 0, 2 and 4 and end at 1, 3 and 5. With "3,3" the second search finds no comma
        // and fails; with "3,3,0,1" the last part is "0,1", which ParseInt refuses.
        size_t comma = i + 1 < levels.size() ? text.find(',', at) : text.size();
        if (comma == std::string::npos) return std::nullopt;
        long n = 0;
        if (!ParseInt(text.substr(at, comma - at), n) || n < 0 || n > 1000) return std::nullopt;
        levels[i] = static_cast<int>(n);
        at = comma + 1;
    }
    return levels;
}

std::optional<RaceArgs> Parse(const std::vector<std::string>& args, std::string& error) {
    RaceArgs a;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& k = args[i];
        // Advances the outer loop's index past the value. `k` keeps referring to the option, so
        // the messages still name it afterwards.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = k + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // `lowest` is the smallest number accepted: 1 for counts and catalogue numbers, 0 for the
        // seed. It also appears in the message.
        auto number = [&](long& n, long lowest) {
            std::string v;
            if (!value(v)) return false;
            if (!ParseInt(v, n) || n < lowest) {
                error = k + " needs a whole number from " + std::to_string(lowest) + ", not '" + v +
                        "'";
                return false;
            }
            return true;
        };
        long n = 0;
        std::string v;
        if (k == "--level") {
            // Looks ahead without consuming, so that any other word still goes through `number`
            // and gets its error message. Numbers start at 1 there, which leaves 0 free to mean
            // the demo level.
            if (i + 1 < args.size() && args[i + 1] == "demo") {
                a.level = 0;
                ++i;
            } else {
                if (!number(n, 1)) return std::nullopt;
                a.level = static_cast<int>(n);
            }
        } else if (k == "--bike") {
            if (!number(n, 1)) return std::nullopt;
            a.bike = static_cast<int>(n);
        } else if (k == "--rider") {
            if (!number(n, 1)) return std::nullopt;
            a.rider = static_cast<int>(n);
        } else if (k == "--upgrades") {
            if (!value(v)) return std::nullopt;
            a.upgrades = ParseUpgrades(v);
            if (!a.upgrades) {
                error = "--upgrades needs three levels from 0 like 3,3,0, not '" + v + "'";
                return std::nullopt;
            }
        } else if (k == "--record") {
            if (!value(a.record)) return std::nullopt;
        } else if (k == "--replay") {
            if (!value(v)) return std::nullopt;
            a.replays.push_back(v);
        } else if (k == "--ghost") {
            if (!value(a.ghost)) return std::nullopt;
        } else if (k == "--headless") {
            a.headless = true;
        } else if (k == "--benchmark") {
            a.benchmark = true;
        } else if (k == "--bot") {
            a.bot = true;
        } else if (k == "--jobs") {
            if (!number(n, 1)) return std::nullopt;
            // The cap is applied while the number is still a long, before it is narrowed: --jobs
            // 20 becomes 8.
            a.jobs = static_cast<int>(std::min<long>(n, kMaxJobs));
        } else if (k == "--tries") {
            if (!number(n, 1)) return std::nullopt;
            a.tries = static_cast<int>(n);
        } else if (k == "--seed") {
            if (!number(n, 0)) return std::nullopt;
            a.seed = n;
        } else if (k == "--max-seconds") {
            if (!number(n, 1)) return std::nullopt;
            a.maxSeconds = static_cast<float>(n);
        } else {
            error = "unknown argument '" + k + "'";
            return std::nullopt;
        }
    }
    // Combinations are checked after the loop, so the order of the options on the command line
    // makes no difference.
    if (!a.record.empty() && !a.replays.empty()) {
        error = "--record and --replay do not go together";
        return std::nullopt;
    }
    if (a.bot && !a.replays.empty()) {
        error = "--bot rides itself; it cannot play a replay";
        return std::nullopt;
    }
    if (a.bot && !a.ghost.empty()) {
        error = "--bot rides alone; a ghost is for a ride to watch or ride";
        return std::nullopt;
    }
    if (a.bot && a.benchmark) {
        error = "--benchmark times the drawing of a ride; the bot does not draw";
        return std::nullopt;
    }
    // A single replay may still be ridden with another bike, rider or upgrades; with several, one
    // override would apply to all of them.
    if (a.replays.size() > 1 && (a.level || a.bike || a.rider || a.upgrades)) {
        error = "with several replays each run's level, bike and rider come from its file";
        return std::nullopt;
    }
    if (!a.level && a.replays.empty()) {
        error = "which level? (--level N or --level demo)";
        return std::nullopt;
    }
    return a;
}

// The engine settings shared by every ride of this command. The audio device is opened only for a
// ride in a window.
engine::RuntimeOptions EngineOptions(const AppOptions& o, bool headless) {
    engine::RuntimeOptions r;
    r.openAudioDevice = !headless;
    r.dataDir = o.dataDir;
    // Always one physics step per frame: a run recorded in the window replays headless.
    r.deterministic = true;
    // A constant seed gives a recording and its later replay the same random numbers; changing it
    // could make existing recordings end differently.
    r.randomSeed = 1;
    r.logToStderr = true;
    r.allowExternalOpen = false;
    return r;
}

// Seconds between the window's frames.
constexpr double kFrameSeconds = 1.0 / 60.0;

// `levelFile` stays empty for a numbered level and names the demo file otherwise, and
// RunRaceCommand uses that to tell the two apart.
struct Ride {
    flipline::RaceSelection selection;
    std::string levelFile;
};

// Each value is taken from the command line if given, else from the replay, else 1. Needs a
// running engine around it, which all callers here provide, and returns nothing after reporting a
// number that the catalogues refuse.
std::optional<Ride> Choose(const RaceArgs& a, const Replay* replay, std::ostream& err) {
    int level = a.level.value_or(replay ? replay->level : 1);
    int bike = a.bike.value_or(replay ? replay->bike : 1);
    int rider = a.rider.value_or(replay ? replay->rider : 1);
    Ride ride;
    try {
        // The demo level has no catalogue number, so level 1 stands in for the lookup and the
        // index is put back to 0 below. That 0 is also what a ghost's level is compared with.
        ride.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(),
                                                           level == 0 ? 1 : level, bike, rider);
    } catch (const std::exception& e) {
        err << "flipline race: " << e.what() << "\n";
        return std::nullopt;
    }
    // A recorded run's bike had the upgrades it recorded, unless told otherwise.
    flipline::ApplyUpgrades(a.upgrades.value_or(replay ? replay->upgrades : std::array<int, 3>{}),
                            ride.selection.bike);
    if (level == 0) {
        ride.selection.levelIndex = 0;
        ride.levelFile = flipline::kDemoLevel;
    }
    return ride;
}

// `atRecordedEnd`: where the bike stood after the last step the played run recorded (a run
// kept before its settling was over ends there, not where this ride ends).
int Finish(const RaceArgs& a, const RaceResult& result, const Replay& recording,
           const Replay* played, const std::string& extra, std::ostream& out, std::ostream& err,
           std::optional<engine::Vector2> atRecordedEnd = std::nullopt) {
    std::string line = flipline::ResultJson(result);
    // Puts the text before the closing brace of the JSON object, so `extra` must be empty or begin
    // with a comma: {"a":1} with ,"b":2 becomes {"a":1,"b":2}.
    line.insert(line.size() - 1, extra);
    if (played && played->hasResult) {
        engine::Vector2 end = atRecordedEnd.value_or(result.position);
        // The comparison is exact, with no tolerance, because the fixed step and seed are meant to
        // reproduce a run to the last bit. Riding a replay with a different bike or upgrades can
        // therefore report false without being an error; the exit code is not affected.
        bool same = played->result.outcome == result.outcome &&
                    played->result.time == result.time && played->result.position.x == end.x &&
                    played->result.position.y == end.y;
        line.insert(line.size() - 1,
                    std::string(",\"replayMatches\":") + (same ? "true" : "false"));
    }
    out << line << "\n";
    // Saving comes after the result line, so a file that cannot be written still leaves the result
    // on `out`, but with exit code 1.
    if (!a.record.empty()) {
        try {
            flipline::SaveReplayFile(a.record, recording);
        } catch (const flipline::ReplayError& e) {
            err << "flipline race: " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}

int RunBot(const RaceArgs& a, const Ride& ride, std::ostream& out, std::ostream& err) {
    flipline::BotSearch search;
    search.tries = a.tries;
    search.seed = static_cast<uint64_t>(a.seed);
    search.maxRaceSeconds = a.maxSeconds;
    // Tries are reported on `err`, which leaves `out` with nothing but the final JSON line. The
    // index counts from 0, hence the + 1.
    search.onTry = [&](int i, const flipline::BotParams& p, const RaceResult& r) {
        err << "try " << i + 1 << "/" << a.tries << ": " << r.outcome << " "
            << flipline::FloatText(r.time) << " s (x " << flipline::FloatText(r.position.x) << ")  "
            << p.Text() << "\n";
    };
    flipline::BotSearchResult found = flipline::SearchBotRuns(ride.selection, search);
    if (!found.found) {
        err << "flipline race: the bot did not finish in " << a.tries << " tries\n";
        return 1;
    }
    err << "best: " << found.params.Text() << "\n";
    // The best run is itself a recording, so --record can save it. There is no played run to
    // compare with, so the line has no replayMatches member.
    return Finish(a, found.best.result, found.best, nullptr, "", out, err);
}

// Frames drawn and the time they took, for --benchmark.
struct DrawTally {
    long frames = 0;
    double seconds = 0.0;
    double worldMs = 0.0, uiMs = 0.0;

    void Add(const engine::Presentation::FrameTimes& t) {
        ++frames;
        worldMs += t.worldMs;
        uiMs += t.uiMs;
    }
    // Stays 0 until `seconds` is set, which RideOnce does after the ride. 120 frames in 2 seconds
    // give 60.
    double fps() const { return seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0; }
    // The figures as JSON members, to go into the run's result line.
    std::string Json() const {
        // Dividing by 1 when nothing was drawn gives averages of 0 instead of a division by zero,
        // which would print as something that is not JSON.
        double n = frames > 0 ? static_cast<double>(frames) : 1.0;
        char text[160];
        std::snprintf(text, sizeof text,
                      ",\"framesDrawn\":%ld,\"averageFps\":%.1f,\"worldMs\":%.3f,\"uiMs\":%.3f",
                      frames, fps(), worldMs / n, uiMs / n);
        return text;
    }
};

// The ghost track of a recorded run: the one kept beside it (a personal best's), else one made
// by riding the run headless in an engine of its own. Nothing (reported) for a bad file.
std::shared_ptr<const GhostTrack> LoadGhost(const AppOptions& o, const std::string& path,
                                            std::ostream& err) {
    // The run is read twice, once parsed for its steps and once as raw text, because the ghost
    // file is tied to the exact text of the run by a hash.
    Replay run;
    std::string text;
    try {
        run = flipline::LoadReplayFile(path);
        text = engine::files::ReadText(path).value_or("");
    } catch (const flipline::ReplayError& e) {
        err << "flipline race: the ghost: " << e.what() << "\n";
        return nullptr;
    }
    std::string beside = path;
    // Removes the extension only if the last dot belongs to the file name. "runs/a.json" becomes
    // "runs/a" and then "runs/a.ghost", while in "runs.d/a" the dot comes before a slash and is
    // kept, giving "runs.d/a.ghost".
    if (size_t dot = beside.rfind('.');
        dot != std::string::npos && beside.find('/', dot) == std::string::npos)
        beside.erase(dot);
    beside += ".ghost";
    if (std::optional<std::string> bytes = engine::files::ReadText(beside)) {
        try {
            uint64_t owner = 0;
            GhostTrack t = flipline::ReadGhostTrack(*bytes, owner, beside);
            // A ghost whose owner hash does not match was made for other contents of the run file,
            // so it is passed over and the run is ridden below. A ghost file that cannot be read
            // also leads there, with a message.
            if (owner == flipline::HashText(text)) return std::make_shared<const GhostTrack>(t);
        } catch (const flipline::GhostTrackError& e) {
            err << "flipline race: " << e.what() << "; riding the run for its ghost\n";
        }
    }
    engine::RuntimeOptions quiet = EngineOptions(o, true);
    quiet.logToStderr = false;
    quiet.logToFile = false;
    engine::Runtime runtime(quiet);
    // Empty arguments make Choose take the level, bike, rider and upgrades from the recorded run,
    // not from the options meant for the ride beside it.
    std::optional<Ride> ride = Choose(RaceArgs{}, &run, err);
    if (!ride) return nullptr;
    // Declared before the session, so it is destroyed after it: the session only gets a plain
    // pointer from makeInput and this function keeps the ownership.
    std::unique_ptr<flipline::ReplayInput> input;
    flipline::RaceSessionOptions so;
    so.selection = ride->selection;
    so.levelFile = ride->levelFile;
    so.makeInput = [&](const flipline::LevelController& race) {
        input = std::make_unique<flipline::ReplayInput>(run.steps, race);
        return input.get();
    };
    flipline::RaceSession session(so);
    session.Begin();
    // The order matters: the recorder needs the controller, which is fetched after Begin, and has
    // to be attached before Run for the ride to be captured.
    flipline::RunRecorder recorder(*session.controller());
    session.Run();
    // Copies the track out of the recorder, so that it can outlive the session and the engine that
    // produced it.
    auto track = std::make_shared<const GhostTrack>(recorder.track());
    runtime.Shutdown();
    return track;
}

// One run in an engine of its own, so every replay starts from the same state as when it was
// recorded.
// `closed` tells that the player shut the window.
int RideOnce(const AppOptions& o, const RaceArgs& a, const Replay* replay,
             const std::shared_ptr<const GhostTrack>& ghost, bool headless, bool& closed,
             std::ostream& out, std::ostream& err) {
    engine::Runtime runtime(EngineOptions(o, headless));
    // Set before the window is made, so that the presentation is created at the chosen level.
    if (o.quality >= 0) engine::QualitySettings::SetQualityLevel(o.quality);
    std::unique_ptr<engine::Presentation> window;
    // Headless runs draw only for a screenshot or a benchmark, off-screen.
    if (!headless || !o.screenshot.empty() || a.benchmark) {
        engine::Presentation::Options p;
        p.device.width = o.width;
        p.device.height = o.height;
        p.device.title = "Flipline";
        p.device.headless = headless;
        p.device.vsync = !a.benchmark;
        p.measurePasses = a.benchmark;
        if (!o.screenshot.empty()) {
            p.screenshotPath = o.screenshot;
            p.screenshotAfterFrames = o.screenshotAfter;
        }
        window = std::make_unique<engine::Presentation>(p);
        if (!window->ok()) {
            err << "flipline race: no window to draw in (try --headless)\n";
            return 1;
        }
    }
    // Uncapped: no vertical sync and no pacing.
    if (a.benchmark) engine::QualitySettings::setVSyncCount(0);
    // Comes after the runtime exists, since the choice is made inside a running engine. Bad
    // choices end with 2, as bad arguments do, and a missing window with 1.
    std::optional<Ride> ride = Choose(a, replay, err);
    if (!ride) return 2;
    // A ghost's track only makes sense on the course it was ridden on, so another level is
    // refused. Both sides use 0 for the demo level.
    if (ghost && ghost->level != ride->selection.levelIndex) {
        err << "flipline race: the ghost is a run of level " << ghost->level << ", not of level "
            << ride->selection.levelIndex << "\n";
        return 2;
    }

    // Owned here and declared before the session, because the session uses it through a plain
    // pointer for the whole ride.
    std::unique_ptr<flipline::ReplayInput> replayInput;
    flipline::RaceSessionOptions so;
    so.selection = ride->selection;
    so.levelFile = ride->levelFile;
    so.withScreen = window != nullptr;
    so.maxRaceSeconds = a.maxSeconds;
    so.ghost = ghost;
    // The input needs the level controller, which does not exist yet, so it is made through a
    // callback. Without a replay the callback stays unset.
    if (replay)
        so.makeInput = [&](const flipline::LevelController& race) {
            replayInput = std::make_unique<flipline::ReplayInput>(replay->steps, race);
            return replayInput.get();
        };
    flipline::RaceSession session(so);
    session.Begin();
    std::optional<engine::Vector2> atRecordedEnd;
    if (replay)
        session.controller()->onStepped.Add([&](const flipline::RaceStep& step) {
            bike::BikePhysics* bike = session.controller()->bikeController.get();
            if (bike && bike->mainBody() &&
                step.index + 1 == static_cast<long>(replay->steps.size()))
                atRecordedEnd = bike->mainBody()->position();
        });
    DrawTally tally;
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto next = started;
    RaceResult result = session.Run(100000000, [&] {
        // A benchmark always has a window, by the condition above, so the pointer is valid here.
        // Returning early skips the pacing, which would otherwise hold the measured frame rate at
        // 60.
        if (a.benchmark) {
            tally.Add(window->lastFrameTimes());
            return;
        }
        if (headless) return;
        // The target moves on by exactly one frame from the previous target, not from the current
        // time, so small oversleeps do not add up. When a frame is late the target is reset to
        // now; otherwise the ride would rush through the following frames to catch up.
        next += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(kFrameSeconds));
        auto now = Clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;
    });
    // Wall-clock time of the whole Run call, physics included, so the average fps covers more than
    // the drawing times in the tally.
    tally.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (a.benchmark)
        err << tally.frames << " frames drawn, average " << tally.fps() << " fps ("
            << window->device().rendererName() << ")\n";
    std::string extra = a.benchmark ? tally.Json() : "";
    // Adds where the ghost's first part stands when the ride ends. The member is left out when the
    // ghost object or that part is not there.
    if (ghost)
        if (auto* g = engine::FindObjectOfType<flipline::RaceGhost>(); g && g->parts()[0]) {
            engine::Vector3 at = g->parts()[0]->position();
            extra += ",\"ghostPosition\":[" + flipline::FloatText(at.x) + "," +
                     flipline::FloatText(at.y) + "]";
        }
    int code = Finish(a, result, session.Recording(), replay, extra, out, err, atRecordedEnd);
    // The quit state is read before the runtime is shut down, so it tells how the ride ended.
    closed = engine::Application::isQuitting();
    runtime.Shutdown();
    return code;
}

// With --jobs absent, uses the core count held between 1 and kMaxJobs; the lower bound matters
// because hardware_concurrency may return 0 when it does not know. There are never more jobs than
// runs: 16 cores and 3 replays give 8, then 3.
int JobsFor(const RaceArgs& a, size_t runs) {
    int jobs = a.jobs;
    if (jobs == 0)
        jobs = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxJobs);
    return static_cast<int>(std::min<size_t>(static_cast<size_t>(jobs), runs));
}

// Headless recorded runs on several threads, each with an engine and a thread of its own (so
// each ends as it would alone); the lines come out in the order of the files.
int RideSideBySide(const AppOptions& o, const RaceArgs& a, const std::vector<Replay>& replays,
                   const std::shared_ptr<const GhostTrack>& ghost, std::ostream& out,
                   std::ostream& err) {
    // Each run writes to its own streams, so lines from different threads cannot mix.
    struct Run {
        std::ostringstream out, err;
        int code = 0;
    };
    // Sized once before the threads start and never resized, so a thread can use its own element
    // without the others moving it.
    std::vector<Run> runs(replays.size());
    int code = 0;
    flipline::RideSideBySide(
        runs.size(), JobsFor(a, runs.size()),
        [&](size_t i) {
            // Needed only to satisfy RideOnce; these runs have no window for a player to close.
            bool closed = false;
            runs[i].code =
                RideOnce(o, a, &replays[i], ghost, true, closed, runs[i].out, runs[i].err);
        },
        [&](size_t i) {
            err << runs[i].err.str();
            out << runs[i].out.str() << std::flush;
            // Keeps the last failing code in file order, the same rule as the one-by-one loop in
            // RunRaceCommand.
            if (runs[i].code != 0) code = runs[i].code;
        });
    return code;
}

}  // namespace

int RunRaceCommand(const AppOptions& o, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
    // Checked before parsing, so --help works next to arguments that would be refused. It goes to
    // `out` with code 0, while the usage after an error goes to `err` with code 2.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << kUsage;
        return 0;
    }
    std::string error;
    std::optional<RaceArgs> a = Parse(args, error);
    if (!a) {
        err << "flipline race: " << error << "\n" << kUsage;
        return 2;
    }
    // The bot forces headless mode, as its search draws nothing.
    bool headless = a->headless || o.headless || a->bot;
    if (headless) {
        // The last argument 0 keeps a value that is already in the environment, so a user can
        // still pick another driver. This has to be done before the first runtime below is made.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
    }

    // Every file is read before the first run, so a broken one is reported at once.
    std::vector<Replay> replays;
    for (const std::string& path : a->replays) {
        try {
            // A run may be as long as this race is allowed to be.
            replays.push_back(flipline::LoadReplayFile(
                path, flipline::ReplayStepsFor(
                          std::max(a->maxSeconds, flipline::kRaceTimeLimitSeconds))));
        } catch (const flipline::ReplayError& e) {
            err << "flipline race: " << e.what() << "\n";
            return 1;
        }
    }

    if (a->bot) {
        std::optional<Ride> ride;
        {
            // Choose needs an engine, but only briefly; the inner scope ends this one before the
            // bot search begins.
            engine::Runtime probe(EngineOptions(o, headless));
            ride = Choose(*a, nullptr, err);
        }
        if (!ride) return 2;
        // Only the demo level sets a level file, so this refuses `--level demo --bot`: the search
        // is given the selection alone and would not know about the file.
        if (!ride->levelFile.empty()) {
            err << "flipline race: the bot rides numbered levels\n";
            return 2;
        }
        return RunBot(*a, *ride, out, err);
    }

    std::shared_ptr<const GhostTrack> ghost;
    // A null result after a path was given means that LoadGhost has already reported the problem.
    // Loading may ride the run in an engine of its own, which is gone again before the first ride
    // starts.
    if (!a->ghost.empty() && !(ghost = LoadGhost(o, a->ghost, err))) return 1;

    bool closed = false;
    if (replays.empty()) return RideOnce(o, *a, nullptr, ghost, headless, closed, out, err);
    // Runs that draw nothing go side by side; a window, a benchmark's timing or a screenshot
    // want the machine to themselves.
    if (headless && !a->benchmark && o.screenshot.empty() && JobsFor(*a, replays.size()) > 1)
        return RideSideBySide(o, *a, replays, ghost, out, err);
    // A failed run does not stop the ones after it, and a later success does not clear its code.
    // Only closing the window ends the series early.
    int code = 0;
    for (const Replay& replay : replays) {
        int c = RideOnce(o, *a, &replay, ghost, headless, closed, out, err);
        if (c != 0) code = c;
        if (closed) break;
    }
    return code;
}

}  // namespace app
