#pragma once
// Keeps the player's best run of the level being raced (personal_bests.h). The run is recorded
// from its first step; when it finishes faster than the level's best, or the level has none,
// it is kept at once, and again with its settling once the run is over (or when the race is
// left before that). The result screen reads the race's times from here.
#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace flipline {

class LevelController;
class RunRecorder;
struct RaceStep;

struct RaceTimes {
    float time = 0.0f;
    // The level's best with this run counted.
    float best = 0.0f;
    bool newBest = false;
};

// On the race controller's object, in the game's level scenes.
class BestRunKeeper : public engine::Behaviour {
  public:
    BestRunKeeper();
    ~BestRunKeeper() override;

    // The times of the race once it has finished; nothing before (or for a crash).
    std::optional<RaceTimes> Times();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnStepped(const RaceStep& step);
    // Compares the finished time with the best kept before this run (once).
    void Judge();
    void Keep();

    engine::Ref<LevelController> race_;
    std::unique_ptr<RunRecorder> recorder_;
    engine::Event<const RaceStep&>::Id listener_ = 0;
    bool judged_ = false;
    std::optional<RaceTimes> times_;
    bool keptAtFinish_ = false;
    bool keptWhole_ = false;
};

// The times of the race that has just finished in the open level (nothing when no race has
// finished, or the race keeps no bests).
std::optional<RaceTimes> FinishedRaceTimes();

}  // namespace flipline
