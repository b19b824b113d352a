#include "services/analytics_names.h"

namespace services {

namespace {
// Not <cctype>: its answers depend on the locale and on the sign of char.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

bool IsValidAnalyticsName(std::string_view name) {
    if (name.empty() || name.size() > kMaxAnalyticsNameLength) return false;
    if (!IsAsciiLetter(name.front())) return false;
    for (char c : name)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') return false;
    return true;
}

}  // namespace services
