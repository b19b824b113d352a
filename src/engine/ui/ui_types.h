#pragma once
// Small shared UI vocabulary: anchors of text and children, paddings.
namespace engine {

// Where content sits inside a rectangle, row by row from the top.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalAlignment(TextAnchor a) {
    return float(int(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom.
inline float VerticalAlignmentFromTop(TextAnchor a) {
    return float(int(a) / 3) * 0.5f;
}

// Inner padding of a layout group, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

}  // namespace engine
