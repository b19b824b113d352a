#pragma once
// Base of the UI components: a behaviour that hears about its rectangle changing.
#include "engine/component.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Behaviour {
  public:
    // True while the component takes part (active object, enabled).
    bool IsActive() const { return isActiveAndEnabled(); }
    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const;

    // The size or pivot of the object's rectangle changed.
    virtual void OnRectTransformDimensionsChange() {}

  protected:
    // Something layout depends on changed: layouts are rebuilt before the next draw.
    void SetLayoutDirty() const;
};

}  // namespace engine
