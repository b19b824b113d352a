#pragma once
// A sprite (or a plain rectangle of its colour when there is none) drawn in the element's
// rectangle: Simple (stretched, or fitted keeping the sprite's aspect), Sliced (9-slice: the
// sprite's border keeps its size, the middle stretches) or Filled (a share of it by fillAmount:
// horizontally, vertically, or radially around a corner, an edge or the centre).
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr s);
    Type type() const { return type_; }
    void setType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on);
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool on);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Makes sliced borders thicker (above 1: thinner).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void setPixelsPerUnitMultiplier(float m);
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;

    // Sizes the element to the sprite's own size.
    void SetNativeSize();

    Texture* mainTexture() const override;
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredWidth() const override;
    float preferredHeight() const override;

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;

  private:
    Rect DrawingRect() const;
    void PopulateSimple(UiMesh& mesh) const;
    void PopulateSliced(UiMesh& mesh) const;
    void PopulateFilled(UiMesh& mesh) const;
    void PopulateRadial(UiMesh& mesh, const Rect& area) const;

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    float ppuMultiplier_ = 1.0f;
};

}  // namespace engine
