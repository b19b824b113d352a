/*
 * Turns a sprite, or a plain colour when there is none, into the mesh for the chosen image type.
 * The setters only store a value and mark the mesh dirty, and also the layout where the preferred
 * size may change; the work happens when OnPopulateMesh picks a builder. Positions and texture
 * coordinates are both derived from fractions of the rectangle or from border cuts, so a partly
 * filled image is cropped rather than squeezed. pixelsPerUnit links sprite pixels to canvas units
 * for the borders, the preferred size and the native size alike.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/detail/font_library.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Where a sprite's texture is sampled: u left to right, v top and bottom (texture v is down).
struct UvBox {
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    // Takes fractions with ny = 0 at the bottom, as in element space, and flips them to texture v:
    // with vTop 0.25 and vBottom 0.75, ny = 0 gives 0.75 and ny = 1 gives 0.25.
    Vector2 At(float nx, float ny) const {
        return {u0 + (u1 - u0) * nx, vBottom + (vTop - vBottom) * ny};
    }
};

float Wrap360(float a) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// Where a ray from c (inside or on the unit square) leaves the square.
Vector2 Exit(Vector2 c, float degrees) {
    float rad = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(rad), std::sin(rad)};
    // Sides that run nearly parallel to the ray are skipped, which avoids dividing by almost zero.
    const float eps = 1e-6f;
    float t = 1e9f;
    // The nearest side ahead wins. From the middle at 0 degrees t is 0.5, and the ray leaves at
    // (1, 0.5).
    if (d.x > eps) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -eps) t = std::min(t, -c.x / d.x);
    if (d.y > eps) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -eps) t = std::min(t, -c.y / d.y);
    Vector2 p = c + d * t;
    // Removes rounding that would put the point just outside the square.
    return {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
}

}  // namespace

void Image::setSprite(SpritePtr s) {
    sprite_ = std::move(s);
    SetVerticesDirty();
    SetLayoutDirty();
}
void Image::setType(Type t) {
    type_ = t;
    SetVerticesDirty();
    SetLayoutDirty();
}
// Leaves the layout alone, because the preferred size does not depend on this setting; the fill
// setters below do the same.
void Image::setPreserveAspect(bool on) {
    preserveAspect_ = on;
    SetVerticesDirty();
}
void Image::setFillCenter(bool on) {
    fillCenter_ = on;
    SetVerticesDirty();
}
void Image::setFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::setFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}
void Image::setFillClockwise(bool on) {
    fillClockwise_ = on;
    SetVerticesDirty();
}
void Image::setFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full image causes no rebuild.
    amount = Mathf::Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}
void Image::setPixelsPerUnitMultiplier(float m) {
    // Kept above zero because pixelsPerUnit, which it scales, is used as a divisor.
    ppuMultiplier_ = std::max(0.01f, m);
    SetVerticesDirty();
    SetLayoutDirty();
}

float Image::pixelsPerUnit() const {
    float spritePpu = sprite_ ? sprite_->pixelsPerUnit : 100.0f;
    Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    // A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
    // cover 32 canvas units.
    return spritePpu / (reference > 0 ? reference : 100.0f) * ppuMultiplier_;
}

Texture* Image::mainTexture() const {
    if (sprite_ && sprite_->texture) return sprite_->texture.get();
    return Graphic::mainTexture();
}

float Image::preferredWidth() const {
    if (!sprite_) return 0.0f;
    // A sliced image needs room only for its borders, since the middle can stretch to any size.
    // Border x, y, z, w are left, bottom, right and top.
    if (type_ == Type::Sliced) return (sprite_->border.x + sprite_->border.z) / pixelsPerUnit();
    return sprite_->rect.width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!sprite_) return 0.0f;
    if (type_ == Type::Sliced) return (sprite_->border.y + sprite_->border.w) / pixelsPerUnit();
    return sprite_->rect.height / pixelsPerUnit();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    float ppu = pixelsPerUnit();
    // The anchors are brought to one point before the size is written, so the size does not depend
    // on a stretched anchor span.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({sprite_->rect.width / ppu, sprite_->rect.height / ppu});
}

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt->rect();
    // The height checks also protect the two divisions below.
    if (!preserveAspect_ || !sprite_ || sprite_->rect.height <= 0 || r.height <= 0) return r;
    float spriteAspect = sprite_->rect.width / sprite_->rect.height;
    float rectAspect = r.width / r.height;
    Vector2 pivot = rt->pivot();
    // The rectangle is too wide for the sprite, so the width shrinks and the pivot shares out the
    // rest: a square sprite in 200 by 100 is drawn 100 wide, with 50 free on each side for a pivot
    // of 0.5.
    if (rectAspect > spriteAspect) {
        float w = r.height * spriteAspect;
        return Rect(r.x + (r.width - w) * pivot.x, r.y, w, r.height);
    }
    float h = r.width / spriteAspect;
    return Rect(r.x, r.y + (r.height - h) * pivot.y, r.width, h);
}

static UvBox SpriteUv(const SpritePtr& s) {
    UvBox b;
    if (s && s->texture) {
        Rect uv = s->uv();
        b = {uv.x, uv.x + uv.width, uv.y, uv.y + uv.height};
    }
    return b;
}

void Image::OnPopulateMesh(UiMesh& mesh) {
    mesh.Clear();
    // The Populate methods use the rect transform without checking it, so they rely on this test.
    if (!rectTransform()) return;
    if (!sprite_ || !sprite_->texture) {
        // A fill has to cut the shape even without a sprite; the other types then look like a
        // plain rectangle, which the base class draws.
        if (type_ == Type::Filled) return PopulateFilled(mesh);
        return Graphic::OnPopulateMesh(mesh);
    }
    switch (type_) {
        case Type::Sliced:
            return PopulateSliced(mesh);
        case Type::Filled:
            return PopulateFilled(mesh);
        case Type::Simple:
            return PopulateSimple(mesh);
    }
}

void Image::PopulateSimple(UiMesh& mesh) const {
    Rect r = DrawingRect();
    UvBox uv = SpriteUv(sprite_);
    mesh.AddQuad(r.min(), r.max(), color(), uv.At(0, 0), uv.At(1, 1));
}

void Image::PopulateSliced(UiMesh& mesh) const {
    Rect r = rectTransform()->rect();
    const Vector4& border = sprite_->border;
    float ppu = pixelsPerUnit();
    float l = border.x / ppu, b = border.y / ppu, rr = border.z / ppu, t = border.w / ppu;
    // Borders wider than the rectangle shrink together.
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, leaving no middle
        // column.
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    UvBox uv = SpriteUv(sprite_);
    float tw = float(sprite_->texture->width()), th = float(sprite_->texture->height());
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // Texture cuts use the unscaled border in texture pixels, so shrunken borders still show their
    // whole artwork, only smaller.
    float us[4] = {uv.u0, uv.u0 + border.x / tw, uv.u1 - border.z / tw, uv.u1};
    float vs[4] = {uv.vBottom, uv.vBottom - border.y / th, uv.vTop + border.w / th, uv.vTop};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            // Drops empty cells, such as those of a zero border or of a middle squeezed out by the
            // borders.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, color(), {us[x], vs[y]},
                         {us[x + 1], vs[y + 1]});
        }
}

void Image::PopulateFilled(UiMesh& mesh) const {
    if (fillAmount_ <= 0.0f) return;
    Rect r = DrawingRect();
    UvBox uv = SpriteUv(sprite_);
    if (!sprite_ || !sprite_->texture) {
        Vector2 w = detail::FontLibrary::Get().atlas().whiteUv();
        // Shrinks the box to a single point, so each corner samples the atlas's white and only the
        // colour shows.
        uv = {w.x, w.x, w.y, w.y};
    }
    // The same fractions choose the position and the texture sample: a left fill of 0.25 shows the
    // left quarter of the sprite in the left quarter of the rectangle.
    auto place = [&](float nx0, float ny0, float nx1, float ny1) {
        mesh.AddQuad({r.x + r.width * nx0, r.y + r.height * ny0},
                     {r.x + r.width * nx1, r.y + r.height * ny1}, color(), uv.At(nx0, ny0),
                     uv.At(nx1, ny1));
    };
    float a = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            if (fillOrigin_ == int(OriginHorizontal::Right))
                place(1.0f - a, 0, 1, 1);
            else
                place(0, 0, a, 1);
            return;
        case FillMethod::Vertical:
            if (fillOrigin_ == int(OriginVertical::Top))
                place(0, 1.0f - a, 1, 1);
            else
                place(0, 0, 1, a);
            return;
        default:
            PopulateRadial(mesh, r);
    }
}

// Collects the points where the sweep meets the edge of the square, each with its angle from the
// start, and joins them to the centre as a triangle fan.
void Image::PopulateRadial(UiMesh& mesh, const Rect& r) const {
    // Works on the unit square of the rectangle, so a quarter of a full turn is a quarter of
    // the area whatever the aspect.
    Vector2 centre{0.5f, 0.5f};
    float full = 360.0f, start = 0.0f;
    // Angles grow counterclockwise from the right, as y points up, so a clockwise sweep counts
    // down.
    float dir = fillClockwise_ ? -1.0f : 1.0f;
    // setFillOrigin stores any integer, and this one indexes tables of four.
    int o = std::clamp(fillOrigin_, 0, 3);
    if (fillMethod_ == FillMethod::Radial360) {
        static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom right top left
        start = kStart[o];
    } else if (fillMethod_ == FillMethod::Radial180) {
        static const Vector2 kCentre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float kInward[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        centre = kCentre[o];
        full = 180.0f;
        // Starts a quarter turn before the inward direction so the half turn stays inside. From
        // the bottom edge, clockwise, that is 90 + 90 = 180: from the left, over the top, to the
        // right.
        start = kInward[o] - dir * 90.0f;
    } else {
        static const Vector2 kCentre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float kInward[4] = {45.0f, -45.0f, 225.0f, 135.0f};
        centre = kCentre[o];
        full = 90.0f;
        // The same idea with half a quarter turn: clockwise from the bottom left starts at 45 + 45
        // = 90, straight up, and ends at 0.
        start = kInward[o] - dir * 45.0f;
    }
    float sweep = full * fillAmount_;
    std::vector<std::pair<float, Vector2>> rim;
    rim.push_back({0.0f, Exit(centre, start)});
    static const Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (Vector2 corner : kCorners) {
        Vector2 d = corner - centre;
        // In a quarter fill the centre is itself one of the corners and has no direction from
        // there.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float offset = Wrap360(dir > 0 ? angle - start : start - angle);
        // Keeps the corners strictly inside the sweep; one that falls on either end would only add
        // an empty triangle. Half of a clockwise Radial360 from the bottom passes the bottom-left
        // corner at 45 and the top-left at 135, while the top-right at 225 is left out.
        if (offset > 1e-4f && offset < sweep - 1e-4f) rim.push_back({offset, corner});
    }
    rim.push_back({sweep, Exit(centre, start + dir * sweep)});
    // Corners were added in table order, but the fan needs them in sweep order or its triangles
    // would overlap.
    std::sort(rim.begin(), rim.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    UvBox uv = SpriteUv(sprite_);
    if (!sprite_ || !sprite_->texture) {
        Vector2 w = detail::FontLibrary::Get().atlas().whiteUv();
        uv = {w.x, w.x, w.y, w.y};
    }
    auto vertex = [&](Vector2 n) {
        return mesh.AddVertex({r.x + r.width * n.x, r.y + r.height * n.y}, color(),
                              uv.At(n.x, n.y));
    };
    int c = vertex(centre);
    int prev = vertex(rim.front().second);
    for (size_t i = 1; i < rim.size(); ++i) {
        int next = vertex(rim[i].second);
        // Neighbouring triangles share the centre and one rim vertex, so the four rim points of
        // that half fill make three triangles.
        mesh.AddTriangle(c, prev, next);
        prev = next;
    }
}

}  // namespace engine
