#pragma once
// Internal: the network's own record of what the app asked of it, one JSON object per line in
// ads/requests.jsonl, as a real network's dashboard would see it:
//   {"time":"2026-05-01T09:30:12.345Z","seq":4,"event":"load","format":"rewarded",
//    "unit":"flipline/rewarded/high","request":3,"consent":"personalized"}
// Appended from any thread; each line is flushed as it is written, so a run killed at any
// moment keeps every whole line.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "services/ad_types.h"
#include "services/detail/rotating_file.h"

namespace services::detail {

struct AdLogEntry {
    std::string event;  // request, load, load_failed, show, show_failed, impression, click,
                        // paid, reward, dismiss, init
    std::optional<AdFormat> format;
    std::string unit;
    uint64_t request = 0;  // the request's number; 0 for entries of no request
    std::string consent;   // personalized, non_personalized, not_required or none
    bool offline = false;
    std::optional<AdError> error;
    std::optional<AdValue> value;
};

class AdRequestLog {
  public:
    explicit AdRequestLog(std::string path);
    void Append(const AdLogEntry& entry);
    const std::string& path() const { return path_; }
    // Lines written in this run.
    int64_t written() const;

  private:
    std::string path_;
    mutable std::mutex mutex_;
    RotatingFile file_;
    int64_t seq_ = 0;
    bool warned_ = false;
};

}  // namespace services::detail
