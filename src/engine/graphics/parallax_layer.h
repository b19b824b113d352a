#pragma once
// A far background layer (hills, mountains, clouds) that follows part of the camera's movement,
// so it seems farther away than it is: the level reads as 2.5D. With a tile width the mesh
// repeats along x to fill the view wherever the camera goes.
#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class Camera;

class ParallaxLayer : public Renderer {
  public:
    MeshPtr mesh;
    Color color = Color::white();  // tints the mesh's vertex colours
    bool lit = false;              // backgrounds usually keep their painted colours
    // The share of the camera's movement the layer follows, per axis: 0 stays with the level,
    // 1 moves with the camera (as if infinitely far), 0.5 moves half as far as the camera.
    Vector2 parallax{0.5f, 0.5f};
    // Repeats the mesh every tileWidth along x (0: drawn once).
    float tileWidth = 0.0f;
    // Drawn while the quality's background detail reaches it (QualitySettings::
    // backgroundDetail()): 0 always, higher numbers for layers that can go first.
    int detail = 0;

    void setParallaxFactor(float f) { parallax = {f, f}; }
    // Where the layer is drawn for a camera at `cameraPosition`: its own position plus the
    // followed share of the camera's.
    Vector3 PositionFor(Vector3 cameraPosition) const;
    Vector3 PositionFor(const Camera& camera) const;

  protected:
    void Draw(detail::RenderContext& context) const override;
};

}  // namespace engine
