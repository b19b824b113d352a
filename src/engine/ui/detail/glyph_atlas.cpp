#include "engine/ui/detail/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine::detail {

namespace {
constexpr int kStartSize = 512;
constexpr int kMaxSize = 2048;
constexpr int kWhite = 4;  // the white block, top-left
constexpr int kPad = 1;    // transparent gap so filtering does not bleed between glyphs
}  // namespace

GlyphAtlas::GlyphAtlas() {
    Reset(kStartSize);
}

void GlyphAtlas::Reset(int size) {
    size_ = size;
    if (texture_) retired_.push_back(std::move(texture_));
    texture_ = std::make_shared<Texture>(size, size);
    texture_->setName("ui-atlas");
    auto& px = texture_->mutablePixels();
    // White everywhere keeps filtered glyph edges from darkening; only alpha varies.
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = 0;
    }
    for (int y = 0; y < kWhite; ++y)
        for (int x = 0; x < kWhite; ++x)
            px[(size_t(y) * size + x) * 4 + 3] = 255;
    shelfX_ = kWhite + kPad;
    shelfY_ = 0;
    shelfHeight_ = kWhite;
    ++generation_;
}

Vector2 GlyphAtlas::whiteUv() const {
    return ToUv(kWhite / 2, kWhite / 2);
}

Vector2 GlyphAtlas::ToUv(int x, int y) const {
    return {float(x) / float(size_), float(y) / float(size_)};
}

bool GlyphAtlas::Place(int w, int h, AtlasSlot* slot) {
    if (w + kPad > size_ || h + kPad > size_) return false;
    if (shelfX_ + w + kPad > size_) {
        shelfY_ += shelfHeight_ + kPad;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPad > size_) return false;
    *slot = {shelfX_, shelfY_, w, h};
    shelfX_ += w + kPad;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

bool GlyphAtlas::Grow() {
    if (size_ >= kMaxSize) return false;
    int old = size_;
    auto previous = texture_;
    int nextY = shelfY_, nextX = shelfX_, nextH = shelfHeight_;
    Reset(old * 2);
    // Keep what is there: pixel positions stay, only the texture coordinates change.
    auto& dst = texture_->mutablePixels();
    const auto& src = previous->pixels();
    for (int y = 0; y < old; ++y)
        std::memcpy(&dst[size_t(y) * size_ * 4], &src[size_t(y) * old * 4], size_t(old) * 4);
    // Carry on below the old page's shelves.
    shelfX_ = nextX;
    shelfY_ = nextY;
    shelfHeight_ = nextH;
    return true;
}

bool GlyphAtlas::Insert(int w, int h, const uint8_t* alpha, int pitch, AtlasSlot* slot) {
    if (!Place(w, h, slot)) {
        // A wider page has room to the right of the old shelves too, but simple shelves
        // below are enough.
        if (!Grow() || !Place(w, h, slot)) {
            Reset(kMaxSize);
            ++epoch_;
            return false;
        }
    }
    auto& px = texture_->mutablePixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[(size_t(slot->y + y) * size_ + slot->x + x) * 4 + 3] = alpha[y * pitch + x];
    return true;
}

}  // namespace engine::detail
