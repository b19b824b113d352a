#pragma once
// Internal: reads the words of a condition (after `check`, or between `wait_until` and its
// timeout).
#include <string>
#include <vector>

#include "game/driver/detail/script_words.h"
#include "game/driver/script.h"

namespace flipline::driver::detail {

// False, and `error`, when the words are not a condition.
bool ParseCondition(const std::vector<Word>& words, Condition& out, std::string& error);

}  // namespace flipline::driver::detail
