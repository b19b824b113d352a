/*
 * Paints paths into a float pixel buffer. A path is flattened under the current transform, the
 * rasterizer turns it into rows of coverage, and each covered pixel is blended with the paint,
 * scaled by opacity and clip. Transform, clip, opacity and blend mode sit in the top entry of a
 * stack that Save copies and Restore drops. Pixels stay premultiplied throughout, and are divided
 * by alpha only when read back or turned into a texture.
 */
#include "game/art/vector_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/art/detail/box_blur.h"
#include "game/art/detail/rasterizer.h"
#include "game/art/detail/stroker.h"

namespace flipline::art {

using engine::Color;
using engine::Vector2;

struct Canvas::State {
    Affine transform;
    // Shared and const: Save copies just the pointer, and ClipTo installs a new mask instead of
    // editing this one, so saved states keep their own clip.
    std::shared_ptr<const std::vector<float>> clip;  // one coverage per pixel, or none
    float opacity = 1.0f;
    BlendMode blend = BlendMode::Normal;
};

// The paint of one fill, ready to be read per device pixel (premultiplied).
struct Canvas::Source {
    Paint::Kind kind = Paint::Kind::Solid;
    std::array<float, 4> solid{};
    // Gradient colours worked out once per fill, so a pixel costs a table lookup instead of a
    // search through the stops.
    std::vector<std::array<float, 4>> lut;
    // Linear: t = ax * x + ay * y + c.
    float ax = 0, ay = 0, c = 0;
    // Radial: distance from the centre in path space.
    Affine toPath;
    Vector2 centre;
    float invRadius = 1.0f;

    static std::array<float, 4> Premultiplied(Color col) {
        float a = std::clamp(col.a, 0.0f, 1.0f);
        return {col.r * a, col.g * a, col.b * a, a};
    }

    Source(const Paint& paint, const Affine& t) : kind(paint.kind()) {
        if (kind == Paint::Kind::Solid) {
            solid = Premultiplied(paint.At(0.0f));
            return;
        }
        lut.resize(256);
        for (int i = 0; i < 256; ++i)
            lut[i] = Premultiplied(paint.At(float(i) / 255.0f));
        // Device pixels are taken back to path space, where the gradient's points are given.
        Affine inv = t.Inverse();
        if (kind == Paint::Kind::Linear) {
            Vector2 d = paint.to() - paint.from();
            float l2 = d.sqrMagnitude();
            // Start and end coincide, so there is no direction to measure along. The whole shape
            // takes the last stop's colour.
            if (l2 < 1e-10f) {
                kind = Paint::Kind::Solid;
                solid = lut.back();
                return;
            }
            // The projection of the path-space point onto from..to, expanded into one factor each
            // for x and y plus a constant. Under the identity, from (0, 31) to (0, 57) gives ay =
            // 1/26 and c = -31/26, so y = 44 yields t = 0.5.
            ax = (inv.a * d.x + inv.b * d.y) / l2;
            ay = (inv.c * d.x + inv.d * d.y) / l2;
            c = ((inv.tx - paint.from().x) * d.x + (inv.ty - paint.from().y) * d.y) / l2;
        } else {
            toPath = inv;
            centre = paint.from();
            invRadius = 1.0f / paint.radius();
        }
    }

    bool IsSolid() const { return kind == Paint::Kind::Solid; }
    const float* SolidColor() const { return solid.data(); }

    const float* At(float x, float y) const {
        if (kind == Paint::Kind::Solid) return solid.data();
        float t;
        if (kind == Paint::Kind::Linear) {
            t = ax * x + ay * y + c;
        } else {
            Vector2 u = toPath.Apply({x, y});
            t = (u - centre).magnitude() * invRadius;
        }
        // Clamping extends the end colours beyond the gradient. Adding 0.5 rounds to the nearest
        // entry, so t = 0.5 reads entry 128.
        int i = int(std::clamp(t, 0.0f, 1.0f) * 255.0f + 0.5f);
        return lut[i].data();
    }
};

// Sizes below 1 become 1, so there is at least one pixel. The canvas starts transparent, with one
// state on the stack.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      px_(size_t(width_) * height_ * 4, 0.0f),
      states_(1) {}

// Defaulted here and not in the header, because the vector of states needs the full State type.
Canvas::~Canvas() = default;
Canvas::Canvas(Canvas&&) noexcept = default;
Canvas& Canvas::operator=(Canvas&&) noexcept = default;

void Canvas::Clear(Color c) {
    auto p = Source::Premultiplied(c);
    for (size_t i = 0; i < px_.size(); i += 4)
        std::copy(p.begin(), p.end(), px_.begin() + i);
}

void Canvas::Save() {
    states_.push_back(states_.back());
}

void Canvas::Restore() {
    // The first state stays, so states_.back() is valid even after surplus calls.
    if (states_.size() > 1) states_.pop_back();
}

void Canvas::Transform(const Affine& t) {
    // Multiplied on the right, so points pass through the new transform first and then through the
    // older ones.
    states_.back().transform = states_.back().transform * t;
}

const Affine& Canvas::transform() const {
    return states_.back().transform;
}

void Canvas::setOpacity(float opacity) {
    states_.back().opacity = std::clamp(opacity, 0.0f, 1.0f);
}

void Canvas::setBlend(BlendMode mode) {
    states_.back().blend = mode;
}

namespace {

// The blend equations on premultiplied pixels; `k` is the coverage of the source.
template <BlendMode M>
inline void BlendInto(float* d, const float* s, float k) {
    if constexpr (M == BlendMode::Normal) {
        // Half-transparent red (0.5, 0, 0, 0.5) at half coverage over opaque white gives keep =
        // 0.75 and the result (1, 0.75, 0.75, 1).
        float keep = 1.0f - s[3] * k;
        for (int ch = 0; ch < 4; ++ch)
            d[ch] = s[ch] * k + d[ch] * keep;
    } else if constexpr (M == BlendMode::Add) {
        for (int ch = 0; ch < 4; ++ch)
            d[ch] = std::min(1.0f, d[ch] + s[ch] * k);
    } else if constexpr (M == BlendMode::Erase) {
        // Only the source's alpha counts here. Its colour has no effect.
        float keep = 1.0f - s[3] * k;
        for (int ch = 0; ch < 4; ++ch)
            d[ch] *= keep;
    } else {
        // Alpha is left as it was, and the source is weighted by it, so empty pixels stay empty.
        float keep = 1.0f - s[3] * k, da = d[3];
        for (int ch = 0; ch < 3; ++ch)
            d[ch] = s[ch] * k * da + d[ch] * keep;
    }
}

template <BlendMode M, class SourceT>
void CompositeRow(float* row, int x0, int x1, const float* cov, const float* clip, float opacity,
                  const SourceT& source, float y) {
    // The blend mode is a template argument and solid paint has its own loop, which keeps both
    // choices out of the work per pixel. `cov` starts at x0, but `clip` and `row` start at the
    // left edge of the canvas.
    if (source.IsSolid()) {
        const float* colour = source.SolidColor();
        for (int x = x0; x < x1; ++x) {
            float k = cov[x - x0] * opacity;
            if (clip) k *= clip[x];
            if (k > 0.0f) BlendInto<M>(row + size_t(x) * 4, colour, k);
        }
        return;
    }
    for (int x = x0; x < x1; ++x) {
        float k = cov[x - x0] * opacity;
        if (clip) k *= clip[x];
        if (k <= 0.0f) continue;
        // Paint is sampled at the pixel's centre. The caller has already added the half to y.
        BlendInto<M>(row + size_t(x) * 4, source.At(float(x) + 0.5f, y), k);
    }
}

}  // namespace

// The single-pixel way in, used by Shadow and DrawCanvas. `s` must be premultiplied, and clip and
// opacity must already be in `k`, since neither is applied here.
void Canvas::BlendPixel(size_t i, const float* s, float k) {
    float* d = &px_[i * 4];
    switch (states_.back().blend) {
        case BlendMode::Normal:
            return BlendInto<BlendMode::Normal>(d, s, k);
        case BlendMode::Add:
            return BlendInto<BlendMode::Add>(d, s, k);
        case BlendMode::Erase:
            return BlendInto<BlendMode::Erase>(d, s, k);
        case BlendMode::Atop:
            return BlendInto<BlendMode::Atop>(d, s, k);
    }
}

void Canvas::Composite(const std::vector<Polygon>& polygons, FillRule rule, const Source& source) {
    const State& st = states_.back();
    const float* clip = st.clip ? st.clip->data() : nullptr;
    float opacity = st.opacity;
    BlendMode mode = st.blend;
    detail::Rasterize(polygons, rule, width_, height_,
                      [&](int y, int x0, int x1, const float* cov) {
                          float* row = &px_[size_t(y) * width_ * 4];
                          const float* clipRow = clip ? clip + size_t(y) * width_ : nullptr;
                          float py = float(y) + 0.5f;
                          switch (mode) {
                              case BlendMode::Normal:
                                  return CompositeRow<BlendMode::Normal>(row, x0, x1, cov, clipRow,
                                                                         opacity, source, py);
                              case BlendMode::Add:
                                  return CompositeRow<BlendMode::Add>(row, x0, x1, cov, clipRow,
                                                                      opacity, source, py);
                              case BlendMode::Erase:
                                  return CompositeRow<BlendMode::Erase>(row, x0, x1, cov, clipRow,
                                                                        opacity, source, py);
                              case BlendMode::Atop:
                                  return CompositeRow<BlendMode::Atop>(row, x0, x1, cov, clipRow,
                                                                       opacity, source, py);
                          }
                      });
}

void Canvas::Fill(const Path& path, const Paint& paint, FillRule rule) {
    const Affine& t = states_.back().transform;
    // Path and paint get the same transform, so a gradient moves and turns with its shape.
    Composite(path.Flatten(t), rule, Source(paint, t));
}

void Canvas::Stroke(const Path& path, const StrokeStyle& style, const Paint& paint) {
    const Affine& t = states_.back().transform;
    // The outline is built from points already in device pixels, so the width is scaled to match.
    // Flatten and ClosedFlags both give one entry per contour in the same order, which pairs each
    // polygon with its flag.
    auto pieces = detail::StrokePieces(path.Flatten(t), path.ClosedFlags(), style,
                                       style.width * t.ScaleFactor());
    // Non-zero, so pieces of the stroke that overlap do not cut holes in each other.
    Composite(pieces, FillRule::NonZero, Source(paint, t));
}

std::vector<float> Canvas::CoverageMask(const std::vector<Polygon>& polygons, FillRule rule) const {
    // Pixels the rasterizer does not report keep coverage 0, which puts them outside the clip.
    std::vector<float> mask(size_t(width_) * height_, 0.0f);
    detail::Rasterize(polygons, rule, width_, height_,
                      [&](int y, int x0, int x1, const float* cov) {
                          std::copy(cov, cov + (x1 - x0), mask.begin() + size_t(y) * width_ + x0);
                      });
    return mask;
}

void Canvas::ClipTo(const Path& path, FillRule rule) {
    State& st = states_.back();
    auto mask = CoverageMask(path.Flatten(st.transform), rule);
    // Masks multiply, so a clip can only shrink until Restore. A pixel half covered by both shapes
    // keeps 0.25.
    if (st.clip)
        for (size_t i = 0; i < mask.size(); ++i)
            mask[i] *= (*st.clip)[i];
    st.clip = std::make_shared<const std::vector<float>>(std::move(mask));
}

void Canvas::Shadow(const Path& path, Color c, float blur, Vector2 offset) {
    const State& st = states_.back();
    const Affine& t = st.transform;
    // An offset is a direction, so the translation is left out. Under a scale of 2, (0, 3) becomes
    // (0, 6).
    Vector2 shift{t.a * offset.x + t.c * offset.y, t.b * offset.x + t.d * offset.y};
    float radius = std::max(0.0f, blur * t.ScaleFactor());
    auto polygons = path.Flatten(t);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& poly : polygons)
        for (auto& v : poly) {
            x0 = std::min(x0, v.x + shift.x);
            y0 = std::min(y0, v.y + shift.y);
            x1 = std::max(x1, v.x + shift.x);
            y1 = std::max(y1, v.y + shift.y);
        }
    // No points at all, so the bounds were never set.
    if (x1 < x0) return;
    // How far the blurred edge may spread beyond the shape: a radius of 5 gives 10 pixels.
    float reach = radius * 1.6f + 2.0f;
    int bx0 = std::max(0, int(std::floor(x0 - reach))),
        by0 = std::max(0, int(std::floor(y0 - reach)));
    int bx1 = std::min(width_, int(std::ceil(x1 + reach)));
    int by1 = std::min(height_, int(std::ceil(y1 + reach)));
    // Blur wants the shape's surroundings even where they fall off the canvas.
    int pad = int(std::ceil(reach));
    // bx0..by1 is the part of the canvas to paint, and the mask is larger by `pad` on each side. A
    // shape from x = 20 to 60 with a reach of 10 paints 10..70 and has a mask 80 wide that starts
    // at x = 0.
    int ox = bx0 - pad, oy = by0 - pad;
    int bw = bx1 - bx0 + 2 * pad, bh = by1 - by0 + 2 * pad;
    if (bx1 <= bx0 || by1 <= by0) return;
    // Moves the shape from canvas pixels to mask pixels. The loop below subtracts the same origin
    // when it reads the mask.
    for (auto& poly : polygons)
        for (auto& v : poly)
            v = v + shift - Vector2{float(ox), float(oy)};
    std::vector<float> mask(size_t(bw) * bh, 0.0f);
    detail::Rasterize(polygons, FillRule::NonZero, bw, bh,
                      [&](int y, int xa, int xb, const float* cov) {
                          std::copy(cov, cov + (xb - xa), mask.begin() + size_t(y) * bw + xa);
                      });
    detail::BoxBlur(mask, bw, bh, 1, radius);
    auto colour = Source::Premultiplied(c);
    const float* clip = st.clip ? st.clip->data() : nullptr;
    for (int y = by0; y < by1; ++y)
        for (int x = bx0; x < bx1; ++x) {
            float k = mask[size_t(y - oy) * bw + (x - ox)] * st.opacity;
            if (clip) k *= clip[size_t(y) * width_ + x];
            if (k > 1e-4f) BlendPixel(size_t(y) * width_ + x, colour.data(), k);
        }
}

void Canvas::DrawCanvas(const Canvas& layer, int x, int y, float opacity) {
    float k = opacity * states_.back().opacity;
    const auto& clip = states_.back().clip;
    for (int ly = 0; ly < layer.height_; ++ly) {
        int cy = y + ly;
        if (cy < 0 || cy >= height_) continue;
        for (int lx = 0; lx < layer.width_; ++lx) {
            int cx = x + lx;
            if (cx < 0 || cx >= width_) continue;
            // Layer pixels are premultiplied already and go straight into the blend, under this
            // canvas's current mode.
            const float* s = &layer.px_[(size_t(ly) * layer.width_ + lx) * 4];
            if (s[3] <= 0.0f) continue;
            size_t i = size_t(cy) * width_ + cx;
            BlendPixel(i, s, clip ? k * (*clip)[i] : k);
        }
    }
}

void Canvas::Blur(float radius) {
    // Blurring premultiplied values weights colour by alpha, so transparent pixels do not darken
    // the edges.
    detail::BoxBlur(px_, width_, height_, 4, radius);
}

Color Canvas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const float* p = &px_[(size_t(y) * width_ + x) * 4];
    if (p[3] <= 1e-6f) return Color::clear();
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

namespace {

uint8_t ToByte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::shared_ptr<engine::Texture> Canvas::ToTexture(const std::string& name) const {
    std::vector<uint8_t> bytes(size_t(width_) * height_ * 4);
    for (size_t i = 0; i < size_t(width_) * height_; ++i) {
        const float* p = &px_[i * 4];
        float a = std::clamp(p[3], 0.0f, 1.0f);
        uint8_t* q = &bytes[i * 4];
        // Almost no alpha: dividing by it would blow up the colour, so the pixel becomes fully
        // transparent.
        if (a <= 1e-6f) {
            q[0] = q[1] = q[2] = q[3] = 0;
            continue;
        }
        float inv = 1.0f / a;
        // The texture holds straight alpha: a premultiplied 0.25 at alpha 0.5 becomes 0.5 and is
        // stored as 128.
        q[0] = ToByte(p[0] * inv);
        q[1] = ToByte(p[1] * inv);
        q[2] = ToByte(p[2] * inv);
        q[3] = ToByte(a);
    }
    auto tex = std::make_shared<engine::Texture>(width_, height_, std::move(bytes));
    tex->setName(name);
    return tex;
}

}  // namespace flipline::art
