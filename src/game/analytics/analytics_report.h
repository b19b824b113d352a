#pragma once
// `flipline analytics [FILE]`: what an events file says about the game — how often each event
// was sent, and how each level went.
//
// The level funnel reads the game's main level events, keyed by their "level_id":
//   Level_all_start -> starts, Level_all_win -> wins, Level_all_fail -> fails,
//   Level_all_revive and Level_all_revive_free -> revives.
// Level ids are sent as text; ids made of digits count as numbers, so level 10 sorts after 9.
#include <iosfwd>
#include <string>
#include <vector>

#include "services/analytics_reader.h"
#include "services/analytics_summary.h"

namespace flipline {

services::EventSummary SummariseGameEvents(const services::EventLog& log);

// `args` are the words after the command name. FILE defaults to the events file in the running
// Runtime's data folder. Returns 0 when the summary was printed, 1 with one line on `err` when
// the file is missing or unreadable, 2 on a usage error.
int RunAnalyticsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace flipline
