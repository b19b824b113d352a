/*
 * Carries analytics events from the logging operations to the service. An operation may first
 * write a debug line, which appears only while the manager's logDebug is on, and then calls
 * SendLog, which appends the network name and drops the event unless the analytics status is
 * Initialized. The helpers format text for those operations, and no state is kept between calls.
 */
#include "game/analytics/firebase_logger.h"

#include <cstdlib>
#include <exception>

#include "engine/application.h"
#include "engine/log.h"
#include "game/analytics/detail/logger_support.h"
#include "game/analytics/firebase_manager.h"
#include "game/data/data_manager.h"
#include "services/analytics_service.h"

namespace flipline {

namespace {

constexpr int32_t kLogLevelDetailWithoutData = 10;

const char* ReachabilityName(engine::NetworkReachability reachability) {
    switch (reachability) {
        case engine::NetworkReachability::NotReachable:
            return "NotReachable";
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

}  // namespace

namespace logger_detail {

// Pads the magnitude and puts the sign in front: 7 gives "07", -7 gives "-07" and 123 stays "123".
// Widening to 64 bits before abs keeps the lowest int32_t in range.
std::string TwoDigits(int32_t number) {
    std::string digits = std::to_string(std::abs(static_cast<int64_t>(number)));
    std::string text = number < 0 ? "-" : "";
    if (digits.size() < 2) text += '0';
    text += digits;
    return text;
}

// The switch is read again for each line, but the caller has already built the text by then.
void DebugLine(std::string_view text) {
    if (!FirebaseLogger::LogDebug()) return;
    std::string line(FirebaseLogger::kDebugPrefix);
    line += text;
    engine::Debug::Log(line);
}

// Leaves the parenthesis open so that callers can add fields before closing it.
std::string RaceDebugHead(std::string_view operation, int32_t mode, int32_t level, int32_t car) {
    return std::string(operation) + ", Parameter (mode_id: " + std::to_string(mode) +
           ", level_id: " + std::to_string(level) + ", car_id: " + std::to_string(car);
}

}  // namespace logger_detail

bool FirebaseLogger::LogDebug() {
    FirebaseManager* manager = FirebaseManager::Instance();
    return manager && manager->logDebug;
}

int32_t FirebaseLogger::LogLevelDetail() {
    DataManager* data = DataManager::Instance();
    return data ? data->gameConfig().LogLevelDetail : kLogLevelDetailWithoutData;
}

void FirebaseLogger::SendLog(std::string_view logName,
                             std::vector<services::EventParameter> param) {
    try {
        param.emplace_back(logger_detail::param::kNetwork,
                           ReachabilityName(engine::Application::internetReachability()));
        if (FirebaseManager::AnalyticStatus() != FirebaseStatus::Initialized) return;
        services::AnalyticsService::Get().LogEvent(logName, std::move(param));
    } catch (const std::exception& e) {
        engine::Debug::LogException("[FirebaseLogger] " + std::string(logName) + ": " + e.what());
    }
}

}  // namespace flipline
