/*
 * Paints a side-on landscape from a scene spec: sky, three hazy distance layers, near ground with
 * a track and, for a stunt, ramps and a bike in mid-jump. LandscapePainter resolves time of day
 * and biome into colours once, then paints back to front, since later passes cover earlier ones.
 * Ground shapes are functions from x to y, sampled by the fills and by the objects standing on
 * them, so both stay aligned. Placement comes from hashing the scene seed with an index, so the
 * same spec and canvas size repeat the same picture.
 */
#include "game/art/detail/landscape.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace flipline::art {

namespace {

// ---- deterministic noise -----------------------------------------------------------------

uint32_t Hash(uint32_t a, uint32_t b) {
    // Unsigned arithmetic wraps, so any seed and index are valid input. Changing a constant here
    // rearranges every scene drawn from an existing seed.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

// 0..1 from a seed and an index.
float Unit(uint32_t seed, uint32_t i) {
    // Keeps 24 bits because a float holds that many exactly; both ends are reachable, 0xFFFFFF
    // giving exactly 1.
    return float(Hash(seed, i) & 0xFFFFFFu) / float(0xFFFFFF);
}

// Smooth value noise in -1..1 with `octaves` halving steps.
float Noise(float x, uint32_t seed, int octaves) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // floor rather than truncation keeps t in 0..1 for negative x too, which occurs because
        // ridges are sampled from x = -2.
        float xi = std::floor(x);
        float t = x - xi;
        // Smoothstep: the slope is zero at whole x, so neighbouring segments join without a kink.
        // A t of 0.25 becomes about 0.156.
        t = t * t * (3 - 2 * t);
        int i = int(xi);
        // Each octave shifts the seed, so the finer steps are not a shrunken copy of the first. A
        // negative index wraps to a large unsigned one, and i + 1 wraps the same way, so adjacent
        // segments still share their end value.
        float a = Unit(seed + uint32_t(o) * 101u, uint32_t(i)) * 2 - 1;
        float b = Unit(seed + uint32_t(o) * 101u, uint32_t(i + 1)) * 2 - 1;
        sum += (a + (b - a) * t) * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2.0f;
    }
    // Dividing by the summed amplitudes (1.5 for two octaves) keeps the result in -1..1. It needs
    // at least one octave, or norm stays 0.
    return sum / norm;
}

// ---- light -------------------------------------------------------------------------------

struct Sky {
    Color top, horizon;
    Color haze;  // what distant layers fade into
    Color sun;
    Vector2 sunAt;  // in fractions of the canvas
    float sunSize;  // fraction of the height
    bool moon = false, stars = false;
    float cloudAlpha = 0.9f;
    Color cloud = Color::white();
};

// The values are positional and follow the field order of Sky, so a field inserted in the middle
// shifts every entry below it.
Sky SkyFor(DayTime t) {
    switch (t) {
        case DayTime::Day:
            return {Hex(0x2F9BF0), Hex(0xC4ECFF), Hex(0xB5E0FA), Hex(0xFFF8D0), {0.8f, 0.2f},
                    0.07f,         false,         false,         0.95f,         Color::white()};
        case DayTime::Golden:
            return {Hex(0x3F7FD6), Hex(0xFFE3A8), Hex(0xF3D9B0), Hex(0xFFE08A), {0.22f, 0.32f},
                    0.08f,         false,         false,         0.85f,         Hex(0xFFF1DA)};
        case DayTime::Sunset:
            return {Hex(0x2C2160), Hex(0xFFA25A), Hex(0xF0889A), Hex(0xFFE6A0), {0.68f, 0.5f},
                    0.13f,         false,         false,         0.7f,          Hex(0xFFC4A8)};
        case DayTime::Night:
            // At night the sun fields describe the moon; the moon flag then turns the disc into a
            // crescent.
            return {Hex(0x070B24), Hex(0x2A3C7A), Hex(0x34467E), Hex(0xF6F2D8), {0.78f, 0.2f},
                    0.06f,         true,          true,          0.25f,         Hex(0x8C9AC8)};
    }
    // Reached only by a value outside the enum; the Day case returns, so the recursion ends after
    // one step.
    return SkyFor(DayTime::Day);
}

// Ground colours under the light of the time of day.
Color Lit(Color c, DayTime t) {
    switch (t) {
        case DayTime::Day:
            return c;
        case DayTime::Golden:
            return Color(c.r * 1.04f, c.g * 0.94f, c.b * 0.78f, c.a);
        case DayTime::Sunset:
            return Mix(Color(c.r * 0.95f, c.g * 0.7f, c.b * 0.68f, c.a), Hex(0x5A2E5C), 0.3f);
        case DayTime::Night:
            // The multiplication dims and cools the colour, then the mix pulls it towards a fixed
            // navy, which narrows the contrast between materials and keeps dark ones from going
            // black.
            return Mix(Color(c.r * 0.45f, c.g * 0.5f, c.b * 0.7f, c.a), Hex(0x141C40), 0.45f);
    }
    return c;
}

// ---- layers ------------------------------------------------------------------------------

struct Palette {
    Color layers[4];  // far to near, in daylight
    Color track;
    Color accent;  // trees, cacti, windows
};

Palette PaletteFor(Biome b) {
    switch (b) {
        case Biome::Meadow:
            return {{Hex(0x9BD67A), Hex(0x6BBF4E), Hex(0x4EA63C), Hex(0x3C8C31)},
                    Hex(0xA0693A),
                    Hex(0x2F7A36)};
        case Biome::Desert:
            return {{Hex(0xE9B98A), Hex(0xF4CC86), Hex(0xEDB767), Hex(0xE09E4E)},
                    Hex(0xC98A48),
                    Hex(0x3F7D3A)};
        case Biome::Canyon:
            return {{Hex(0xD98A5E), Hex(0xC8603A), Hex(0xA84A2C), Hex(0x86361F)},
                    Hex(0x8A4A2A),
                    Hex(0x6E8A3A)};
        case Biome::Snow:
            return {{Hex(0xA9BCDA), Hex(0xD6E2F2), Hex(0xEEF4FB), Hex(0xFFFFFF)},
                    Hex(0xC9D6E8),
                    Hex(0x2C5A4C)};
        case Biome::City:
            return {{Hex(0x8A9AB8), Hex(0x6A7A9A), Hex(0x4E5C7A), Hex(0x3A4560)},
                    Hex(0x3B3F4A),
                    Hex(0xFFE08A)};
    }
    // As in SkyFor, a value outside the enum falls back to a listed case.
    return PaletteFor(Biome::Meadow);
}

using Ridge = std::function<float(float)>;  // screen x -> screen y of the layer's top

// Closes the area under a ridge into a fillable shape. It overshoots the canvas by 2 at the left
// and bottom, and the last sample falls beyond the right edge, so no border shows. `step` must be
// positive or the loop never ends.
Path RidgePath(const Ridge& ridge, float w, float h, float step) {
    Path p;
    p.MoveTo({-2, h + 2});
    for (float x = -2; x <= w + step; x += step)
        p.LineTo({x, ridge(x)});
    p.LineTo({w + step, h + 2});
    return p.Close();
}

// y0 and y1 are canvas heights, not bounds of the path, so the shading does not shift with the
// shape of the ridge.
void FillLayer(Canvas& c, const Path& p, Color top, Color bottom, float y0, float y1) {
    c.Fill(p, Paint::Linear({0, y0}, {0, y1}, top, bottom));
}

class LandscapePainter {
  public:
    // The canvas is held by reference and must outlive the painter; the spec is copied. u_ is the
    // length unit for details: 1 on a canvas 720 high, 2 at 1440. It is computed from h_, so h_
    // has to stay declared before it.
    LandscapePainter(Canvas& c, const SceneSpec& s)
        : c_(c),
          s_(s),
          w_(float(c.width())),
          h_(float(c.height())),
          u_(h_ / 720.0f),
          sky_(SkyFor(s.time)),
          pal_(PaletteFor(s.biome)) {}

    // Inside the class this name hides the Paint type, which is why the fills below spell out
    // art::Paint.
    void Paint() {
        PaintSky();
        PaintFarAndMid();
        // Has to run before PaintStunt: for a stunt it places the ramp and stores the lip where
        // the jump arc begins.
        PaintNear();
        if (s_.stunt) PaintStunt();
    }

  private:
    // Horizontal sampling distance of the ridges. A width of 1280 gives 4, or about 10.7 in a
    // simple scene; the minimum of 1.5 avoids needless points on small canvases.
    float step() const { return std::max(1.5f, w_ / (s_.simple ? 120.0f : 320.0f)); }

    Color LayerColor(int i) const {
        // Far layers sink into the haze.
        static const float kHaze[4] = {0.55f, 0.32f, 0.14f, 0.0f};
        // Light is applied before haze, so the haze colour itself is not tinted twice. The
        // farthest layer takes 55% haze, the near ground (index 3) none.
        return Mix(Lit(pal_.layers[i], s_.time), sky_.haze, kHaze[i]);
    }

    void PaintSky() {
        Path all;
        all.AddRect(0, 0, w_, h_);
        c_.Fill(all, art::Paint::Linear({0, 0}, {0, h_ * 0.7f}, sky_.top, sky_.horizon));
        // Stars go in before the glow and the disc, which then cover those behind them.
        if (sky_.stars) Stars();
        Vector2 sun{sky_.sunAt.x * w_, sky_.sunAt.y * h_};
        float r = sky_.sunSize * h_;
        Path glow;
        glow.AddCircle(sun, r * 4.5f);
        c_.Fill(glow, art::Paint::Radial(sun, r * 4.5f,
                                         {{0.0f, sky_.sun.WithAlpha(0.6f)},
                                          {0.3f, sky_.sun.WithAlpha(0.25f)},
                                          {1.0f, sky_.sun.WithAlpha(0.0f)}}));
        Path disc;
        disc.AddCircle(sun, r);
        c_.Fill(disc, sky_.sun);
        if (sky_.moon) {
            Path bite;
            // A circle shifted up and to the right, filled with the upper sky colour, leaves a
            // crescent. The clip keeps it from staining the glow around the disc, and the 0.85
            // alpha lets the dark side show faintly.
            bite.AddCircle({sun.x + r * 0.45f, sun.y - r * 0.2f}, r * 0.85f);
            c_.Save();
            c_.ClipTo(disc);
            c_.Fill(bite, sky_.top.WithAlpha(0.85f));
            c_.Restore();
        }
        if (s_.time == DayTime::Sunset) SunsetBands(sun, r);
        Clouds();
    }

    void SunsetBands(Vector2 sun, float r) {
        Path bands;
        for (int i = 0; i < 3; ++i) {
            // The bands thicken downwards: for r = 100 they start 15, 45 and 75 below the centre
            // and are 9, 18 and 27 high. They use the horizon colour, so the sun seems sliced by
            // the sky.
            float y = sun.y + r * (0.15f + 0.3f * float(i));
            bands.AddRect(sun.x - r * 1.2f, y, r * 2.4f, r * 0.09f * float(i + 1));
        }
        c_.Fill(bands, sky_.horizon.WithAlpha(0.9f));
    }

    void Stars() {
        Path dots;
        int count = s_.simple ? 30 : 160;
        for (int i = 0; i < count; ++i) {
            // Even indices give x and odd ones y, so the two are independent; stars keep to the
            // upper 60% of the canvas.
            float x = Unit(s_.seed + 7, uint32_t(i) * 2) * w_;
            float y = Unit(s_.seed + 7, uint32_t(i) * 2 + 1) * h_ * 0.6f;
            // At u_ = 1 the radius runs from 0.96 to 3.52. The lower bound on the scale keeps
            // stars visible on small canvases.
            float r = (0.6f + 1.6f * Unit(s_.seed + 9, uint32_t(i))) * std::max(0.6f, u_ * 1.6f);
            dots.AddCircle({x, y}, r);
        }
        c_.Fill(dots, Color::white().WithAlpha(0.85f));
    }

    void Cloud(Vector2 at, float size, float alpha) {
        Path puff;
        // Each row is an x offset, a y offset and a radius, all in units of `size`.
        const float parts[][3] = {{-0.9f, 0.1f, 0.5f},
                                  {-0.35f, -0.25f, 0.7f},
                                  {0.3f, -0.15f, 0.62f},
                                  {0.85f, 0.12f, 0.45f},
                                  {0.0f, 0.2f, 0.6f}};
        for (auto& p : parts)
            puff.AddCircle({at.x + p[0] * size, at.y + p[1] * size}, p[2] * size);
        Path flat;
        flat.AddRoundedRect(at.x - size * 1.3f, at.y, size * 2.6f, size * 0.55f, size * 0.27f);
        puff.Append(flat);
        // The puffs and the base form one path with one fill, so their overlaps do not add up to
        // denser patches at partial alpha.
        c_.Fill(puff, art::Paint::Linear({0, at.y - size}, {0, at.y + size * 0.6f},
                                         sky_.cloud.WithAlpha(alpha),
                                         Mix(sky_.cloud, sky_.haze, 0.5f).WithAlpha(alpha)));
    }

    void Clouds() {
        if (s_.biome == Biome::Canyon && s_.time == DayTime::Day) return;
        int count = s_.simple ? 2 : 5;
        for (int i = 0; i < count; ++i) {
            float x = (0.1f + 0.8f * Unit(s_.seed + 3, uint32_t(i))) * w_;
            float y = (0.1f + 0.22f * Unit(s_.seed + 4, uint32_t(i))) * h_;
            float size =
                (40 + 50 * Unit(s_.seed + 5, uint32_t(i))) * u_ * (s_.simple ? 1.6f : 1.0f);
            // Even clouds get 60% of the cloud alpha and odd ones all of it: 0.57 and 0.95 by day.
            Cloud({x, y}, size, sky_.cloudAlpha * (0.6f + 0.4f * float(i % 2)));
        }
    }

    // Shapes of the far and middle layers by biome.
    Ridge RidgeFor(int layer) const {
        // The returned functions capture only local copies, never the painter, so they do not
        // depend on its lifetime. y grows downwards, so subtracting from `by` raises the ground.
        // `layer` must be 0 to 3.
        float base[4] = {0.5f, 0.6f, 0.7f, 0.8f};
        float by = base[layer] * h_;
        uint32_t seed = s_.seed * 31u + uint32_t(layer) * 17u;
        float w = w_, h = h_;
        switch (s_.biome) {
            case Biome::Meadow:
                return [=](float x) {
                    return by - h * (0.06f + 0.05f * Noise(x / w * 3.0f, seed, 2));
                };
            case Biome::Desert:
                return [=](float x) {
                    // Dunes: a soft windward slope and a steeper lee face.
                    float t = x / w * (2.5f + float(layer) * 0.6f) + Unit(seed, 1) * 3;
                    float f = t - std::floor(t);
                    // Rises over the first 70% of each dune and falls over the other 30%. Both
                    // halves are 1 at f = 0.7 and the ends are 0, so the outline has no jumps; f =
                    // 0.35 and f = 0.85 both give about 0.71.
                    float dune = f < 0.7f ? std::sin(f / 0.7f * kPi * 0.5f)
                                          : std::cos((f - 0.7f) / 0.3f * kPi * 0.5f);
                    return by - h * (0.02f + 0.07f * dune * (0.7f + 0.3f * Noise(t, seed, 1)));
                };
            case Biome::Canyon:
                return [=](float x) {
                    // Mesas: flat tops and steep walls.
                    float n = Noise(x / w * 4.0f, seed, 3);
                    // Steepening the noise and clamping it makes the plateaus: n above about 0.23
                    // is flat top, n below about -0.43 is flat floor, and the narrow range between
                    // them becomes the wall.
                    float top = std::clamp((n + 0.1f) * 3.0f, -1.0f, 1.0f);
                    return by - h * (0.08f + 0.09f * top) + h * 0.01f * Noise(x / w * 40, seed, 1);
                };
            case Biome::Snow:
                return [=](float x) {
                    float n = Noise(x / w * 3.2f, seed, 4);
                    // Folding the noise at zero gives sharp crests: wherever it changes sign, the
                    // value reaches 1 with a crease instead of a rounded hilltop.
                    float peaks = 1.0f - std::fabs(Noise(x / w * 2.4f + 5, seed + 1, 1));
                    float lift = layer == 0 ? 0.26f : 0.12f;
                    return by - h * (0.04f + lift * peaks + 0.04f * n);
                };
            case Biome::City:
                // Used for layer 2 only, as the two layers behind it are painted as skylines.
                return [=](float x) { return by - h * 0.05f * (1.0f + Noise(x / w * 2, seed, 1)); };
        }
        return [=](float) { return by; };
    }

    void PaintFarAndMid() {
        for (int layer = 0; layer < 3; ++layer) {
            if (s_.biome == Biome::City && layer < 2) {
                Skyline(layer);
                continue;
            }
            Ridge ridge = RidgeFor(layer);
            Path p = RidgePath(ridge, w_, h_, step());
            Color col = LayerColor(layer);
            FillLayer(c_, p, Lighten(col, 0.08f), Darken(col, 0.12f), h_ * 0.35f, h_);
            // Drawn straight after its own layer, so the next, nearer layer can hide its lower
            // parts.
            LayerDetail(layer, ridge, p);
        }
    }

    void LayerDetail(int layer, const Ridge& ridge, const Path& shape) {
        switch (s_.biome) {
            case Biome::Snow:
                if (layer == 0) SnowCaps(ridge, shape);
                if (layer == 2) Trees(ridge, 18, true);
                break;
            case Biome::Canyon:
                Strata(layer, shape);
                break;
            case Biome::Meadow:
                if (layer == 2) Trees(ridge, 14, false);
                break;
            case Biome::Desert:
                if (layer == 2) Cacti(ridge);
                // Comes after the cacti, so the light rim also crosses their sunken feet.
                DuneShade(ridge, shape);
                break;
            case Biome::City:
                break;
        }
    }

    void SnowCaps(const Ridge& ridge, const Path& shape) {
        c_.Save();
        c_.ClipTo(shape);
        float snowLine = h_ * 0.36f;
        Path cap;
        // The cap covers everything from the top of the canvas down to its wavy lower edge; the
        // clip to the mountain reduces that to snow on the peaks.
        cap.MoveTo({-2, 0});
        for (float x = -2; x <= w_ + step(); x += step())
            cap.LineTo({x, std::max(ridge(x) + h_ * 0.02f,
                                    snowLine + h_ * 0.025f * Noise(x / w_ * 30, s_.seed, 1))});
        cap.LineTo({w_ + step(), 0}).Close();
        Color snow = Lit(Hex(0xFFFFFF), s_.time);
        c_.Fill(cap, Mix(snow, sky_.haze, 0.25f));
        c_.Restore();
    }

    void Strata(int layer, const Path& shape) {
        c_.Save();
        c_.ClipTo(shape);
        Path lines;
        for (int i = 0; i < 14; ++i) {
            float y = h_ * (0.32f + 0.05f * float(i)) + float(layer) * h_ * 0.013f;
            lines.MoveTo({0, y});
            for (float x = 0; x <= w_ + step() * 4; x += step() * 4)
                lines.LineTo({x, y + h_ * 0.006f * Noise(x / w_ * 8, s_.seed + uint32_t(i), 1)});
        }
        c_.Stroke(lines, std::max(1.0f, 5.0f * u_),
                  Darken(LayerColor(layer), 0.18f).WithAlpha(0.5f));
        c_.Restore();
    }

    void DuneShade(const Ridge& ridge, const Path& shape) {
        c_.Save();
        c_.ClipTo(shape);
        // Together with the clip, this limits the highlight to dune that is already painted, so no
        // light spills into the sky.
        c_.setBlend(BlendMode::Atop);
        Path rim;
        rim.MoveTo({-2, ridge(-2)});
        for (float x = -2; x <= w_ + step(); x += step())
            rim.LineTo({x, ridge(x) + h_ * 0.012f});
        c_.Stroke(rim, std::max(1.0f, 10.0f * u_), Color::white().WithAlpha(0.25f));
        c_.Restore();
    }

    void Trees(const Ridge& ridge, int count, bool pines) {
        // Simple scenes draw half the trees at 1.8 times the size, so they stay readable when
        // small.
        if (s_.simple) count /= 2;
        Color dark = Lit(pal_.accent, s_.time);
        dark = Mix(dark, sky_.haze, 0.12f);
        for (int i = 0; i < count; ++i) {
            float x = Unit(s_.seed + 11, uint32_t(i)) * w_;
            float size =
                (18 + 16 * Unit(s_.seed + 12, uint32_t(i))) * u_ * (s_.simple ? 1.8f : 1.0f);
            // Sinks the foot below the ridge, so a tree on a slope shows no gap under its trunk.
            float y = ridge(x) + size * 0.3f;
            if (pines) {
                Path tree;
                for (int k = 0; k < 3; ++k) {
                    // Tiers sit 0.7 sizes apart but are 1.15 sizes tall, so each overlaps the one
                    // below, while the half width shrinks from 0.75 to 0.39 sizes.
                    float ty = y - size * (0.9f + 0.7f * float(k));
                    float half = size * (0.75f - 0.18f * float(k));
                    tree.AddPolygon({{x, ty - size * 0.9f},
                                     {x + half, ty + size * 0.25f},
                                     {x - half, ty + size * 0.25f}});
                }
                tree.AddRect(x - size * 0.12f, y - size, size * 0.24f, size);
                c_.Fill(tree, dark);
            } else {
                Path trunk;
                trunk.AddRect(x - size * 0.1f, y - size * 1.1f, size * 0.2f, size * 1.1f);
                c_.Fill(trunk, Darken(Lit(Hex(0x6B4A2E), s_.time), 0.1f));
                Path crown;
                crown.AddCircle({x, y - size * 1.5f}, size * 0.75f);
                crown.AddCircle({x - size * 0.45f, y - size * 1.15f}, size * 0.5f);
                crown.AddCircle({x + size * 0.45f, y - size * 1.15f}, size * 0.5f);
                c_.Fill(crown, art::Paint::Linear({0, y - size * 2.2f}, {0, y - size * 0.7f},
                                                  Lighten(dark, 0.25f), dark));
            }
        }
    }

    void Cacti(const Ridge& ridge) {
        int count = s_.simple ? 3 : 7;
        Color green = Mix(Lit(pal_.accent, s_.time), sky_.haze, 0.1f);
        for (int i = 0; i < count; ++i) {
            float x = Unit(s_.seed + 21, uint32_t(i)) * w_;
            float size =
                (26 + 18 * Unit(s_.seed + 22, uint32_t(i))) * u_ * (s_.simple ? 1.6f : 1.0f);
            float y = ridge(x) + size * 0.2f;
            Path cactus;
            // Only a skeleton of trunk and two bent arms; the thick round stroke below gives it
            // body and soft elbows.
            cactus.MoveTo({x, y}).LineTo({x, y - size * 2.0f});
            cactus.MoveTo({x, y - size * 0.9f})
                .LineTo({x - size * 0.55f, y - size * 0.9f})
                .LineTo({x - size * 0.55f, y - size * 1.5f});
            cactus.MoveTo({x, y - size * 1.2f})
                .LineTo({x + size * 0.5f, y - size * 1.2f})
                .LineTo({x + size * 0.5f, y - size * 1.7f});
            c_.Stroke(cactus, StrokeStyle{size * 0.32f, LineJoin::Round, LineCap::Round},
                      art::Paint::Solid(green));
        }
    }

    void Skyline(int layer) {
        Color col = LayerColor(layer);
        uint32_t seed = s_.seed * 13u + uint32_t(layer);
        // Starts left of the canvas so the first building is cut by the edge instead of beginning
        // exactly on it.
        float x = -10 * u_;
        int i = 0;
        bool lit = s_.time == DayTime::Night || s_.time == DayTime::Sunset;
        // Collects the windows of the whole row for a single fill at the end; it stays empty for
        // layer 0 and in simple scenes.
        Path windows;
        while (x < w_) {
            // Each building uses three consecutive indices: width, height and whether it has a
            // mast. Changing that stride would redraw every skyline.
            float bw = (50 + 70 * Unit(seed, uint32_t(i) * 3)) * u_ * (layer == 0 ? 0.8f : 1.1f);
            float bh = (layer == 0 ? 170 : 120) * u_ +
                       (layer == 0 ? 230 : 170) * u_ * Unit(seed, uint32_t(i) * 3 + 1);
            if (s_.simple) bw *= 1.8f, bh *= 1.3f;
            float base = h_ * (layer == 0 ? 0.66f : 0.74f);
            Path b;
            // The 4-unit gap separates neighbours of the same colour. The wall continues 40% of
            // the canvas height below the base, which takes it past the bottom edge, so no
            // underside shows between the layers.
            b.AddRect(x, base - bh, bw - 4 * u_, bh + h_ * 0.4f);
            // About three buildings in ten pass this threshold and get a mast.
            if (Unit(seed, uint32_t(i) * 3 + 2) > 0.7f)
                b.AddRect(x + bw * 0.4f, base - bh - 40 * u_, 4 * u_ + 1, 40 * u_);
            c_.Fill(b, art::Paint::Linear({0, base - bh}, {0, base}, Lighten(col, 0.08f), col));
            if (!s_.simple && layer == 1) {
                for (float wy = base - bh + 14 * u_; wy < base - 10 * u_; wy += 22 * u_)
                    for (float wx = x + 8 * u_; wx < x + bw - 16 * u_; wx += 16 * u_)
                        if (Unit(seed + 99, uint32_t(wx * 7 + wy * 13)) < (lit ? 0.45f : 0.2f))
                            windows.AddRect(wx, wy, 8 * u_, 11 * u_);
            }
            x += bw;
            ++i;
        }
        Color glass = lit ? pal_.accent : Mix(sky_.horizon, Color::white(), 0.3f).WithAlpha(0.6f);
        c_.Fill(windows, glass);
    }

    // The near ground with the track, and the take-off and landing ramps of a stunt.
    void PaintNear() {
        float by = h_ * (s_.simple ? 0.8f : 0.84f);
        uint32_t seed = s_.seed * 7u + 5u;
        float w = w_, h = h_;
        Ridge ground = [=](float x) { return by - h * 0.025f * Noise(x / w * 2.0f, seed, 2); };
        // Sampled twice as finely as the distant layers, as this edge is the closest one.
        Path p = RidgePath(ground, w_, h_, step() * 0.5f);
        Color col = LayerColor(3);
        if (s_.biome == Biome::City) col = Lit(Hex(0x3B404C), s_.time);
        FillLayer(c_, p, col, Darken(col, 0.3f), by - h_ * 0.1f, h_);
        Color dirt = Lit(pal_.track, s_.time);
        // The track follows the ground's own function and goes on before the ramps, so they cover
        // it where they stand.
        TrackLine(ground, 0, w_, dirt);
        if (s_.stunt) Ramps(ground, dirt);
        if (!s_.simple) Foreground(ground);
    }

    void TrackLine(const Ridge& ground, float x0, float x1, Color dirt) {
        Path track;
        track.MoveTo({x0 - 2, ground(x0 - 2)});
        // Starting 2 before x0 and running past x1 puts the square stroke ends outside the canvas
        // when the full width is requested.
        for (float x = x0 - 2; x <= x1 + step(); x += step() * 0.5f)
            track.LineTo({x, ground(x)});
        c_.Stroke(track, StrokeStyle{std::max(3.0f, 14.0f * u_), LineJoin::Round, LineCap::Butt},
                  art::Paint::Solid(dirt));
        c_.Stroke(track, StrokeStyle{std::max(1.0f, 3.0f * u_), LineJoin::Round, LineCap::Butt},
                  art::Paint::Solid(Lighten(dirt, 0.3f)));
    }

    void Ramps(const Ridge& ground, Color dirt) {
        // Take-off: a curved wooden kicker whose lip points up into the sky.
        float x0 = w_ * 0.17f, x1 = w_ * 0.3f, back = w_ * 0.012f;
        // The lip stands 12% of the canvas height above the ground: 86.4 on a canvas 720 high.
        float lipY = ground(x1) - h_ * 0.12f;
        Path kicker;
        kicker.MoveTo({x0, ground(x0) + 2 * u_});
        // The control point lies at ground height, three quarters along the ramp, so the curve
        // leaves the ground level and does most of its climbing near the lip.
        kicker.QuadTo({x1 - (x1 - x0) * 0.25f, ground(x0)}, {x1, lipY});
        kicker.LineTo({x1 + back, lipY + 4 * u_}).LineTo({x1 + back, ground(x1 + back) + 4 * u_});
        kicker.Close();
        Color wood = Lit(s_.biome == Biome::Snow ? Hex(0xD8E4F2) : Hex(0xB8824A), s_.time);
        c_.Fill(kicker, art::Paint::Linear({0, lipY}, {0, ground(x0)}, Lighten(wood, 0.15f),
                                           Darken(wood, 0.2f)));
        c_.Save();
        c_.ClipTo(kicker);
        Path struts;
        for (int i = 1; i < 6; ++i) {
            float x = x0 + (x1 - x0) * float(i) / 6.0f;
            // Struts start above the lip and end below the ground; the clip trims them to the
            // kicker, so their meeting points with the curve need no calculation.
            struts.MoveTo({x, lipY - 10}).LineTo({x - 12 * u_, ground(x) + 4 * u_});
        }
        c_.Stroke(struts, std::max(1.0f, 4.0f * u_), Darken(wood, 0.35f).WithAlpha(0.7f));
        c_.Restore();
        Path surface;
        surface.MoveTo({x0, ground(x0)})
            .QuadTo({x1 - (x1 - x0) * 0.25f, ground(x0) - 2 * u_}, {x1, lipY});
        c_.Stroke(surface, StrokeStyle{std::max(2.0f, 8.0f * u_), LineJoin::Round, LineCap::Round},
                  art::Paint::Solid(Darken(wood, 0.45f)));
        c_.Stroke(kicker, StrokeStyle{std::max(1.0f, 3.0f * u_), LineJoin::Round},
                  art::Paint::Solid(Darken(wood, 0.5f)));
        // Landing: a dirt mound with a long run-out.
        float l0 = w_ * 0.64f, top = w_ * 0.7f, l1 = w_ * 0.9f;
        float topY = ground(top) - h_ * 0.07f;
        Path mound;
        mound.MoveTo({l0, ground(l0) + 2 * u_});
        mound.QuadTo({l0 + (top - l0) * 0.6f, topY}, {top, topY});
        mound.QuadTo({top + (l1 - top) * 0.35f, topY}, {l1, ground(l1) + 2 * u_});
        mound.Close();
        Color mud = Mix(LayerColor(3), dirt, 0.6f);
        c_.Fill(mound, art::Paint::Linear({0, topY}, {0, ground(l0)}, Lighten(mud, 0.1f),
                                          Darken(mud, 0.15f)));
        // Repeats the upper edge as an open path, so the track-coloured stroke follows the riding
        // line and not the base of the mound.
        Path rim;
        rim.MoveTo({l0, ground(l0)});
        rim.QuadTo({l0 + (top - l0) * 0.6f, topY}, {top, topY});
        rim.QuadTo({top + (l1 - top) * 0.35f, topY}, {l1, ground(l1)});
        c_.Stroke(rim, StrokeStyle{std::max(3.0f, 12.0f * u_), LineJoin::Round, LineCap::Round},
                  art::Paint::Solid(dirt));
        c_.Stroke(rim, StrokeStyle{std::max(1.0f, 3.0f * u_), LineJoin::Round, LineCap::Round},
                  art::Paint::Solid(Lighten(dirt, 0.3f)));
        // Read by PaintStunt; without ramps it keeps its zero default.
        lip_ = {x1, lipY};
    }

    void Foreground(const Ridge& ground) {
        if (s_.biome == Biome::Meadow) {
            Path tufts;
            for (int i = 0; i < 40; ++i) {
                float x = Unit(s_.seed + 31, uint32_t(i)) * w_;
                // Placed 20 to 80 units below the ridge, so tufts are scattered over the ground's
                // face and not lined up on its edge.
                float y = ground(x) + (20 + 60 * Unit(s_.seed + 32, uint32_t(i))) * u_;
                float s = (8 + 8 * Unit(s_.seed + 33, uint32_t(i))) * u_;
                tufts.AddPolygon({{x - s, y},
                                  {x - s * 0.4f, y - s * 1.6f},
                                  {x, y - s * 0.3f},
                                  {x + s * 0.3f, y - s * 1.9f},
                                  {x + s * 0.6f, y - s * 0.2f},
                                  {x + s * 1.1f, y - s * 1.2f},
                                  {x + s, y}});
            }
            c_.Fill(tufts, Darken(LayerColor(3), 0.22f));
        }
        Path rocks;
        int count = s_.biome == Biome::City ? 0 : 10;
        for (int i = 0; i < count; ++i) {
            float x = Unit(s_.seed + 41, uint32_t(i)) * w_;
            // At least 30 units down, while a rock reaches at most 12.8 above its centre, so rocks
            // stay below the ridge line.
            float y = ground(x) + (30 + 60 * Unit(s_.seed + 42, uint32_t(i))) * u_;
            float s = (6 + 10 * Unit(s_.seed + 43, uint32_t(i))) * u_;
            rocks.AddEllipse({x, y}, s * 1.4f, s * 0.8f);
        }
        c_.Fill(rocks, Darken(LayerColor(3), 0.3f).WithAlpha(0.8f));
    }

    void PaintStunt() {
        Vector2 at{w_ * 0.5f, h_ * 0.4f};
        float size = 230 * u_;
        Color shade =
            s_.time == DayTime::Night ? Hex(0x05070F) : Mix(Hex(0x141826), sky_.top, 0.15f);
        // The jump's arc from the ramp's lip, fading in towards the bike.
        Vector2 lip = lip_;
        // The control point is only 15% of the way across but nearly at the bike's height, so the
        // quadratic curve leaves the lip steeply and flattens out towards the bike.
        Vector2 bend{lip.x + (at.x - lip.x) * 0.15f, at.y + (lip.y - at.y) * 0.1f};
        auto arcAt = [&](float t) {
            float u = 1 - t;
            return lip * (u * u) + bend * (2 * u * t) + at * (t * t);
        };
        for (int i = 0; i < 12; ++i) {
            // Dashes cover 0.04 of the curve parameter and start every 1/15, leaving gaps of about
            // 0.027. The last one ends near 0.81, short of the bike, and alpha grows from about
            // 0.22 to 0.66.
            float t0 = 0.04f + float(i) / 15.0f, t1 = t0 + 0.04f;
            Path dash;
            dash.MoveTo(arcAt(t0)).LineTo(arcAt(t1));
            c_.Stroke(dash, StrokeStyle{6 * u_, LineJoin::Round, LineCap::Round},
                      art::Paint::Solid(Color::white().WithAlpha(0.2f + 0.6f * t0)));
        }
        Path glowSpot;
        glowSpot.AddCircle(at, size * 0.8f);
        c_.Fill(glowSpot, art::Paint::Radial(at, size * 0.8f, sky_.sun.WithAlpha(0.3f),
                                             sky_.sun.WithAlpha(0.0f)));
        DrawStuntSilhouette(c_, at, size, -0.55f, shade);
    }

    Canvas& c_;
    SceneSpec s_;
    float w_, h_, u_;
    Sky sky_;
    Palette pal_;
    Vector2 lip_{};
};

}  // namespace

// The painter lives only for this call, so nothing carries over from one scene to the next.
void PaintLandscape(Canvas& c, const SceneSpec& spec) {
    LandscapePainter(c, spec).Paint();
}

void DrawStuntSilhouette(Canvas& c, Vector2 at, float size, float angle, Color color) {
    // Designed 200 units long, rear axle at (-70, 30), front at (70, 30).
    c.Save();
    float k = size / 200.0f;
    // Applied from right to left: scale, rotate about the design origin, then move that origin to
    // `at`. A size of 230 gives k = 1.15. Restore at the end removes the transform, so the
    // caller's canvas state is kept.
    c.Transform(Affine::Translate(at) * Affine::Rotate(angle) * Affine::Scale(k));
    Path wheels;
    wheels.AddCircle({-68, 30}, 30);
    wheels.AddCircle({68, 30}, 30);
    // The rims are stroked rings and the hubs small filled discs, so the background shows between
    // them and the wheels read as wheels.
    c.Stroke(wheels, StrokeStyle{13}, Paint::Solid(color));
    Path hubs;
    hubs.AddCircle({-68, 30}, 8);
    hubs.AddCircle({68, 30}, 8);
    Path bike;
    bike.AddPolygon({{-102, -26},
                     {-60, -22},
                     {-20, -26},
                     {0, -36},
                     {36, -38},
                     {48, -26},
                     {30, -4},
                     {10, 16},
                     {-22, 16},
                     {-34, 0},
                     {-64, -10},
                     {-98, -18}});
    bike.AddPolygon({{44, -24}, {72, -28}, {100, -18}, {96, -13}, {72, -19}, {46, -17}});
    Path arms;
    arms.MoveTo({-68, 30}).LineTo({-20, 6});
    arms.MoveTo({68, 30}).LineTo({40, -46});
    arms.MoveTo({-68, 30}).LineTo({-40, -18});
    arms.MoveTo({30, -52}).LineTo({52, -56});
    // Rider: crouched, arms to the bars, one leg kicked off the pegs for show.
    Path body;
    body.MoveTo({-20, -22}).LineTo({-6, -62});
    body.MoveTo({-6, -62}).LineTo({22, -42}).LineTo({36, -52});
    body.MoveTo({-20, -22}).LineTo({-58, -40}).LineTo({-96, -52});
    Path head;
    head.AddCircle({2, -80}, 17);
    // The parts overlap and share one colour, so an opaque colour merges them into one silhouette,
    // whereas a translucent one would show the overlaps.
    c.Fill(hubs, color);
    c.Fill(bike, color);
    // Outlining the filled frame thickens it by 3 design units and rounds its polygon corners.
    c.Stroke(bike, StrokeStyle{6, LineJoin::Round}, Paint::Solid(color));
    c.Stroke(arms, StrokeStyle{9, LineJoin::Round, LineCap::Round}, Paint::Solid(color));
    c.Stroke(body, StrokeStyle{15, LineJoin::Round, LineCap::Round}, Paint::Solid(color));
    c.Fill(head, color);
    Path peak;
    peak.AddPolygon({{6, -98}, {32, -90}, {28, -84}, {8, -88}});
    c.Fill(peak, color);
    c.Restore();
}

}  // namespace flipline::art
