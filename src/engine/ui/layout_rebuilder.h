#pragma once
// Layouts are rebuilt every frame before drawing (and before pointer events); this rebuilds
// one subtree now, e.g. to read sizes right after changing content. Order: sizes are gathered
// children first and set parents first, the horizontal axis before the vertical one (text
// height depends on the width it was given).
namespace engine {

class RectTransform;

class LayoutRebuilder {
  public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
