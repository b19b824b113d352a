/*
 * Builds flat background meshes from a style and its seed. Hills and mountains first make a ring
 * of heights, scale it to the wanted range, turn it into an outline whose last point repeats the
 * first height, and fill that down to the base. Clouds skip the outline and are built strip by
 * strip from overlapping circles. Each shape starts its own generator from the seed, so the order
 * of the random draws is part of the result: adding or moving one changes the shape for the same
 * seed.
 */
#include "engine/graphics/silhouette.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/detail/fill_under.h"
#include "engine/graphics/detail/mesh_builder.h"
#include "engine/random.h"

namespace engine {

namespace {

class Dice {
  public:
    explicit Dice(uint64_t seed) : rng_(seed) {}
    // The top 24 bits over 2^24 fit a float exactly, so the result reaches 0 but never rounds up
    // to 1.
    float Unit() { return float((rng_.NextU64() >> 40) / double(1ull << 24)); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

  private:
    SeededRandom rng_;
};

// Heights scaled into 0..height.
void Normalise(std::vector<float>& h, float height) {
    auto [lo, hi] = std::minmax_element(h.begin(), h.end());
    // Needs at least one height, which both callers ensure with rings of 8 or more. The floor on
    // the span keeps equal heights from dividing by zero; they all become 0.
    float a = *lo, span = std::max(*hi - *lo, 1e-6f);
    for (float& v : h)
        v = (v - a) / span * height;
}

std::vector<Vector2> ToOutline(const std::vector<float>& h, float width) {
    std::vector<Vector2> out;
    const int n = static_cast<int>(h.size());
    // One point more than there are heights: 96 heights give 97 points, the last at x = width with
    // h[0] again.
    for (int i = 0; i <= n; ++i)
        out.push_back({width * i / n, h[static_cast<size_t>(i % n)]});
    return out;
}

// The outline filled down to the base, with the ridge band on top.
Mesh FillBelow(const std::vector<Vector2>& outline, const SilhouetteStyle& s, const char* name) {
    detail::MeshBuilder b;
    const Vector3 toCamera = Vector3::back();
    auto flat = [](Vector2 p) { return Vector3(p.x, p.y, 0.0f); };
    const bool rim = s.rimColor.a > 0.0f && s.rimHeight > 0.0f;
    std::vector<Vector2> under = outline;
    if (rim) {
        // The band is cut out of the shape's top, not added above it; the fill then starts at the
        // lowered line, so the two do not overlap.
        for (Vector2& p : under)
            p.y = std::max(p.y - s.rimHeight, s.baseY);
        for (size_t i = 0; i + 1 < outline.size(); ++i)
            b.Quad(flat(outline[i]), flat(outline[i + 1]), flat(under[i + 1]), flat(under[i]),
                   toCamera, s.rimColor);
    }
    detail::FillUnder(under, s.baseY, [&](Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3) {
        b.Quad(flat(p0), flat(p1), flat(p2), flat(p3), toCamera, s.color);
    });
    return b.Finish(name);
}

}  // namespace

std::vector<Vector2> Silhouettes::HillOutline(const SilhouetteStyle& s) {
    const int n = std::max(s.samples, 8);
    Dice dice(s.seed);
    // A few whole waves per tile, so the outline meets itself at the tile's edges.
    float phase[4], weight[4];
    for (int k = 0; k < 4; ++k) {
        phase[k] = dice.Range(0.0f, 2.0f * Mathf::PI);
        // Wave k runs k + 1 whole cycles per tile, and the faster ones weigh less, so the broad
        // swells dominate.
        weight[k] = dice.Range(0.6f, 1.0f) / float(k + 1);
    }
    std::vector<float> h(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float x = 2.0f * Mathf::PI * i / n;
        for (int k = 0; k < 4; ++k)
            h[i] += weight[k] * std::sin(x * float(k + 1) + phase[k]);
    }
    Normalise(h, s.height);
    return ToOutline(h, s.width);
}

std::vector<Vector2> Silhouettes::MountainOutline(const SilhouetteStyle& s) {
    // Midpoint displacement on a ring of a power-of-two size: peaks and valleys at all scales.
    int n = 8;
    // Halving the step must land on every index, hence the power of two: 96 samples become 128.
    while (n < s.samples)
        n *= 2;
    Dice dice(s.seed);
    std::vector<float> h(static_cast<size_t>(n), 0.0f);
    float amplitude = 1.0f;
    for (int step = n / 2; step >= 1; step /= 2) {
        for (int i = step; i < n; i += 2 * step) {
            // The right neighbour wraps round the ring. With n = 8, step 4 sets h[4] from h[0] on
            // both sides, then step 2 sets h[2] and h[6].
            float mid = 0.5f * (h[i - step] + h[(i + step) % n]);
            h[i] = mid + dice.Range(-amplitude, amplitude);
        }
        amplitude *= 0.55f;
    }
    // Scaled to 0..1 first, because the power below keeps that range: 0.5 becomes about 0.38,
    // while 1 stays 1.
    Normalise(h, 1.0f);
    for (float& v : h)
        v = std::pow(v, 1.4f) * s.height;  // sharper peaks over wider valleys
    return ToOutline(h, s.width);
}

Mesh Silhouettes::Hills(const SilhouetteStyle& s) {
    return FillBelow(HillOutline(s), s, "Hills");
}

Mesh Silhouettes::Mountains(const SilhouetteStyle& s) {
    return FillBelow(MountainOutline(s), s, "Mountains");
}

Mesh Silhouettes::Clouds(const SilhouetteStyle& s) {
    detail::MeshBuilder b;
    Dice dice(s.seed);
    const int count = std::max(s.clouds, 0);
    const float slot = s.width / std::max(count, 1);
    for (int c = 0; c < count; ++c) {
        float w = std::min(dice.Range(0.35f, 0.7f) * slot, slot * 0.9f);
        // The shift is at most half the slot's free room, so a cloud stays within its slot and
        // clear of its neighbours.
        float cx = slot * (c + 0.5f) + dice.Range(-0.5f, 0.5f) * (slot - w);
        // Leaves 0.3 w of headroom; a puff's radius is at most 0.28 w.
        float base = dice.Range(0.0f, std::max(s.height - w * 0.3f, 0.0f));
        // Puffs along the cloud; the outline is the upper edge of their union over a flat base.
        struct Puff {
            float x, r;
        };
        std::vector<Puff> puffs;
        int nPuffs = 3 + static_cast<int>(dice.Unit() * 3.0f);
        for (int k = 0; k < nPuffs; ++k) {
            float t = (k + 0.5f) / nPuffs;
            float r = w * dice.Range(0.16f, 0.28f) * (1.0f - 0.6f * std::fabs(t - 0.5f));
            // Offset by its own radius, so each puff stays between the cloud's left and right
            // ends.
            puffs.push_back({cx - w * 0.5f + r + t * (w - 2 * r), r});
        }
        const int steps = 24;
        float x0 = cx - w * 0.5f, x1 = cx + w * 0.5f;
        auto top = [&](float x) {
            float y = 0.0f;
            for (const Puff& p : puffs) {
                float d = x - p.x;
                if (std::fabs(d) < p.r) y = std::max(y, std::sqrt(p.r * p.r - d * d));
            }
            return base + y;
        };
        for (int i = 0; i < steps; ++i) {
            float xa = Mathf::LerpUnclamped(x0, x1, float(i) / steps);
            float xb = Mathf::LerpUnclamped(x0, x1, float(i + 1) / steps);
            b.Quad({xa, top(xa), 0}, {xb, top(xb), 0}, {xb, base, 0}, {xa, base, 0},
                   Vector3::back(), s.color);
        }
    }
    return b.Finish("Clouds");
}

}  // namespace engine
