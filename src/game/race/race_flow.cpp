/*
 * Passes a race's events to whichever receiver is in charge when the call is made. CurrentRaceFlow
 * prefers an installed flow, then the game manager's adapter, then the logging fallback. It
 * chooses afresh on each call, so a reference kept by a caller does not follow a later SetRaceFlow
 * or a manager that starts afterwards.
 */
#include "game/race/race_flow.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "game/core/game_manager.h"
#include "game/race/level_controller.h"

namespace flipline {

namespace {

// The game manager's side of a race.
class GameManagerFlow : public RaceFlow {
  public:
    // The instance is looked up on each call; with the manager gone the event is dropped.
    void OnCompleteLevel(int star, int flip) override {
        if (GameManager* gm = GameManager::Instance()) gm->OnCompleteLevel(star, flip);
    }
    void OnLose(bool useAds, int failLocation, const std::string& objName) override {
        if (GameManager* gm = GameManager::Instance()) gm->OnLose(useAds, failLocation, objName);
    }
    void OpenSingleAction() override { GameManager::_singleAction() = 1; }
    int reviveFreeCount() const override { return GameManager::_reviveFreeCount; }
    // The gate and this count are static members, so neither needs an instance.
    void UseRevive() override { --GameManager::_reviveFreeCount; }
    bool isOnRace() const override {
        GameManager* gm = GameManager::Instance();
        return gm && gm->_isOnRace;
    }
};

// Holds both built-in flows by value, while `installed` is only borrowed and must stay alive until
// it is replaced or cleared.
struct RaceFlowSlot {
    LoggingRaceFlow fallback;
    GameManagerFlow game;
    RaceFlow* installed = nullptr;
};

RaceFlowSlot& Slot() {
    return engine::Runtime::Current().Service<RaceFlowSlot>();
}

}  // namespace

RaceFlow& CurrentRaceFlow() {
    RaceFlowSlot& s = Slot();
    if (s.installed) return *s.installed;
    if (GameManager::Instance()) return s.game;
    return s.fallback;
}

void SetRaceFlow(RaceFlow* flow) {
    Slot().installed = flow;
}

void LoggingRaceFlow::OnCompleteLevel(int star, int flip) {
    engine::Debug::Log("[RaceFlow] OnCompleteLevel star " + std::to_string(star) + " flip " +
                       std::to_string(flip));
}

void LoggingRaceFlow::OnLose(bool useAds, int failLocation, const std::string& objName) {
    engine::Debug::Log(std::string("[RaceFlow] OnLose useAds ") + (useAds ? "True" : "False") +
                       " failLocation " + std::to_string(failLocation) + " obj " + objName);
}

bool LoggingRaceFlow::isOnRace() const {
    return LevelController::Instance() != nullptr;
}

void LoggingRaceFlow::OpenSingleAction() {
    engine::Debug::Log("[RaceFlow] single action open");
}

}  // namespace flipline
