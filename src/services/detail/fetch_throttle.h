#pragma once
// Internal: at most `limit` fetches within any `window`, like a server's quota per client.
// A limit of 0 or less means no quota.
#include <chrono>
#include <deque>
#include <optional>

namespace services::detail {

class FetchThrottle {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    FetchThrottle(int limit, std::chrono::seconds window) : limit_(limit), window_(window) {}

    // Records a fetch at `now` and returns nothing when the quota allows it; otherwise records
    // nothing and returns when the quota frees up again.
    std::optional<TimePoint> TryAcquire(TimePoint now);

  private:
    int limit_;
    std::chrono::seconds window_;
    std::deque<TimePoint> recent_;  // oldest first
};

}  // namespace services::detail
