#pragma once
// Layouts are rebuilt before drawing (and before pointer events) when something they depend on
// changed; this rebuilds one subtree now, e.g. to read sizes right after changing content. Order:
// sizes are gathered children first and set parents first, the horizontal axis before the vertical
// one (text height depends on the width it was given).
namespace engine {

class RectTransform;

class LayoutRebuilder {
  public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Asks for a rebuild before the next draw (changes to sizes, texts, layout settings and
    // the shape of the tree are noticed without it).
    static void MarkLayoutForRebuild(RectTransform* rect = nullptr);
};

}  // namespace engine
