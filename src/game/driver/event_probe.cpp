/*
 * Answers the "event" probe with this session's logged events of one name, as one JSON object of
 * parameters per line. It reads them back from the analytics file, so the flush, the read and the
 * filter have to run in that order.
 */
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "game/driver/builtin_probes.h"
#include "services/analytics_reader.h"
#include "services/analytics_service.h"

namespace flipline::driver {

namespace {

nlohmann::ordered_json Parameters(const services::RecordedEvent& e) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const services::EventParameter& p : e.params)
        std::visit([&](const auto& v) { j[p.name] = v; }, p.value);
    return j;
}

ProbeReading EventsNamed(const std::string& name) {
    auto& analytics = services::AnalyticsService::Get();
    // Must come before the read, or events not yet written out would be missing.
    analytics.Flush();
    std::error_code ec;
    // No file means no events: an empty value, not an error.
    if (!std::filesystem::exists(analytics.eventsPath(), ec)) return ProbeReading::Value("");
    services::EventLog log;
    try {
        log = services::ReadEventHistory(analytics.eventsPath());
    } catch (const services::EventFileError& e) {
        return ProbeReading::Error(std::string("cannot read the analytics events: ") + e.what());
    }
    std::string out;
    for (const services::RecordedEvent& e : log.events) {
        // The file is a history, so the session id is compared as well as the name.
        if (e.session != analytics.sessionId() || e.name != name) continue;
        if (!out.empty()) out += '\n';
        out += Parameters(e).dump();
    }
    return ProbeReading::Value(out);
}

}  // namespace

void RegisterEventProbe(DriverProbes& probes) {
    probes.Register("event", EventsNamed);
}

}  // namespace flipline::driver
