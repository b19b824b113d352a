#pragma once
// The drawing device: a window (or an off-screen surface when headless) and an SDL renderer.
// Everything the engine draws goes through DrawGeometry: coloured, optionally textured
// triangles in pixel coordinates with the origin at the top-left.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class Texture;

struct Vertex2D {
    Vector2 position;  // pixels, origin top-left
    Color color = Color::white();
    Vector2 uv;
};

enum class BlendMode { Alpha, Additive, None };

// How edges are kept from stair-stepping (see GraphicsDevice::SetAntiAliasing).
enum class EdgeSmoothing {
    None,
    Multisample,  // an accelerated renderer draws with several samples a pixel
    Filter,       // the software renderer's world picture is filtered before the UI goes on
};

class GraphicsDevice {
  public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Flipline";
        bool headless = false;  // no window: a software renderer on an off-screen surface
        bool resizable = true;
        bool vsync = true;
        bool preferSoftware = false;
        // Samples a pixel for smooth edges (0 or 1: none); see SetAntiAliasing.
        int antiAliasing = 0;
    };

    GraphicsDevice();
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // False (and a logged reason) when neither a window nor a software surface could be made.
    bool Open(const Options& options);
    void Close();
    bool isOpen() const;
    bool headless() const;
    bool software() const;
    const std::string& rendererName() const;

    int width() const;
    int height() const;
    // Follows the window after a resize; headless surfaces are resized here too.
    void Resize(int width, int height);
    void SetFullscreen(bool on);
    bool fullscreen() const;
    void SetVSync(bool on);
    void* sdlWindow() const;

    // Smooth edges. With an accelerated renderer the window is made multisampled with this many
    // samples (a change reopens the window; textures are uploaded again by themselves). The
    // software renderer cannot multisample: any count of 2 or more filters the world picture
    // instead (SmoothWorld), so the UI drawn after it stays crisp.
    void SetAntiAliasing(int samples);
    int antiAliasing() const;
    EdgeSmoothing edgeSmoothing() const;
    // Called between the world passes and the UI: filters what has been drawn so far when the
    // edges are smoothed by filtering.
    void SmoothWorld();

    void Clear(Color c);
    void DrawGeometry(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount,
                      Texture* texture = nullptr, BlendMode blend = BlendMode::Alpha);
    void DrawQuad(Rect pixels, Color c, Texture* texture = nullptr, Rect uv = Rect(0, 0, 1, 1));
    void DrawLine(Vector2 a, Vector2 b, float width, Color c);
    // Limits drawing to a rectangle (pixels, origin top-left); an empty optional clears it.
    void SetClip(const Rect* pixels);

    // Draws into a render-target texture until EndTarget.
    bool BeginTarget(Texture* target);
    void EndTarget();
    // Reads RGBA pixels of the current target (the screen when none), origin top-left.
    std::vector<uint8_t> ReadPixels(int* outWidth = nullptr, int* outHeight = nullptr);
    // Copies a render target's pixels into the texture's memory (render-texture read-back).
    bool ReadBack(Texture* target);
    bool SaveScreenshot(const std::string& pngPath);

    // Makes the renderer carry out what it has queued so far.
    void Flush();
    void Present();
    long frames() const;
    int generation() const;
    // Whether textures made for this device generation still have a renderer to free them on.
    static bool IsLiveGeneration(int generation);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
