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

size_t LinesContaining(const engine::LogCapture& capture, const std::string& text) {
    size_t n = 0;
    for (const engine::LogLine& line : capture.lines())
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace

void RegisterLogProbes(DriverProbes& probes) {
    // Shared by the probes and kept by them: it records for as long as one is registered.
    auto capture = std::make_shared<engine::LogCapture>();
    probes.Register("log", [capture](const std::string&) {
        return ProbeReading::Value(Joined(*capture, false));
    });
    probes.Register("log.errors", [capture](const std::string&) {
        return ProbeReading::Value(Joined(*capture, true));
    });
    // How often something happened: a scene loaded twice shows as two lines.
    probes.Register("log.count", [capture](const std::string& text) {
        return ProbeReading::Value(std::to_string(LinesContaining(*capture, text)));
    });
}

}  // namespace flipline::driver
