// The race's events: one main event for every level and, for the first levels only (up to
// LogLevelDetail), a per-level event whose name carries the level number.
#include "game/analytics/detail/logger_support.h"
#include "game/analytics/firebase_logger.h"

namespace flipline {

namespace {

using namespace logger_detail;
namespace p = logger_detail::param;

// The limit is inclusive: with a detail limit of 10, level 10 still gets its own event and level
// 11 does not. As the level is part of the event name, this also bounds how many different names
// are sent.
bool WantsPerLevel(int32_t level) {
    return level <= FirebaseLogger::LogLevelDetail();
}

// Each "all" event of the race starts with these three, in this order and as text; callers append
// their extras behind them.
std::vector<Param> Race(int32_t mode, int32_t level, int32_t car) {
    return {TextParam(p::kMode, mode), TextParam(p::kLevel, level), TextParam(p::kCar, car)};
}

// The fail type comes fourth, so anything a caller adds, such as the object in OnTriggerObj,
// follows it.
std::vector<Param> RaceWithFailType(int32_t mode, int32_t level, int32_t car,
                                    std::string_view failType) {
    std::vector<Param> params = Race(mode, level, car);
    params.push_back(TextParam(p::kFailType, failType));
    return params;
}

// "Level_05<suffix>"
std::string LevelName(int32_t level, std::string_view suffix) {
    // The padding only fills up to two digits: level 123 with "_win" gives "Level_123_win".
    return "Level_" + TwoDigits(level) + std::string(suffix);
}

// The events that differ only in their names: main event with mode, level and bike, and a
// per-level event with nothing of its own.
void SimpleRaceEvent(std::string_view operation, const char* mainEvent, std::string_view suffix,
                     int32_t mode, int32_t level, int32_t car) {
    // RaceDebugHead leaves its bracket open so that callers can add fields; each caller has to
    // close it.
    DebugLine(RaceDebugHead(operation, mode, level, car) + ")");
    FirebaseLogger::SendLog(mainEvent, Race(mode, level, car));
    // The main event is already out, so returning here drops only the per-level one.
    if (!WantsPerLevel(level)) return;
    std::string perLevel = LevelName(level, suffix);
    DebugLine(perLevel);
    FirebaseLogger::SendLog(perLevel);
}

// The same with a fail type: in the main event's parameters and after the per-level name.
void FailTypeRaceEvent(std::string_view operation, const char* mainEvent,
                       std::string_view perLevelStem, int32_t mode, int32_t level, int32_t car,
                       std::string_view failType) {
    DebugLine(RaceDebugHead(operation, mode, level, car) + ", failType: " + std::string(failType) +
              ")");
    FirebaseLogger::SendLog(mainEvent, RaceWithFailType(mode, level, car, failType));
    if (!WantsPerLevel(level)) return;
    // The per-level event has no parameters, so the fail type becomes part of its name: level 5
    // with "_free_revive_" and "x" gives "Level_05_free_revive_x".
    std::string perLevel = LevelName(level, perLevelStem) + std::string(failType);
    DebugLine(perLevel);
    FirebaseLogger::SendLog(perLevel);
}

}  // namespace

void FirebaseLogger::LevelStart(int32_t mode_id, int32_t level_id, int32_t car_id) {
    SimpleRaceEvent("LevelStart", "Level_all_start", "_start", mode_id, level_id, car_id);
}

// A win sends up to three events in this order: the main one, level_up, and the per-level one. It
// is written out instead of using SimpleRaceEvent because the main and the per-level event carry
// extra parameters.
void FirebaseLogger::LevelSuccess(int32_t mode_id, int32_t level_id, int32_t car_id, int32_t star,
                                  int32_t _time) {
    DebugLine(RaceDebugHead("LevelSuccess", mode_id, level_id, car_id) + ")");
    std::vector<Param> params = Race(mode_id, level_id, car_id);
    params.push_back(TextParam(p::kStar, star));
    // The time is handed to Param as a number, while the ids and the star go through TextParam as
    // text.
    params.emplace_back(p::kTime, _time);
    SendLog("Level_all_win", std::move(params));
    // Sent before the detail check, so levels above the limit report it too.
    LevelUp(level_id, car_id);
    if (!WantsPerLevel(level_id)) return;
    std::string perLevel = LevelName(level_id, "_win");
    DebugLine(perLevel + ", Parameter (car_id: " + std::to_string(car_id) +
              ", time_play: " + std::to_string(_time) + ")");
    SendLog(perLevel, {TextParam(p::kCar, car_id), Param(p::kTime, _time)});
}

// Uses the service's standard names, so the level goes out as "level_name" and the car as
// "character". LevelSuccess already calls this; calling it again for the same win would send
// level_up twice.
void FirebaseLogger::LevelUp(int32_t level_id, int32_t car_id) {
    DebugLine("LevelUp, Parameter (, level_id: " + std::to_string(level_id) +
              ", car_id: " + std::to_string(car_id) + ")");
    SendLog(standard::kLevelUp,
            {TextParam(standard::kLevelName, level_id), TextParam(standard::kCharacter, car_id)});
}

// The main event gets only the object, under "ground". The fail location appears in the debug
// line, labelled fail_type, and in the per-level event, so for levels above the detail limit it is
// not sent.
void FirebaseLogger::LevelFail(int32_t mode_id, int32_t level_id, int32_t car_id,
                               std::string_view failLocation, std::string_view objName) {
    DebugLine(RaceDebugHead("LevelFail", mode_id, level_id, car_id) + ",fail_type: " +
              std::string(failLocation) + ",obj_name: " + std::string(objName) + ")");
    std::vector<Param> params = Race(mode_id, level_id, car_id);
    params.push_back(TextParam(p::kFailedObject, objName));
    SendLog("Level_all_fail", std::move(params));
    if (!WantsPerLevel(level_id)) return;
    // The only per-level name without the zero padding; its debug line keeps the padding.
    DebugLine(LevelName(level_id, "_failed"));
    SendLog("Level_" + std::to_string(level_id) + "_failed",
            {TextParam(p::kCar, car_id), TextParam(p::kFailLocation, failLocation),
             TextParam(p::kFailedObject, objName)});
}

// This main event has its own name, which SummariseGameEvents does not match; only
// "Level_all_fail" from LevelFail adds to a level's fails. The same holds for LevelFailCrashed.
void FirebaseLogger::LevelFailTimeup(int32_t mode_id, int32_t level_id, int32_t car_id) {
    SimpleRaceEvent("LevelFailTimeup", "Level_all_failed_timeup", "_failed_timeup", mode_id,
                    level_id, car_id);
}

void FirebaseLogger::LevelFailCrashed(int32_t mode_id, int32_t level_id, int32_t car_id) {
    SimpleRaceEvent("LevelFailCrashed", "Level_all_failed_crashed", "_failed_crashed", mode_id,
                    level_id, car_id);
}

void FirebaseLogger::LevelRestart(int32_t mode_id, int32_t level_id, int32_t car_id) {
    SimpleRaceEvent("LevelRestart", "Level_all_restart", "_restart", mode_id, level_id, car_id);
}

// Cannot use FailTypeRaceEvent, which logs and sends the same per-level name. For level 5 and fail
// type "x" the debug line reads "Level_05_revive_x", while the event is "Level_05_revive_rewardx".
void FirebaseLogger::LevelRevive(int32_t mode_id, int32_t level_id, int32_t car_id,
                                 std::string_view failType) {
    DebugLine(RaceDebugHead("LevelRevive", mode_id, level_id, car_id) +
              ", failType: " + std::string(failType) + ")");
    SendLog("Level_all_revive", RaceWithFailType(mode_id, level_id, car_id, failType));
    if (!WantsPerLevel(level_id)) return;
    // The event runs "reward" straight into the fail type; the debug line reads differently.
    DebugLine(LevelName(level_id, "_revive_") + std::string(failType));
    SendLog(LevelName(level_id, "_revive_reward") + std::string(failType));
}

// SummariseGameEvents adds this main event to the same revive count as "Level_all_revive", so the
// funnel does not separate free revives from the others.
void FirebaseLogger::LevelFreeRevive(int32_t mode_id, int32_t level_id, int32_t car_id,
                                     std::string_view failType) {
    FailTypeRaceEvent("LevelFreeRevive", "Level_all_revive_free", "_free_revive_", mode_id,
                      level_id, car_id, failType);
}

// Shares its main event with UseBtnNextInRace. The button shows only in the debug lines and in the
// per-level name, "_completed_homebtn_" against "_completed_nextbtn_".
void FirebaseLogger::UseBtnHomeInRace(int32_t mode_id, int32_t level_id, int32_t car_id,
                                      std::string_view failType) {
    FailTypeRaceEvent("UseBtnHomeInRace", "Leve_all_complete", "_completed_homebtn_", mode_id,
                      level_id, car_id, failType);
}

void FirebaseLogger::UseBtnNextInRace(int32_t mode_id, int32_t level_id, int32_t car_id,
                                      std::string_view failType) {
    FailTypeRaceEvent("UseBtnNextInRace", "Leve_all_complete", "_completed_nextbtn_", mode_id,
                      level_id, car_id, failType);
}

// The debug line calls this "die" and the per-level name says "_fail_" plus the fail type, as in
// "Level_05_fail_x"; LevelFail's own name ends in "_failed". The object reaches the main event
// only, as the per-level one has no parameters.
void FirebaseLogger::OnTriggerObj(int32_t mode_id, int32_t level_id, int32_t car_id,
                                  std::string_view failType, std::string_view objName) {
    DebugLine(RaceDebugHead("die", mode_id, level_id, car_id) +
              ", failType: " + std::string(failType) + ", objName: " + std::string(objName) + ")");
    std::vector<Param> params = RaceWithFailType(mode_id, level_id, car_id, failType);
    params.push_back(TextParam(p::kFailedObject, objName));
    SendLog("Leve_all_die", std::move(params));
    if (!WantsPerLevel(level_id)) return;
    std::string perLevel = LevelName(level_id, "_fail_") + std::string(failType);
    DebugLine(perLevel);
    SendLog(perLevel);
}

}  // namespace flipline
