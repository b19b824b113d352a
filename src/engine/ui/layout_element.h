#pragma once
// Layout vocabulary. A layout element reports minimum, preferred and flexible sizes (negative:
// no opinion); among the active elements on an object the highest priority that has an
// opinion wins, and equal priorities take the largest value. Layout controllers size
// rectangles: self controllers (ContentSizeFitter) their own, layout groups their children.
#include "engine/ui/ui_behaviour.h"

namespace engine {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    // Called children first, before sizes along the axis are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Sizes its own rectangle; runs before the other controllers on the same object.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
  public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// Sizes for layout groups to use instead of the content's own.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
  public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void setIgnoreLayout(bool on) {
        ignoreLayout_ = on;
        SetLayoutDirty();
    }
    float minWidth() const override { return minWidth_; }
    void setMinWidth(float v) {
        minWidth_ = v;
        SetLayoutDirty();
    }
    float minHeight() const override { return minHeight_; }
    void setMinHeight(float v) {
        minHeight_ = v;
        SetLayoutDirty();
    }
    float preferredWidth() const override { return preferredWidth_; }
    void setPreferredWidth(float v) {
        preferredWidth_ = v;
        SetLayoutDirty();
    }
    float preferredHeight() const override { return preferredHeight_; }
    void setPreferredHeight(float v) {
        preferredHeight_ = v;
        SetLayoutDirty();
    }
    float flexibleWidth() const override { return flexibleWidth_; }
    void setFlexibleWidth(float v) {
        flexibleWidth_ = v;
        SetLayoutDirty();
    }
    float flexibleHeight() const override { return flexibleHeight_; }
    void setFlexibleHeight(float v) {
        flexibleHeight_ = v;
        SetLayoutDirty();
    }
    int layoutPriority() const override { return layoutPriority_; }
    void setLayoutPriority(int p) {
        layoutPriority_ = p;
        SetLayoutDirty();
    }

  protected:
    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override { SetLayoutDirty(); }

  private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f, minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
    int layoutPriority_ = 1;
};

}  // namespace engine
