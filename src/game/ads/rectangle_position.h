#pragma once
// Where a medium rectangle sits on the screen.
#include <cstdint>
#include <optional>
#include <string_view>

namespace flipline {

// None: the banner's configured place.
enum class RectanglePosition : int32_t {
    None = 0,
    Center = 1,
    Left = 2,
    Right = 3,
    Top = 4,
    Bottom = 5,
    TopLeft = 6,
    TopRight = 7,
    BottomLeft = 8,
    BottomRight = 9,
};

std::string_view RectanglePositionName(RectanglePosition p);
std::optional<RectanglePosition> RectanglePositionByName(std::string_view name);

}  // namespace flipline
