#pragma once
// The events file: one JSON object per line,
//   {"time":"2024-05-01T09:30:12.345Z","session":"…","seq":3,"event":"level_start",
//    "params":[{"name":"level_id","type":"int","value":4}, …]}
// with the parameters in logging order. A real that is not finite is written as null and
// reads back as NaN.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "services/analytics_event.h"

namespace services {

// ISO-8601 in UTC with milliseconds and a Z.
std::string FormatEventTime(std::chrono::system_clock::time_point time);

// One line without its newline. Text that is not valid UTF-8 has the bad bytes replaced.
std::string EncodeEventLine(const RecordedEvent& event);

// Nothing when the line is not an event of this format (not JSON, missing or mistyped fields).
std::optional<RecordedEvent> DecodeEventLine(std::string_view line);

}  // namespace services
