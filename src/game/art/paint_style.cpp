/*
 * Builds solid and gradient paints as a list of colour stops and mixes a colour from it for a
 * position along the gradient. Both gradient kinds pass through one builder, which keeps what the
 * lookup relies on: the list is not empty and its offsets do not run backwards.
 */
#include "game/art/paint_style.h"

#include <algorithm>

namespace flipline::art {

using engine::Color;

Paint Paint::Solid(Color c) {
    Paint p;
    p.stops_ = {{0.0f, c}};
    return p;
}

Paint Paint::Linear(engine::Vector2 from, engine::Vector2 to, std::vector<ColorStop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.from_ = from;
    p.to_ = to;
    p.stops_ = std::move(stops);
    // Stable, so two stops at the same offset keep their given order and make a hard edge.
    std::stable_sort(p.stops_.begin(), p.stops_.end(),
                     [](const ColorStop& a, const ColorStop& b) { return a.offset < b.offset; });
    if (p.stops_.empty()) p.stops_ = {{0.0f, Color::clear()}};
    return p;
}

Paint Paint::Linear(engine::Vector2 from, engine::Vector2 to, Color a, Color b) {
    return Linear(from, to, {{0.0f, a}, {1.0f, b}});
}

Paint Paint::Radial(engine::Vector2 centre, float radius, std::vector<ColorStop> stops) {
    Paint p = Linear(centre, centre, std::move(stops));
    p.kind_ = Kind::Radial;
    // Kept above zero because the canvas divides by it.
    p.radius_ = std::max(1e-4f, radius);
    return p;
}

Paint Paint::Radial(engine::Vector2 centre, float radius, Color inner, Color outer) {
    return Radial(centre, radius, {{0.0f, inner}, {1.0f, outer}});
}

Color Paint::At(float t) const {
    if (t <= stops_.front().offset) return stops_.front().color;
    if (t >= stops_.back().offset) return stops_.back().color;
    for (size_t i = 1; i < stops_.size(); ++i) {
        const ColorStop& a = stops_[i - 1];
        const ColorStop& b = stops_[i];
        if (t > b.offset) continue;
        float span = b.offset - a.offset;
        // With stops at 0.2 and 0.6, t = 0.3 gives u = 0.25.
        float u = span > 1e-6f ? (t - a.offset) / span : 1.0f;
        // Mix premultiplied so a stop fading to transparent keeps its hue.
        Color pa = a.color * a.color.a, pb = b.color * b.color.a;
        pa.a = a.color.a;
        pb.a = b.color.a;
        Color m = Color::LerpUnclamped(pa, pb, u);
        if (m.a <= 1e-6f) return Color::clear();
        return {m.r / m.a, m.g / m.a, m.b / m.a, m.a};
    }
    return stops_.back().color;
}

}  // namespace flipline::art
