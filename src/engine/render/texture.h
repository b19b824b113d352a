#pragma once
// A picture: RGBA pixels kept in memory, uploaded to the drawing device when first drawn.
// A picture that can be made again (setPixelSource) lets its memory copy go once the device
// holds it, and makes it again when it is read or needed for another device.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture {
  public:
    Texture(int width, int height);  // transparent
    Texture(int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(int width, int height);
    // PNG (or any format SDL_image reads); null when unreadable.
    static std::shared_ptr<Texture> Load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode f);

    // Pixel access, origin at the top-left, row by row.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    const std::vector<uint8_t>& pixels() const {
        Restore();
        return rgba_;
    }
    // Writing pixels makes them the texture's own: the source is dropped.
    std::vector<uint8_t>& mutablePixels();

    // Makes exactly these pixels again (width x height x 4 bytes); null: the memory copy is
    // the only one and is kept.
    using PixelSource = std::function<std::vector<uint8_t>()>;
    void setPixelSource(PixelSource source) { source_ = std::move(source); }
    // The memory copy is there (not let go after upload).
    bool pixelsInMemory() const { return !rgba_.empty(); }
    // Marks CPU pixels as changed so the device copy is refreshed before the next draw.
    void Apply() { dirty_ = true; }
    bool SavePng(const std::string& path) const;

    // Used by the drawing device.
    void* deviceHandle(void* renderer, int generation);
    // A texture that is drawn into by the device (render target); its pixels live there, and
    // pixels() is empty until the device reads them back (GraphicsDevice::ReadBack).
    bool isRenderTarget() const { return renderTarget_; }
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);

  private:
    void ReleaseDevice();
    void Restore() const;
    void Own();
    int width_, height_;
    mutable std::vector<uint8_t> rgba_;
    PixelSource source_;
    std::string name_;
    FilterMode filter_ = FilterMode::Bilinear;
    bool dirty_ = true;
    bool renderTarget_ = false;
    void* sdlTexture_ = nullptr;
    void* sdlRenderer_ = nullptr;
    int generation_ = -1;
};

}  // namespace engine
