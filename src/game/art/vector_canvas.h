#pragma once
// The vector painter's surface: fills and strokes paths with colours or gradients, anti-aliased,
// under a transform, inside clip shapes, with soft shadows, layers and blur. Pixels are kept
// premultiplied in floats while painting and turn into an engine texture at the end.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "game/art/affine.h"
#include "game/art/paint_style.h"
#include "game/art/vector_path.h"

namespace flipline::art {

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&&) noexcept;
    Canvas& operator=(Canvas&&) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }

    // The whole canvas, whatever the clip, opacity or blend mode.
    void Clear(engine::Color c = engine::Color::clear());
    void Fill(const Path& path, const Paint& paint, FillRule rule = FillRule::NonZero);
    void Fill(const Path& path, engine::Color c, FillRule rule = FillRule::NonZero) {
        Fill(path, Paint::Solid(c), rule);
    }
    // `style.width` is in path units (scaled with the transform).
    void Stroke(const Path& path, const StrokeStyle& style, const Paint& paint);
    void Stroke(const Path& path, float width, engine::Color c) {
        Stroke(path, StrokeStyle{width}, Paint::Solid(c));
    }
    // A soft shadow (or glow) of the shape: its coverage blurred by about `blur` units and
    // moved by `offset` units, painted in `c`.
    void Shadow(const Path& path, engine::Color c, float blur, engine::Vector2 offset = {});

    // State: transform, clip, opacity and blend mode; Save/Restore nest.
    void Save();
    void Restore();
    void Transform(const Affine& t);  // applied before the current one
    void Translate(float x, float y) { Transform(Affine::Translate(x, y)); }
    void Scale(float sx, float sy) { Transform(Affine::Scale(sx, sy)); }
    void Rotate(float radians) { Transform(Affine::Rotate(radians)); }
    const Affine& transform() const;
    // Further painting stays inside the shape (intersected with any clip already set).
    void ClipTo(const Path& path, FillRule rule = FillRule::NonZero);
    void setOpacity(float opacity);
    void setBlend(BlendMode mode);

    // Composites another canvas with its top-left at (x, y) pixels (inside the clip, without the
    // transform).
    void DrawCanvas(const Canvas& layer, int x, int y, float opacity = 1.0f);
    // Softens the whole canvas (about `radius` pixels).
    void Blur(float radius);

    // Straight-alpha colour of a pixel.
    engine::Color PixelAt(int x, int y) const;
    std::shared_ptr<engine::Texture> ToTexture(const std::string& name = {}) const;

  private:
    struct State;
    struct Source;
    void Composite(const std::vector<Polygon>& polygons, FillRule rule, const Source& source);
    std::vector<float> CoverageMask(const std::vector<Polygon>& polygons, FillRule rule) const;
    void BlendPixel(size_t index, const float* premultiplied, float coverage);

    int width_, height_;
    std::vector<float> px_;  // premultiplied RGBA
    std::vector<State> states_;
};

}  // namespace flipline::art
