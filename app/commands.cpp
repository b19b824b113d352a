/*
 * Holds the table of tool commands, which pairs a name and a one-line summary with the function
 * that runs it. RunCommand looks a name up by exact match and, when none fits, prints the entries
 * in the order they stand here.
 */
#include "commands.h"

#include "engine/runtime.h"
#include "game/analytics/analytics_report.h"
#include "level_command.h"
#include "race_command.h"
#include "save_command.h"

namespace app {

const std::vector<Command>& Commands() {
    // Built on the first call and kept for the life of the program, so the returned reference and
    // the entries in it stay valid.
    static const std::vector<Command> commands{
        {"save", "show or write the save file (save show [FILE] | save write JSON [FILE])",
         RunSaveCommand},
        {"analytics", "summarise an events file: counts per event, level funnel (analytics [FILE])",
         [](const AppOptions& o, const std::vector<std::string>& args, std::ostream& out,
            std::ostream& err) {
             // A quiet engine only to know the data folder of --data-dir.
             engine::RuntimeOptions quiet;
             quiet.dataDir = o.dataDir;
             quiet.deterministic = true;
             quiet.logToStderr = false;
             quiet.logToFile = false;
             quiet.allowExternalOpen = false;
             // Has to stay alive until the report is done. The return expression below is
             // evaluated before this local is destroyed, so the command runs inside the engine's
             // lifetime.
             engine::Runtime runtime(quiet);
             return flipline::RunAnalyticsCommand(args, out, err);
         }},
        {"race",
         "ride a level and print the result as JSON (race --level N|demo [--bike B] [--rider R] "
         "[--upgrades S,A,B] [--record FILE | --replay FILE] [--headless] [--benchmark] [--bot]; "
         "race --replay A --replay B ... [--jobs J] rides each recorded run, headless ones "
         "side by side on J threads)",
         RunRaceCommand},
        {"level", "draw a whole level into one picture (level render N|demo OUT.png [--width W])",
         RunLevelCommand},
    };
    return commands;
}

}  // namespace app
