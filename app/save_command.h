#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "app_options.h"

namespace app {

// flipline save show [FILE]            the record as JSON
// flipline save write JSON_FILE [FILE] writes a record from JSON through the save writer
int RunSaveCommand(const AppOptions& options, const std::vector<std::string>& args,
                   std::ostream& out, std::ostream& err);

}  // namespace app
