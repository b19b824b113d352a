#pragma once
// Reads the layout sizes of an element from its layout elements (see layout_element.h).
// Axis 0 is horizontal, 1 vertical. Missing opinions count as 0.
namespace engine {

class RectTransform;

class LayoutUtility {
  public:
    static float GetMinSize(const RectTransform* rt, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    static float GetMinWidth(const RectTransform* rt) { return GetMinSize(rt, 0); }
    static float GetPreferredWidth(const RectTransform* rt) { return GetPreferredSize(rt, 0); }
    static float GetFlexibleWidth(const RectTransform* rt) { return GetFlexibleSize(rt, 0); }
    static float GetMinHeight(const RectTransform* rt) { return GetMinSize(rt, 1); }
    static float GetPreferredHeight(const RectTransform* rt) { return GetPreferredSize(rt, 1); }
    static float GetFlexibleHeight(const RectTransform* rt) { return GetFlexibleSize(rt, 1); }
    // True when a LayoutElement on it asks layout groups to leave it alone.
    static bool IgnoresLayout(const RectTransform* rt);
};

}  // namespace engine
