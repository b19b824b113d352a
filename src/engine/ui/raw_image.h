#pragma once
// A whole texture (or the part uvRect picks) drawn in the element's rectangle, e.g. a render
// texture. uvRect is measured from the texture's bottom-left, 0..1.
#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
  public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> t);
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect r);
    // Sizes the element to the texture part's pixel size.
    void SetNativeSize();

    Texture* mainTexture() const override;

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;

  private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
