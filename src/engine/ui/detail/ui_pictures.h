#pragma once
// Internal: textured UI graphics that stay as they are from frame to frame (panels, buttons,
// icons) drawn once into a picture of their size on screen, so every later frame copies it one
// texel to a pixel instead of stretching its sprite again. The software renderer copies such
// a picture several times faster than it stretches a texture, and a sliced panel becomes one
// quad. A graphic whose mesh, sprite or place changes is drawn as it is until it rests again.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/graphics_device.h"

namespace engine {
class Graphic;
class Texture;
}  // namespace engine

namespace engine::detail {

class UiPictures {
  public:
    // The picture of `g` drawn from `source` with `vertices` (device pixels, untinted, whole
    // pixels) and `indices`, which cover [x0, x0 + w) x [y0, y0 + h); null: draw it as it is.
    Texture* PictureOf(GraphicsDevice& device, const Graphic* g, Texture* source,
                       const std::vector<Vertex2D>& vertices, const std::vector<int>& indices,
                       int x0, int y0, int w, int h);
    // Once a frame, after drawing: pictures unused for a while are let go.
    void EndFrame();
    size_t size() const { return entries_.size(); }

  private:
    struct Entry;
    void Drop(Entry& e);
    struct Entry {
        std::shared_ptr<Texture> picture;
        uint64_t content = 0;  // what it was drawn from
        int seen = 0;          // frames in a row with the same content
        long lastUsed = 0;
    };
    std::unordered_map<const Graphic*, Entry> entries_;
    std::vector<Vertex2D> local_;
    long frame_ = 0;
    long pixels_ = 0;  // of all pictures kept
};

// Whether any of these quads (four vertices each) stretches or shrinks its part of a texture of
// this size: only those gain from a picture.
bool StretchesTexture(const std::vector<Vertex2D>& vertices, int textureWidth, int textureHeight);

// Whether device-space quads (four vertices and six indices each, axis-aligned, none
// overlapping another) can be drawn into one picture without blending them together.
bool SeparateQuads(const std::vector<Vertex2D>& vertices, const std::vector<int>& indices);

}  // namespace engine::detail
