#pragma once
#include <string>
#include <variant>

#include "engine/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };
enum class TweenUpdate { Normal, Late, Fixed, Manual };

// Tween identifier: none, a number (e.g. an instance id) or a text.
using TweenId = std::variant<std::monostate, long long, std::string>;

}  // namespace engine
