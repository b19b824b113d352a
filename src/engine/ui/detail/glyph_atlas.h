#pragma once
// Internal: one texture holding every rasterised glyph of the UI plus a white block that plain
// rectangles sample, so panels and text batch into the same draw. Glyphs are packed in
// shelves; a full page grows (up to 2048 square) and, past that, starts over. Either bumps the
// generation so meshes that hold atlas coordinates are rebuilt.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/render/texture.h"

namespace engine::detail {

struct AtlasSlot {
    int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
  public:
    GlyphAtlas();

    Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& page() const { return texture_; }
    // Bumps whenever texture coordinates change (growth or a fresh start).
    int generation() const { return generation_; }
    // Bumps when the glyphs were thrown away (a fresh start).
    int epoch() const { return epoch_; }
    // Texture coordinates inside the white block.
    Vector2 whiteUv() const;
    Vector2 ToUv(int x, int y) const;

    // Copies an alpha bitmap in; false when it cannot fit even after growing (then the atlas
    // has been emptied and the generation bumped: the caller re-rasterises what it needs).
    bool Insert(int width, int height, const uint8_t* alpha, int pitch, AtlasSlot* slot);

    // A page replaced while a frame is drawn may still be sampled by batches queued before the
    // replacement: replaced pages live until the frame's drawing is done and this is called.
    void ReleaseRetired() { retired_.clear(); }

  private:
    void Reset(int size);
    bool Place(int width, int height, AtlasSlot* slot);
    bool Grow();

    std::shared_ptr<Texture> texture_;
    std::vector<std::shared_ptr<Texture>> retired_;
    int size_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int generation_ = 0;
    int epoch_ = 0;
};

}  // namespace engine::detail
