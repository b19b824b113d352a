/*
 * Keeps the times of granted fetches in a sliding window and answers a refused fetch with the
 * moment the oldest one leaves it.
 */
#include "services/detail/fetch_throttle.h"

namespace services::detail {

std::optional<FetchThrottle::TimePoint> FetchThrottle::TryAcquire(TimePoint now) {
    if (limit_ <= 0) return std::nullopt;  // no quota
    while (!recent_.empty() && recent_.front() + window_ <= now)
        recent_.pop_front();
    // With a limit of 2 and a one-hour window, fetches at 10:00 and 10:20 make one at 10:30 wait
    // until 11:00.
    if (static_cast<int>(recent_.size()) >= limit_) return recent_.front() + window_;
    recent_.push_back(now);
    return std::nullopt;
}

}  // namespace services::detail
