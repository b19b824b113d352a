#pragma once
// A screen-space overlay canvas: the root of a UI tree. Its rectangle follows the screen (its
// size is the screen divided by the scale factor, which a CanvasScaler sets), so world space
// under it is screen pixels with the origin at the bottom-left. Root canvases are drawn in
// ascending sortingOrder (ties: the older first), each element in tree order.
#include "engine/math/vector2.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Canvas : public UIBehaviour {
  public:
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float s);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    // A canvas under another canvas draws as part of that one.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas rectangle in canvas units.
    Vector2 size() const;
    // Canvas position (relative to its centre) of a viewport point (0..1 from the bottom-left):
    // a centre-anchored element with that anchored position appears at the point.
    Vector2 ViewportToCanvasPosition(Vector2 viewport) const;
    Vector2 ScreenToCanvasPosition(Vector2 screenPoint) const;

    // Brings canvas sizes, scalers and layouts up to date now.
    static void ForceUpdateCanvases();
    // Fits the root rectangle to a screen of the given size (done every frame).
    void FitToScreen(int screenWidth, int screenHeight);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
