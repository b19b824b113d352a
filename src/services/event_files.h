#pragma once
// Where analytics events are kept: `analytics/events.jsonl` in the data folder, and the older
// files rotated out of it, events.1.jsonl (newest) … events.N.jsonl (oldest).
#include <string>
#include <vector>

namespace services {

std::string EventsFileIn(const std::string& dataFolder);

// The n-th older file of `path` (n >= 1): dir/events.jsonl -> dir/events.<n>.jsonl.
std::string RotatedEventsFile(const std::string& path, int n);

// The rotated files of `path` that exist, oldest first, then `path` itself (always listed,
// whether or not it exists).
std::vector<std::string> EventFileHistory(const std::string& path);

}  // namespace services
