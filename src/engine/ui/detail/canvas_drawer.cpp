/*
 * Collects the meshes of successive graphics in device coordinates and sends them to the graphics
 * device in as few draws as their order allows. Add transforms, tints, culls and snaps one graphic
 * in scratch_, may let Picture swap its mesh for a single quad, then appends the result to the
 * pending batch. A change of texture or clip flushes that batch first, so graphics are drawn in
 * the order they were added. Finish has to follow the last Add, or the final batch stays unsent.
 */
#include "engine/ui/detail/canvas_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace engine::detail {

// Scale factors are device pixels per screen unit: a 1920-wide device over a 960-wide screen gives
// sx_ = 2. A screen size of zero or less falls back to 1 instead of dividing by it.
CanvasDrawer::CanvasDrawer(GraphicsDevice& device, float screenWidth, float screenHeight,
                           UiPictures* pictures)
    : device_(device),
      sx_(screenWidth > 0 ? float(device.width()) / screenWidth : 1.0f),
      sy_(screenHeight > 0 ? float(device.height()) / screenHeight : 1.0f),
      screenHeight_(screenHeight),
      pictures_(pictures) {}

// Expects scratch_ to hold the graphic's device-space vertices, one per mesh vertex. Every null
// return leaves scratch_ as it was, so Add can go on with the mesh; only success replaces it with
// four corners.
Texture* CanvasDrawer::Picture(Graphic* g, const UiMesh& mesh, Texture* tex, Color tint) {
    // Only the software renderer gains: a GL pipeline stretches a texture as cheaply as it
    // copies one, and each picture costs it a texture change of its own.
    if (!pictures_ || !tex || tex->isRenderTarget() || !device_.software()) return nullptr;
    // The picture is built from the mesh's own colours; the tint goes on the final quad instead.
    plain_.resize(scratch_.size());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = 0; i < scratch_.size(); ++i) {
        plain_[i] = {scratch_[i].position, mesh.vertices[i].color, scratch_[i].uv};
        x0 = std::min(x0, scratch_[i].position.x);
        x1 = std::max(x1, scratch_[i].position.x);
        y0 = std::min(y0, scratch_[i].position.y);
        y1 = std::max(y1, scratch_[i].position.y);
    }
    if (!StretchesTexture(plain_, tex->width(), tex->height())) return nullptr;
    if (!SeparateQuads(plain_, mesh.indices)) return nullptr;
    // Add has already rounded the corners to whole pixels, so these casts drop no fraction.
    int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
    int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
    Texture* picture = pictures_->PictureOf(device_, g, tex, plain_, mesh.indices, ix, iy, w, h);
    if (!picture) return nullptr;
    scratch_ = {{{x0, y0}, tint, {0, 0}},
                {{x1, y0}, tint, {1, 0}},
                {{x1, y1}, tint, {1, 1}},
                {{x0, y1}, tint, {0, 1}}};
    return picture;
}

// Screen y grows upwards and device y downwards: with a screen height of 600 and sy_ = 2, y = 100
// lands at 1000.
Vector2 CanvasDrawer::ToDevice(Vector3 w) const {
    return {w.x * sx_, (screenHeight_ - w.y) * sy_};
}

// The flip makes yMax the top edge: y from 100 to 150 on a 600-high screen at scale 1 starts at
// 450 and is 50 high.
Rect CanvasDrawer::ClipToDevice(const Rect& r) const {
    return Rect(r.xMin() * sx_, (screenHeight_ - r.yMax()) * sy_, r.width * sx_, r.height * sy_);
}

void CanvasDrawer::Add(Graphic* g, const WalkState& state) {
    const CanvasRenderer& cr = g->canvasRenderer();
    float alpha = state.alpha * cr.GetAlpha();
    if (alpha <= 0.0f) return;
    RectTransform* rt = g->rectTransform();
    if (!rt) return;
    const UiMesh& mesh = g->mesh();
    if (mesh.indices.empty()) return;
    Color tint = cr.GetColor().WithAlpha(alpha);
    const Matrix4x4& m = rt->localToWorldMatrix();

    scratch_.resize(mesh.vertices.size());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UIVertex& v = mesh.vertices[i];
        Vector2 p = ToDevice(m.MultiplyPoint3x4({v.position.x, v.position.y, 0.0f}));
        scratch_[i] = {p, v.color * tint, v.uv};
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    Rect clip;
    if (state.clipped) {
        clip = ClipToDevice(state.clip);
        if (x1 <= clip.xMin() || x0 >= clip.xMax() || y1 <= clip.yMin() || y0 >= clip.yMax())
            return;  // wholly clipped away
    }
    // Glyphs are rasterised at screen size: an unrotated text lands them on whole pixels.
    bool axisAligned = m.m[0][1] == 0.0f && m.m[1][0] == 0.0f;
    // One shift for all vertices keeps the glyph spacing: a first vertex at 10.4 moves to 10, and
    // one at 18.9 to 18.5.
    if (g->pixelSnapped() && axisAligned && !scratch_.empty()) {
        Vector2 first = scratch_[0].position;
        Vector2 shift{std::round(first.x) - first.x, std::round(first.y) - first.y};
        for (auto& v : scratch_)
            v.position += shift;
    }
    Texture* tex = g->mainTexture();
    const std::vector<int>* indices = &mesh.indices;
    if (!g->pixelSnapped() && axisAligned) {
        // The software renderer fills upright quads as rectangles with rounded edges of its
        // own; neighbouring quads (the nine pieces of a sliced image) can leave a one-pixel
        // crack between them. Whole-pixel corners make shared edges meet exactly.
        for (auto& v : scratch_)
            v.position = {std::round(v.position.x), std::round(v.position.y)};
        // Wholly on screen and unclipped, a resting textured graphic is one picture.
        bool whole = !state.clipped || (x0 >= clip.xMin() && x1 <= clip.xMax() &&
                                        y0 >= clip.yMin() && y1 <= clip.yMax());
        if (whole) {
            if (Texture* picture = Picture(g, mesh, tex, tint)) {
                tex = picture;
                static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
                indices = &kQuad;
            }
        }
    }
    // Clip rectangles are compared only when clipping is on, as clip stays at its default
    // otherwise.
    bool clipChanged = state.clipped != clipped_ || (state.clipped && !(clip == clip_));
    // Must come before the assignments below, because Flush draws with the old texture_ and clip_.
    if (tex != texture_ || clipChanged) Flush();
    texture_ = tex;
    clipped_ = state.clipped;
    clip_ = clip;
    // Mesh indices start at 0, so they are offset by the vertices already pending: after four,
    // kQuad becomes 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), scratch_.begin(), scratch_.end());
    for (int i : *indices)
        indices_.push_back(base + i);
}

void CanvasDrawer::Flush() {
    if (indices_.empty()) return;
    // deviceClip_ mirrors what the device was last given, so batches that differ only in texture
    // don't set the clip again.
    if (clipped_ != deviceClipped_ || (clipped_ && !(clip_ == deviceClip_))) {
        device_.SetClip(clipped_ ? &clip_ : nullptr);
        deviceClipped_ = clipped_;
        deviceClip_ = clip_;
    }
    device_.DrawGeometry(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size()), texture_);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void CanvasDrawer::Finish() {
    Flush();
    if (deviceClipped_) device_.SetClip(nullptr);
    deviceClipped_ = false;
}

}  // namespace engine::detail
