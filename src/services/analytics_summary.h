#pragma once
// What an events file says: how often each event was logged, and how each level went.
//
// The level funnel groups the game's level events by their "level_id" parameter:
//   level_start -> starts, level_success -> wins, level_fail -> fails,
//   level_revive and level_free_revive -> revives.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "services/analytics_event.h"
#include "services/analytics_reader.h"

namespace services {

// Whole-number ids sort numerically and come before text ids.
using LevelId = std::variant<int64_t, std::string>;

struct LevelFunnel {
    int64_t starts = 0;
    int64_t wins = 0;
    int64_t fails = 0;
    int64_t revives = 0;
    bool operator==(const LevelFunnel&) const = default;
};

struct EventSummary {
    size_t events = 0;
    size_t sessions = 0;
    size_t damagedLines = 0;
    std::map<std::string, size_t> countsByName;
    std::map<LevelId, LevelFunnel> levels;
    size_t levelEventsWithoutId = 0;  // level events with no usable level_id
};

EventSummary Summarise(const std::vector<RecordedEvent>& events);
// Also carries the log's damaged-line count.
EventSummary Summarise(const EventLog& log);

std::string LevelIdText(const LevelId& id);

// A small plain-text report: totals, a table of counts per event and the level funnel table.
std::string RenderSummary(const EventSummary& summary);

}  // namespace services
