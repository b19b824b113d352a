#pragma once
// The naming rule for analytics event and parameter names, as analytics back ends enforce it:
// a letter, then letters, digits or underscores, 40 characters at most (ASCII only).
#include <cstddef>
#include <string_view>

namespace services {

inline constexpr size_t kMaxAnalyticsNameLength = 40;

bool IsValidAnalyticsName(std::string_view name);

}  // namespace services
