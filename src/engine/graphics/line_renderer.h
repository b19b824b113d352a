#pragma once
// A polyline with a width (a rope, a tow line, a trail), drawn as a ribbon turned towards the
// camera. Colour and width run from the start to the end of the line.
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

class LineRenderer : public Renderer {
  public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // false: positions are in the object's own space
    bool loop = false;          // joins the last point back to the first
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void setWidth(float w) { startWidth = endWidth = w; }
    void setColor(Color c) { startColor = endColor = c; }

    Bounds bounds() const override;

  protected:
    void Draw(detail::RenderContext& context) const override;
};

}  // namespace engine
