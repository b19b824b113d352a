#pragma once
// The walk down one format's list of ad unit identifiers: a reset load starts at the first
// (preferred) one, each failed load moves to the next, and after the last the format stays
// unloaded until its next reset load. An empty list is never indexed: that format never loads.
#include <optional>
#include <string>

#include "game/ads/ads_setup.h"

namespace flipline {

class AdUnitCursor {
  public:
    // The identifier to load now, trimmed of surrounding white space unless told otherwise;
    // nothing when the list has no identifier at the index. Remembers how long the list was
    // for Advance.
    std::optional<std::string> Take(const AdUnitList& list, bool reset, bool trim = true);
    // After a failed load: moves on and answers true when an identifier is left.
    bool Advance();

    int index() const { return index_; }

  private:
    int index_ = 0;
    size_t count_ = 0;
};

}  // namespace flipline
