#pragma once
// Mesh effects that keep game text readable over busy backgrounds: Shadow draws a copy of the
// graphic's mesh offset by effectDistance under it; Outline draws four (one per diagonal).
// They work on any graphic on the same object.
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/graphic.h"

namespace engine {

class Shadow : public UIBehaviour, public IMeshModifier {
  public:
    Color effectColor() const { return color_; }
    void setEffectColor(Color c);
    // Canvas units; (1, -1) is right and down.
    Vector2 effectDistance() const { return distance_; }
    void setEffectDistance(Vector2 d);
    // Multiplies the effect's alpha by each vertex's own (fading text fades its shadow).
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool on);

    void ModifyMesh(UiMesh& mesh) override;

  protected:
    void OnEnable() override { Touch(); }
    void OnDisable() override { Touch(); }
    // Copies of the original mesh at these offsets go under it.
    virtual void Offsets(std::vector<Vector2>& out) const { out.push_back(distance_); }
    void Touch();

  private:
    Color color_{0, 0, 0, 0.5f};
    Vector2 distance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {
  protected:
    void Offsets(std::vector<Vector2>& out) const override;
};

}  // namespace engine
