#pragma once
// A perspective camera. Its Transform places it (left-handed, y up, looking down +z); a side
// view puts it at negative z looking at the z = 0 plane.
//
// Points: viewport points run 0..1 from the bottom-left, screen points are pixels from the
// bottom-left; the z of both is the distance in front of the camera (along its forward axis).
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/graphics/ray.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Texture;

enum class CameraClearFlags {
    Sky,         // the sky gradient (the background colour when the scene has none)
    SolidColor,  // the background colour
    Nothing,     // draw over what is there (a second camera on top of another)
};

class Camera : public Behaviour {
  public:
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Cameras draw in ascending depth; ties keep the order they were made in.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Sky;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    // Layers drawn: bit n for GameObject layer n.
    unsigned cullingMask = ~0u;
    // Draw into this render target (Texture::CreateRenderTarget) instead of the screen.
    std::shared_ptr<Texture> targetTexture;

    // The enabled camera tagged "MainCamera", else the first enabled one (null when none).
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // Width over height of the screen or the target texture, unless set.
    float aspect() const;
    void setAspect(float a) { aspectOverride_ = a; }
    void ResetAspect() { aspectOverride_ = 0.0f; }
    // The aspect used on a surface of this size (the set one, if any).
    float AspectFor(int width, int height) const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Rays start on the near plane.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // Draws the scene through this camera now, into its target texture or the screen of the
    // running Presentation. False when there is nothing to draw on.
    bool Render();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float aspectOverride_ = 0.0f;
};

}  // namespace engine
