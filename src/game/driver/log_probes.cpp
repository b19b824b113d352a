#include <memory>
#include <string>

#include "engine/log.h"
#include "game/driver/builtin_probes.h"

namespace flipline::driver {

namespace {

std::string Joined(const engine::LogCapture& capture, bool errorsOnly) {
    std::string out;
    for (const engine::LogLine& line : capture.lines()) {
        bool error =
            line.level == engine::LogLevel::Error || line.level == engine::LogLevel::Exception;
        if (errorsOnly && !error) continue;
        if (!out.empty()) out += '\n';
        out += line.text;
    }
    return out;
}

}  // namespace

void RegisterLogProbes(DriverProbes& probes) {
    // Shared by both probes and kept by them: it records for as long as either is registered.
    auto capture = std::make_shared<engine::LogCapture>();
    probes.Register("log", [capture](const std::string&) {
        return ProbeReading::Value(Joined(*capture, false));
    });
    probes.Register("log.errors", [capture](const std::string&) {
        return ProbeReading::Value(Joined(*capture, true));
    });
}

}  // namespace flipline::driver
