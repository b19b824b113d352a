/*
 * Follows a race step by step, compares its finishing time with the stored best and passes a
 * faster recording to PersonalBests. The comparison has to precede the first Keep, because the
 * store may afterwards answer with this very run; times_ therefore holds the result for later
 * callers. A new best is handed over at the finish and once more after the settling, with one flag
 * guarding each.
 */
#include "game/race/best_run_keeper.h"

#include "engine/game_object.h"
#include "game/race/level_controller.h"
#include "game/race/personal_bests.h"
#include "game/race/run_recorder.h"

namespace flipline {

namespace {

bool Finished(const LevelController& race) {
    return race.outcome == LevelController::Outcome::Finished;
}

}  // namespace

BestRunKeeper::BestRunKeeper() = default;
BestRunKeeper::~BestRunKeeper() = default;

void BestRunKeeper::Awake() {
    LevelController* race = GetComponent<LevelController>();
    if (!race) return;
    race_ = race;
    // Made first, so it has taken each step in before this keeper looks at it.
    recorder_ = std::make_unique<RunRecorder>(*race);
    listener_ = race->onStepped.Add([this](const RaceStep& s) { OnStepped(s); }, this);
}

void BestRunKeeper::OnDestroy() {
    // Left during the settling: keep what there is of it.
    if (keptAtFinish_ && !keptWhole_) {
        keptWhole_ = true;
        Keep();
    }
    // The listener captures this, so it has to be removed before the keeper goes away.
    if (LevelController* race = race_.get()) race->onStepped.Remove(listener_);
    recorder_.reset();
}

void BestRunKeeper::Judge() {
    LevelController* race = race_.get();
    // An early call returns before judged_ is set, which leaves the comparison open for a later
    // one.
    if (judged_ || !race || !Finished(*race) || !race->selection) return;
    judged_ = true;
    int level = race->selection->levelIndex;
    // The demo level is no level of the list: its runs are not kept.
    if (level < 1) return;
    std::optional<float> before = PersonalBests::Get().BestTime(level);
    // With a best of 30 s, a run of 28 s gives best 28 and newBest true, while 31 s gives best 30
    // and false. An equal time is no new best.
    times_ = RaceTimes{race->timeCount, 0.0f, !before || race->timeCount < *before};
    times_->best = times_->newBest ? times_->time : *before;
}

std::optional<RaceTimes> BestRunKeeper::Times() {
    Judge();
    return times_;
}

void BestRunKeeper::OnStepped(const RaceStep&) {
    LevelController* race = race_.get();
    if (keptAtFinish_ || !race || !Finished(*race)) return;
    Judge();
    if (!times_ || !times_->newBest) return;
    keptAtFinish_ = true;
    Keep();
}

void BestRunKeeper::Update() {
    LevelController* race = race_.get();
    if (!keptAtFinish_ || keptWhole_ || !race || race->settling() || race->isRacing) return;
    keptWhole_ = true;
    Keep();
}

void BestRunKeeper::Keep() {
    if (!recorder_ || recorder_->full()) return;
    PersonalBests::Get().Keep(recorder_->Recording(), recorder_->track());
}

std::optional<RaceTimes> FinishedRaceTimes() {
    LevelController* race = LevelController::Instance();
    BestRunKeeper* keeper = race ? race->GetComponent<BestRunKeeper>() : nullptr;
    return keeper ? keeper->Times() : std::nullopt;
}

}  // namespace flipline
