/*
 * Evaluates colour and alpha as two separate key tracks, then joins them. The constructor sorts
 * both by time, which the shared Sample search depends on.
 */
#include "engine/math/gradient.h"

#include <algorithm>

namespace engine {

namespace {

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get) {
    // No keys means the key type's defaults: black for colour, 1 for alpha.
    if (keys.empty()) return get(Key{});
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        if (mode == GradientMode::Fixed) return get(keys[i]);
        float span = keys[i].time - keys[i - 1].time;
        // With keys at 0 and 0.4, t = 0.1 gives u = 0.25.
        float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
        return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * u;
    }
    return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
                   GradientMode m)
    : mode(m), colors_(std::move(colors)), alphas_(std::move(alphas)) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys with equal times keep the given order and form a hard step: the first ends
    // one ramp, the last starts the next.
    std::stable_sort(colors_.begin(), colors_.end(), byTime);
    std::stable_sort(alphas_.begin(), alphas_.end(), byTime);
}

Gradient Gradient::TwoColors(Color from, Color to) {
    return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color c = Sample<GradientColorKey, Color>(colors_, t, mode,
                                              [](const GradientColorKey& k) { return k.color; });
    float a = Sample<GradientAlphaKey, float>(alphas_, t, mode,
                                              [](const GradientAlphaKey& k) { return k.alpha; });
    // The alpha inside colour keys is ignored, which is why TwoColors also copies it into alpha
    // keys.
    return {c.r, c.g, c.b, a};
}

}  // namespace engine
