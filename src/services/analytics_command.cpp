/*
 * Picks the events file, reads its history and prints the summary, turning bad usage and file
 * errors into exit codes.
 */
#include "services/analytics_command.h"

#include <ostream>

#include "engine/application.h"
#include "engine/runtime.h"
#include "services/analytics_reader.h"
#include "services/analytics_summary.h"
#include "services/event_files.h"

namespace services {

namespace {
constexpr const char* kUsage = "usage: flipline analytics [FILE]";
}

int RunAnalyticsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const Summariser& summarise) {
    // Help is checked before the argument count, so "-h" with extra words still succeeds.
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        out << kUsage << "\n";
        return 0;
    }
    if (args.size() > 1) {
        err << kUsage << "\n";
        return 2;
    }
    std::string path;
    if (!args.empty()) {
        path = args[0];
    } else if (engine::Runtime::TryCurrent()) {
        path = EventsFileIn(engine::Application::persistentDataPath());
    } else {
        err << "analytics: no data folder known; give the events file: " << kUsage << "\n";
        return 1;
    }
    try {
        EventLog log = ReadEventHistory(path);
        // An empty summariser falls back to the generic one. Nothing reaches `out` until reading
        // and summarising have succeeded; exceptions other than EventFileError pass to the caller.
        out << RenderSummary(summarise ? summarise(log) : Summarise(log));
        return 0;
    } catch (const EventFileError& e) {
        err << "analytics: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace services
