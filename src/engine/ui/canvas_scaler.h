#pragma once
// Sets its canvas's scale factor from the screen size.
//   ConstantPixelSize:   scaleFactor as given.
//   ScaleWithScreenSize: MatchWidthOrHeight blends the width and height ratios to the reference
//                        resolution in log2 space (0 = width only, 1 = height only); Expand takes
//                        the smaller ratio (the whole reference fits), Shrink the larger.
#include "engine/math/vector2.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class CanvasScaler : public UIBehaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void setUiScaleMode(ScaleMode m);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 r);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void setScreenMatchMode(ScreenMatchMode m);
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m);
    // Used by ConstantPixelSize.
    float scaleFactor() const { return constantScale_; }
    void setScaleFactor(float s);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float v);

    float ComputeScaleFactor(Vector2 screenSize) const;
    // Applies the factor for the current screen to the canvas on this object.
    void Apply();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
