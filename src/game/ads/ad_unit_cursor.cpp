/*
 * Steps through a list of ad unit ids: Take returns the current one and notes the list's size,
 * which Advance uses to know where to stop.
 */
#include "game/ads/ad_unit_cursor.h"

namespace flipline {

namespace {

std::string Trimmed(const std::string& s) {
    const char* space = " \t\r\n";
    size_t begin = s.find_first_not_of(space);
    if (begin == std::string::npos) return {};
    size_t end = s.find_last_not_of(space);
    return s.substr(begin, end - begin + 1);
}

}  // namespace

std::optional<std::string> AdUnitCursor::Take(const AdUnitList& list, bool reset, bool trim) {
    if (reset) index_ = 0;
    count_ = list.size();
    if (index_ < 0 || size_t(index_) >= list.size()) return std::nullopt;
    const std::string& id = list[size_t(index_)];
    return trim ? Trimmed(id) : id;
}

// With two ids this moves from 0 to 1, then answers false and stays there.
bool AdUnitCursor::Advance() {
    if (count_ == 0 || size_t(index_) + 1 >= count_) return false;
    ++index_;
    return true;
}

}  // namespace flipline
