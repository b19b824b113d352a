#pragma once
// Reads events files back (services/event_format.h). Damaged lines (a torn last line after a
// crash, hand edits) are counted and skipped; only a missing or unreadable file is an error.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/analytics_event.h"

namespace services {

class EventFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct EventLog {
    std::vector<RecordedEvent> events;  // in file order
    size_t damagedLines = 0;            // blank lines are not counted
};

// Throws EventFileError when `path` is missing or cannot be read.
EventLog ReadEvents(const std::string& path);

// `path` and the older files rotated out of it, oldest first (services/event_files.h).
// Throws EventFileError when `path` itself is missing or any of the files cannot be read.
EventLog ReadEventHistory(const std::string& path);

}  // namespace services
