#pragma once
// Internal: the remote values file, a JSON object of key -> string, number or boolean.
#include <map>
#include <string>

namespace services::detail {

struct ConfigFileContent {
    bool ok = true;
    std::map<std::string, std::string> values;  // each value as its text
    std::string problem;                        // why it is not ok
};

// A missing file is fine and empty: the defaults stand. Anything unreadable or not of the
// shape above is not ok.
ConfigFileContent ReadConfigFile(const std::string& path);

}  // namespace services::detail
