/*
 * Keeps copies of UI graphics that have stopped changing, so that one texture can stand in for
 * their quads. PictureOf hashes a graphic's content on each call; once the same hash comes a
 * second time in a row, it draws the quads into a render target and returns that, and until then
 * it returns null. EndFrame has to run once a frame, because the age of unused entries is counted
 * in its calls. The copy is made without blending and so needs quads that do not overlap, which
 * SeparateQuads tests.
 */
#include "engine/ui/detail/ui_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/texture.h"

namespace engine::detail {

namespace {

// Frames a graphic must rest before it is drawn into a picture, and frames an unused picture
// is kept.
constexpr int kRestFrames = 2;
constexpr long kKeepFrames = 120;
// Too small to gain from a copy, or too large to keep one of.
constexpr int kMinArea = 24 * 24;
constexpr int kMaxSide = 2048;
// Pictures kept at once, in pixels: about two screens' worth of device memory.
constexpr long kBudget = 2 * 1280 * 720;

void Mix(uint64_t& h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

uint64_t ContentOf(const Texture* source, int generation, const std::vector<Vertex2D>& v,
                   const std::vector<int>& indices, int w, int h) {
    // The device generation is part of the hash, so a new generation makes the old picture count
    // as changed and it is drawn again.
    uint64_t hash = 1469598103934665603ull;
    Mix(hash, &source, sizeof source);
    Mix(hash, &generation, sizeof generation);
    Mix(hash, &w, sizeof w);
    Mix(hash, &h, sizeof h);
    Mix(hash, v.data(), v.size() * sizeof(Vertex2D));
    Mix(hash, indices.data(), indices.size() * sizeof(int));
    return hash;
}

}  // namespace

// Compares the texels each quad covers with its size in pixels. Half of a texture 64 wide is 32
// texels; drawn 40 pixels wide it is off by 8, more than the 0.5 allowed, so the answer is true.
bool StretchesTexture(const std::vector<Vertex2D>& v, int tw, int th) {
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        float x0 = v[q].position.x, x1 = x0, y0 = v[q].position.y, y1 = y0;
        float u0 = v[q].uv.x, u1 = u0, t0 = v[q].uv.y, t1 = t0;
        for (size_t i = q; i < q + 4; ++i) {
            x0 = std::min(x0, v[i].position.x);
            x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y);
            y1 = std::max(y1, v[i].position.y);
            u0 = std::min(u0, v[i].uv.x);
            u1 = std::max(u1, v[i].uv.x);
            t0 = std::min(t0, v[i].uv.y);
            t1 = std::max(t1, v[i].uv.y);
        }
        if (std::fabs((u1 - u0) * tw - (x1 - x0)) > 0.5f ||
            std::fabs((t1 - t0) * th - (y1 - y0)) > 0.5f)
            return true;
    }
    return false;
}

bool SeparateQuads(const std::vector<Vertex2D>& v, const std::vector<int>& indices) {
    if (v.empty() || v.size() % 4 != 0 || indices.size() != v.size() / 4 * 6) return false;
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (size_t q = 0; q < v.size(); q += 4) {
        float x0 = v[q].position.x, x1 = x0, y0 = v[q].position.y, y1 = y0;
        for (size_t i = q; i < q + 4; ++i) {
            x0 = std::min(x0, v[i].position.x);
            x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y);
            y1 = std::max(y1, v[i].position.y);
        }
        // Each corner on the box: an upright rectangle.
        for (size_t i = q; i < q + 4; ++i) {
            // Exact comparison works because the box limits are copies of these same corner
            // values. A rotated quad fails here.
            const Vector2 p = v[i].position;
            if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
        }
        // Its two triangles use its own four vertices.
        for (size_t i = q / 4 * 6; i < q / 4 * 6 + 6; ++i)
            if (indices[i] < static_cast<int>(q) || indices[i] >= static_cast<int>(q + 4))
                return false;
        boxes.push_back({x0, y0, x1, y1});
    }
    // Strict comparisons let quads share an edge: boxes from 0 to 10 and from 10 to 20 count as
    // separate.
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b)
            if (boxes[a].x0 < boxes[b].x1 && boxes[b].x0 < boxes[a].x1 &&
                boxes[a].y0 < boxes[b].y1 && boxes[b].y0 < boxes[a].y1)
                return false;
    return true;
}

Texture* UiPictures::PictureOf(GraphicsDevice& device, const Graphic* g, Texture* source,
                               const std::vector<Vertex2D>& vertices,
                               const std::vector<int>& indices, int x0, int y0, int w, int h) {
    if (!source || w * h < kMinArea || w > kMaxSide || h > kMaxSide) return nullptr;
    // Positions are made relative to the picture before hashing, so a graphic that just moves
    // keeps its picture: a vertex at 110 with x0 100 and one at 130 with x0 120 both become 10.
    local_.assign(vertices.begin(), vertices.end());
    for (Vertex2D& p : local_)
        p.position -= Vector2(static_cast<float>(x0), static_cast<float>(y0));
    const uint64_t content = ContentOf(source, device.generation(), local_, indices, w, h);
    Entry& e = entries_[g];
    e.lastUsed = frame_;
    if (e.content != content) {
        Drop(e);
        e.content = content;
        e.seen = 1;
        return nullptr;
    }
    if (e.picture) return e.picture.get();
    if (++e.seen < kRestFrames) return nullptr;
    // Nothing is evicted to make room. The entry stays, and a later call with the same content
    // tries again.
    if (pixels_ + static_cast<long>(w) * h > kBudget) return nullptr;
    auto picture = Texture::CreateRenderTarget(w, h);
    picture->setName("ui-picture");
    if (!device.BeginTarget(picture.get())) return nullptr;
    device.Clear(Color(0, 0, 0, 0));
    // The quads do not overlap: their texels are copied as they are, alpha and all.
    device.DrawGeometry(local_.data(), static_cast<int>(local_.size()), indices.data(),
                        static_cast<int>(indices.size()), source, BlendMode::None);
    device.EndTarget();
    e.picture = std::move(picture);
    pixels_ += static_cast<long>(w) * h;
    return e.picture.get();
}

// Gives the picture's pixels back to the budget, so a picture must be let go through here or
// pixels_ stays too high.
void UiPictures::Drop(Entry& e) {
    if (!e.picture) return;
    pixels_ -= static_cast<long>(e.picture->width()) * e.picture->height();
    e.picture.reset();
}

void UiPictures::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 is still kept at frame 130 and goes at 131.
        if (frame_ - it->second.lastUsed <= kKeepFrames) {
            ++it;
            continue;
        }
        Drop(it->second);
        it = entries_.erase(it);
    }
}

}  // namespace engine::detail
