/*
 * Keeps a picture in up to two places, a byte buffer in memory and an SDL texture on the device,
 * and moves it between them on demand. Reads go through Restore, which refills a released buffer
 * from the pixel source; writes go through Own, which also drops that source. The dirty flag says
 * that memory is newer than the device, and deviceHandle acts on it by creating or refreshing the
 * SDL texture. Render targets are left out of both the upload and the refill.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/log.h"
#include "engine/render/graphics_device.h"

namespace engine {

// Sizes below 1 are raised to 1, so there is at least one pixel.
Texture::Texture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      rgba_(static_cast<size_t>(width_) * height_ * 4, 0) {}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // Makes the buffer fit the size: missing bytes become zero (transparent), surplus ones are
    // cut.
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
}

Texture::~Texture() {
    ReleaseDevice();
}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
    return std::make_shared<Texture>(width, height);
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height) {
    // Its pixels live on the device; memory holds them only once read back.
    auto t = std::make_shared<Texture>(0, 0);
    // The size is set after construction so that no full-size buffer is allocated for it.
    t->width_ = width;
    t->height_ = height;
    t->renderTarget_ = true;
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        Debug::LogWarning("[Texture] cannot load " + path + ": " + IMG_GetError());
        return nullptr;
    }
    // On little-endian machines this format lies in memory as R, G, B, A bytes, the order the
    // pixel functions here use.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    // Freed before the check below, so a failed conversion does not leak it.
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    std::vector<uint8_t> px(static_cast<size_t>(s->w) * s->h * 4);
    // Copied row by row because a surface's rows may be padded: pitch can be larger than width x
    // 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&px[static_cast<size_t>(y) * s->w * 4],
                    static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    auto t = std::make_shared<Texture>(s->w, s->h, std::move(px));
    t->setName(path);
    SDL_FreeSurface(s);
    return t;
}

void Texture::setFilterMode(FilterMode f) {
    if (filter_ == f) return;
    filter_ = f;
    // SDL takes the scale quality when a texture is created, so the device copy is dropped and
    // deviceHandle makes a new one with the new filter.
    ReleaseDevice();
}

// Does nothing while the buffer holds pixels. Refilled pixels then stay in memory until the next
// upload lets them go.
void Texture::Restore() const {
    if (!rgba_.empty() || !source_ || renderTarget_) return;
    rgba_ = source_();
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
}

// The order matters: once the source is dropped, released pixels could not be made again.
void Texture::Own() {
    Restore();
    source_ = nullptr;
}

// The texture is marked changed once, at this call. Writing through a kept reference after a later
// upload needs Apply().
std::vector<uint8_t>& Texture::mutablePixels() {
    Own();
    dirty_ = true;
    return rgba_;
}

Color Texture::GetPixel(int x, int y) const {
    Restore();
    // A render target that has not been read back has too few bytes here and reads as clear.
    if (rgba_.size() < static_cast<size_t>(width_) * height_ * 4) return Color::clear();
    // Reads outside the picture take the nearest edge pixel, whereas SetPixel ignores such
    // positions.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
    Own();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (rgba_.size() < static_cast<size_t>(width_) * height_ * 4) return;
    // Four bytes a pixel, row by row: in a picture 4 wide, x 1 and y 2 start at byte (2 x 4 + 1) x
    // 4 = 36.
    uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = Color::ToByte(c.r);
    p[1] = Color::ToByte(c.g);
    p[2] = Color::ToByte(c.b);
    p[3] = Color::ToByte(c.a);
    dirty_ = true;
}

void Texture::Fill(Color c) {
    Own();
    uint8_t b[4] = {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
    for (size_t i = 0; i < rgba_.size(); i += 4)
        std::memcpy(&rgba_[i], b, 4);
    dirty_ = true;
}

bool Texture::SavePng(const std::string& path) const {
    Restore();
    return WritePng(path, width_, height_, rgba_);
}

void Texture::ReleaseDevice() {
    // A texture whose renderer is gone went with it; destroying it again would be undefined.
    if (sdlTexture_ && GraphicsDevice::IsLiveGeneration(generation_))
        SDL_DestroyTexture(static_cast<SDL_Texture*>(sdlTexture_));
    sdlTexture_ = nullptr;
    sdlRenderer_ = nullptr;
    // The next device texture starts without content, so the pixels must be uploaded again.
    dirty_ = true;
}

void* Texture::deviceHandle(void* renderer, int generation) {
    // The generation is compared as well as the pointer, since a new renderer may be given the
    // address of an old one.
    if (sdlTexture_ && (sdlRenderer_ != renderer || generation_ != generation)) {
        // The renderer it belonged to is gone: the handle is invalid, do not destroy it.
        sdlTexture_ = nullptr;
        dirty_ = true;
    }
    auto* r = static_cast<SDL_Renderer*>(renderer);
    if (!sdlTexture_) {
        // Must be set before the texture is created to have an effect on it.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, filter_ == FilterMode::Point ? "0" : "1");
        int access = renderTarget_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, access, width_, height_);
        if (!t) {
            Debug::LogError("[Texture] cannot create device texture " + name_ + " " +
                            std::to_string(width_) + "x" + std::to_string(height_) + ": " +
                            SDL_GetError());
            // No handle is stored, so the next call tries again.
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        sdlTexture_ = t;
        sdlRenderer_ = renderer;
        generation_ = generation;
        // A new static texture needs its first upload; a render target gets its content by being
        // drawn into.
        dirty_ = !renderTarget_;
    }
    if (dirty_ && !renderTarget_) {
        Restore();
        SDL_UpdateTexture(static_cast<SDL_Texture*>(sdlTexture_), nullptr, rgba_.data(),
                          width_ * 4);
        dirty_ = false;
        // The device has them now, and they can be made again.
        if (source_) std::vector<uint8_t>().swap(rgba_);
    }
    return sdlTexture_;
}

}  // namespace engine
