#pragma once
#include <iosfwd>

#include "app_options.h"

namespace app {

// Runs the game until its window closes (or the frame limit); returns the exit code.
int RunGame(const AppOptions& options);
// Runs a tool command (options.command); returns the exit code.
int RunCommand(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
