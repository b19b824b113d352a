#pragma once
// The tool commands of the game binary: `flipline <name> [arguments]`.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app_options.h"

namespace app {

struct Command {
    std::string name;
    std::string summary;
    // Arguments after the name; returns the exit code.
    std::function<int(const AppOptions&, const std::vector<std::string>&, std::ostream&,
                      std::ostream&)>
        run;
};

const std::vector<Command>& Commands();

}  // namespace app
