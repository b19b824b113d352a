#pragma once
// `flipline analytics [FILE]`: prints the summary of an events file (with the older files
// rotated out of it). FILE defaults to the events file in the running Runtime's data folder.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "services/analytics_summary.h"

namespace services {

// How the events become the summary: the generic funnel by default; a game passes its own.
using Summariser = std::function<EventSummary(const EventLog&)>;

// `args` are the words after the command name. Returns 0 on success, 1 with one error line on
// `err` when the file is missing or unreadable, 2 on a usage error.
int RunAnalyticsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const Summariser& summarise = {});

}  // namespace services
