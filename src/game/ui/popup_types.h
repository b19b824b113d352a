#pragma once
// How a panel enters and leaves, and where it comes from. Stored as 32-bit numbers.
#include <cstdint>

namespace flipline {

enum class PopupAnim : int32_t { None = 0, SlideIn = 1, SlideOut = 2, FadeIn = 3, FadeOut = 4 };

enum class MoveDirection : int32_t {
    ParentPosition = 0,
    TopScreenEdge = 1,
    RightScreenEdge = 2,
    BottomScreenEdge = 3,
    LeftScreenEdge = 4,
};

}  // namespace flipline
