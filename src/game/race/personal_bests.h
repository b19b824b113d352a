#pragma once
// The player's best run of each level, kept in the data folder beside the save (never inside
// the save record): bests/level_<N>.replay, the run as `--record` writes it (level, bike,
// rider, upgrades, the controls of every step, its result), and bests/level_<N>.ghost, where
// its bodies were at every step (ghost_track.h). Both are written atomically, the ghost first;
// a ghost that does not belong to the replay beside it (a write cut short) is not used. A
// damaged file is moved aside ("<file>.damaged-<UTC time>") and ignored.
//
//   std::optional<float> best = PersonalBests::Get().BestTime(level);   // for screens
//   if (auto run = PersonalBests::Get().Load(level)) ... run->ghost ...
#include <map>
#include <optional>
#include <string>

#include "game/race/ghost_track.h"
#include "game/race/race_replay.h"

namespace flipline {

class PersonalBests {
  public:
    struct Best {
        Replay run;
        // Missing when its file is missing, damaged or belongs to another run.
        std::optional<GhostTrack> ghost;
    };

    // This run's store, in the engine's data folder.
    static PersonalBests& Get();

    // The best finished time of a level of the full list (1-based), if there is one.
    std::optional<float> BestTime(int level);
    // True when a finished run of `time` would be the level's new best.
    bool Beats(int level, float time);
    std::optional<Best> Load(int level);
    // Keeps a finished run as its level's best; false (logged) when it cannot be written or is
    // no finished run of a numbered level.
    bool Keep(const Replay& run, const GhostTrack& ghost);

    std::string ReplayPath(int level) const;
    std::string GhostPath(int level) const;

  private:
    std::string Folder() const;
    // The level's run, and its text as on disk.
    std::optional<Replay> ReadRun(int level, std::string* text = nullptr);
    std::optional<GhostTrack> ReadGhost(int level, const std::string& replayText);
    // Known best times (none: no best); filled on first look at a level.
    std::map<int, std::optional<float>> times_;
};

}  // namespace flipline
