#pragma once
// Clips everything under its object to its rectangle: drawing (through the device's clip
// rectangle) and pointer raycasts. Nested masks intersect. Graphics wholly outside are
// skipped, which keeps long scroll lists cheap.
#include "engine/math/rect.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class RectMask2D : public UIBehaviour {
  public:
    // Screen pixels (origin bottom-left): the bounds of the element's corners.
    Rect clipRect() const;
};

}  // namespace engine
