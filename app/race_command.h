#pragma once
// `flipline race`: rides a level with the real race code, in the window or headless, from the
// keyboard, a replay or the bot, and prints how it ended as one JSON line.
#include <iosfwd>
#include <string>
#include <vector>

#include "app_options.h"

namespace app {

int RunRaceCommand(const AppOptions& options, const std::vector<std::string>& args,
                   std::ostream& out, std::ostream& err);

}  // namespace app
