#include "game/race/race_flow.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "game/race/level_controller.h"

namespace flipline {

namespace {

struct RaceFlowSlot {
    LoggingRaceFlow fallback;
    RaceFlow* installed = nullptr;
};

RaceFlowSlot& Slot() {
    return engine::Runtime::Current().Service<RaceFlowSlot>();
}

}  // namespace

RaceFlow& CurrentRaceFlow() {
    RaceFlowSlot& s = Slot();
    return s.installed ? *s.installed : s.fallback;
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
