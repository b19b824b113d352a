/*
 * Keeps the best run of each level on disk and remembers best times in memory. Load reads and
 * checks the replay first, then passes that file's exact text on, because a ghost is matched to
 * its run by a hash of the text. Keep goes the other way: it turns the run into text, stamps the
 * ghost with the hash, and touches the remembered time only once both files are written. Keep does
 * not compare times, so a caller that wants only improvements asks Beats first.
 */
#include "game/race/personal_bests.h"

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace flipline {

namespace {

constexpr const char* kFolder = "bests";

void SetAside(const std::string& path, const std::string& why) {
    std::string error;
    if (std::optional<std::string> aside = engine::files::KeepAside(path, &error))
        engine::Debug::LogWarning("[PersonalBests] " + why + "; kept as " + *aside);
    else
        engine::Debug::LogError("[PersonalBests] " + why + "; could not keep it aside: " + error);
}

}  // namespace

PersonalBests& PersonalBests::Get() {
    return engine::Runtime::Current().Service<PersonalBests>();
}

std::string PersonalBests::Folder() const {
    return engine::files::Join(engine::Application::persistentDataPath(), kFolder);
}

std::string PersonalBests::ReplayPath(int level) const {
    return engine::files::Join(Folder(), "level_" + std::to_string(level) + ".replay");
}

std::string PersonalBests::GhostPath(int level) const {
    return engine::files::Join(Folder(), "level_" + std::to_string(level) + ".ghost");
}

std::optional<Replay> PersonalBests::ReadRun(int level, std::string* text) {
    std::string path = ReplayPath(level);
    if (!engine::files::Exists(path)) return std::nullopt;
    // A failed read, a parse error, a run of another level and an unfinished run all leave through
    // the same catch, so each moves the file aside and counts as no best.
    try {
        std::string why;
        std::optional<std::string> bytes = engine::files::ReadText(path, &why);
        if (!bytes) throw ReplayError(path + ": cannot be read (" + why + ")");
        Replay run = ReadReplay(*bytes, path);
        if (run.level != level)
            throw ReplayError(path + ": a run of level " + std::to_string(run.level));
        if (!run.hasResult || !run.result.finished())
            throw ReplayError(path + ": not a finished run");
        if (text) *text = std::move(*bytes);
        return run;
    } catch (const ReplayError& e) {
        SetAside(path, std::string("damaged best run: ") + e.what());
        return std::nullopt;
    }
}

// The text must be the one ReadRun handed out, since the owner hash covers the whole of it. A
// ghost of another run or level is left in place and merely not returned; only an unreadable or
// damaged one is moved aside.
std::optional<GhostTrack> PersonalBests::ReadGhost(int level, const std::string& replayText) {
    std::string path = GhostPath(level);
    if (!engine::files::Exists(path)) return std::nullopt;
    std::string why;
    std::optional<std::string> bytes = engine::files::ReadText(path, &why);
    try {
        if (!bytes) throw GhostTrackError(path + ": cannot be read (" + why + ")");
        uint64_t owner = 0;
        GhostTrack track = ReadGhostTrack(*bytes, owner, path);
        // Written before its replay: a write cut short between them leaves the new ghost beside
        // the old run, which it does not ride.
        if (owner != HashText(replayText) || track.level != level) return std::nullopt;
        return track;
    } catch (const GhostTrackError& e) {
        SetAside(path, std::string("damaged ghost: ") + e.what());
        return std::nullopt;
    }
}

// An empty entry is remembered too, so a level without a best is looked up on disk once, not at
// each call.
std::optional<float> PersonalBests::BestTime(int level) {
    auto it = times_.find(level);
    if (it != times_.end()) return it->second;
    std::optional<Replay> run = ReadRun(level);
    std::optional<float> time;
    if (run) time = run->result.time;
    times_[level] = time;
    return time;
}

bool PersonalBests::Beats(int level, float time) {
    std::optional<float> best = BestTime(level);
    // An equal time does not beat the best: with 42.5 stored, 42.5 gives false and 42.4 true.
    return !best || time < *best;
}

std::optional<PersonalBests::Best> PersonalBests::Load(int level) {
    std::string text;
    std::optional<Replay> run = ReadRun(level, &text);
    // Load always goes to disk, so it also refreshes the remembered time, clearing it when the run
    // has gone.
    times_[level] = run ? std::optional<float>(run->result.time) : std::nullopt;
    if (!run) return std::nullopt;
    Best best{*run, ReadGhost(level, text)};
    return best;
}

bool PersonalBests::Keep(const Replay& run, const GhostTrack& ghost) {
    if (run.level < 1 || !run.hasResult || !run.result.finished()) {
        engine::Debug::LogError("[PersonalBests] only a finished run of a numbered level is kept");
        return false;
    }
    std::string text = WriteReplay(run);
    std::string error;
    bool ok = engine::files::EnsureDirectory(Folder());
    if (!ok) error = "cannot make " + Folder();
    // Each step runs only if those before it succeeded, so the error logged below belongs to the
    // first failure. If the replay write fails after this one, the old time stays remembered.
    ok = ok && engine::files::AtomicWrite(GhostPath(run.level),
                                          WriteGhostTrack(ghost, HashText(text)), &error);
    ok = ok && engine::files::AtomicWrite(ReplayPath(run.level), text, &error);
    if (!ok) {
        engine::Debug::LogError("[PersonalBests] level " + std::to_string(run.level) +
                                ": the best run was not kept: " + error);
        return false;
    }
    times_[run.level] = run.result.time;
    return true;
}

}  // namespace flipline
