/*
 * Reports the element's world bounds, or a default Rect without a RectTransform.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/ui/rect_transform.h"

namespace engine {

Rect RectMask2D::clipRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->worldRect() : Rect();
}

}  // namespace engine
