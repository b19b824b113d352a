/*
 * Paints placeholder advertisements in memory and fills their texts from a fixed table, with no
 * image files involved. MakeCreative uses the request number to pick an advertiser, a drawing
 * variant and an icon size, then calls the Draw functions. Each of those layers shapes on a
 * Canvas, from back to front, and moves the finished pixels out. Nothing is random or kept between
 * calls, so the same format and request number give the same creative.
 */
#include "services/detail/ad_creatives.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace services::detail {

namespace {

// Channels run from 0 to 1; Blend clamps and converts them to bytes.
struct Rgb {
    float r, g, b;
};

// Reads 0xRRGGBB and ignores the top byte. For example, 0xE8552B gives 232, 85 and 43 out of 255,
// about 0.91, 0.33 and 0.17.
Rgb FromHex(uint32_t hex) {
    return {float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f,
            float(hex & 0xFF) / 255.0f};
}

// Linear from a at t = 0 to b at t = 1. Mixing towards white lightens an accent, towards black
// darkens it.
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A canvas of straight RGBA with coverage-blended shapes.
class Canvas {
  public:
    // Every pixel starts fully transparent, so whatever no shape covers stays see-through.
    Canvas(int w, int h) : pic_{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 0)} {}

    void Blend(int x, int y, Rgb c, float alpha) {
        // Shapes rely on this test to run past the edges: their loops cover whole bounding boxes
        // without clipping them.
        if (x < 0 || y < 0 || x >= pic_.width || y >= pic_.height || alpha <= 0) return;
        uint8_t* p = &pic_.rgba[(size_t(y) * size_t(pic_.width) + size_t(x)) * 4];
        alpha = std::min(alpha, 1.0f);
        float dstA = float(p[3]) / 255.0f;
        float outA = alpha + dstA * (1 - alpha);
        auto channel = [&](uint8_t dst, float src) {
            float d = float(dst) / 255.0f;
            // Source-over for straight alpha, hence the division by the resulting alpha.
            // Half-covering white on opaque black gives 128 per channel at alpha 255; on an empty
            // pixel it gives 255 at alpha 128, so soft edges do not pick up black from the empty
            // background.
            float v = outA > 0 ? (src * alpha + d * dstA * (1 - alpha)) / outA : 0;
            return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        p[0] = channel(p[0], c.r);
        p[1] = channel(p[1], c.g);
        p[2] = channel(p[2], c.b);
        p[3] = uint8_t(std::lround(outA * 255.0f));
    }

    void VerticalGradient(Rgb top, Rgb bottom) {
        for (int y = 0; y < pic_.height; ++y) {
            // The divisor makes the last row exactly the bottom colour, and max keeps a one-row
            // canvas from dividing by zero. The fill is opaque and hides anything drawn before it.
            Rgb c = Mix(top, bottom, float(y) / float(std::max(1, pic_.height - 1)));
            for (int x = 0; x < pic_.width; ++x)
                Blend(x, y, c, 1.0f);
        }
    }

    void Circle(float cx, float cy, float radius, Rgb c, float alpha = 1.0f) {
        // One extra pixel on each side leaves room for the softened edge.
        int x0 = int(cx - radius - 1), x1 = int(cx + radius + 1);
        int y0 = int(cy - radius - 1), y1 = int(cy + radius + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Measured from the pixel's centre. With radius 10, coverage is 1 at distance 9.5,
                // 0.5 at 10 and 0 at 10.5, which gives a one-pixel soft edge.
                float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
                Blend(x, y, c, alpha * std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
            }
    }

    void Ring(float cx, float cy, float radius, float width, Rgb c) {
        int r = int(radius + width + 1);
        for (int y = int(cy) - r; y <= int(cy) + r; ++y)
            for (int x = int(cx) - r; x <= int(cx) + r; ++x) {
                float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
                // The band is centred on the radius: radius 30 and width 10 cover distances 25 to
                // 35, with coverage 0.5 at both limits.
                float cover = std::clamp(width * 0.5f - std::abs(d - radius) + 0.5f, 0.0f, 1.0f);
                Blend(x, y, c, cover);
            }
    }

    // Rows below the curve y = base + amp * sin(x * freq + phase) are filled.
    void Hills(float base, float amp, float freq, float phase, Rgb c) {
        for (int x = 0; x < pic_.width; ++x) {
            float top = base + amp * std::sin(float(x) * freq + phase);
            // The first row is covered only partly: with top = 10.3, row 10 gets 0.7 and row 11
            // onwards 1. Starting at 0 handles a curve that rises above the picture.
            for (int y = std::max(0, int(top)); y < pic_.height; ++y)
                Blend(x, y, c, std::clamp(float(y) + 1.0f - top, 0.0f, 1.0f));
        }
    }

    // Only scales the alpha already there, so it has to run after all drawing; a later Blend could
    // fill the corners again.
    void RoundedMask(float radius) {
        for (int y = 0; y < pic_.height; ++y)
            for (int x = 0; x < pic_.width; ++x) {
                // How far the pixel's centre lies inside the corner zone, or 0 between the zones.
                // Both dx and dy are positive only in the four corners, where their hypotenuse is
                // the distance from the centre of the rounding.
                float dx = std::max({radius - float(x) - 0.5f, 0.0f,
                                     float(x) + 0.5f - (float(pic_.width) - radius)});
                float dy = std::max({radius - float(y) - 0.5f, 0.0f,
                                     float(y) + 0.5f - (float(pic_.height) - radius)});
                float cover = std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
                // Keeps the interior solid for tiny radii: with radius 0 the formula above would
                // give 0.5 and fade the whole picture.
                if (dx == 0 && dy == 0) cover = 1.0f;
                uint8_t& a = pic_.rgba[(size_t(y) * size_t(pic_.width) + size_t(x)) * 4 + 3];
                a = uint8_t(std::lround(float(a) * cover));
            }
    }

    // A filled triangle, for arrows and play marks.
    void Triangle(float ax, float ay, float bx, float by, float cx, float cy, Rgb c) {
        int x0 = int(std::min({ax, bx, cx})), x1 = int(std::max({ax, bx, cx})) + 1;
        int y0 = int(std::min({ay, by, cy})), y1 = int(std::max({ay, by, cy})) + 1;
        auto edge = [](float px, float py, float qx, float qy, float x, float y) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        // The sign tells the winding of the corners, so they may be given in either order. The
        // chevron in DrawIcon yields a positive area and the ramp in DrawImage a negative one; the
        // inside test flips to match.
        float area = edge(ax, ay, bx, by, cx, cy);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
                float w0 = edge(bx, by, cx, cy, fx, fy), w1 = edge(cx, cy, ax, ay, fx, fy),
                      w2 = edge(ax, ay, bx, by, fx, fy);
                bool inside =
                    area > 0 ? (w0 >= 0 && w1 >= 0 && w2 >= 0) : (w0 <= 0 && w1 <= 0 && w2 <= 0);
                // Pixels are either fully in or out by their centre, so these edges are not
                // softened as those of circles and rings are.
                if (inside) Blend(x, y, c, 1.0f);
            }
    }

    // Moves the pixels out, so the canvas must not be drawn on afterwards.
    AdPicture Take() { return std::move(pic_); }

  private:
    AdPicture pic_;
};

// One row of the table that MakeCreative copies into a creative; accent is 0xRRGGBB and colours
// both the icon and the picture.
struct Advertiser {
    const char* name;
    const char* headline;
    const char* body;
    const char* callToAction;
    const char* store;
    const char* price;
    double rating;
    uint32_t accent;
};

// Invented brands; none stands for a real one.
constexpr std::array<Advertiser, 5> kAdvertisers = {{
    {"Ridgeback Tyres", "Grip that laughs at ramps",
     "Knobbly tyres for every jump. Free delivery this week.", "Shop now", "", "", 0.0, 0xE8552B},
    {"Pocket Kart Rush", "Drift to the top of the league",
     "Race your friends online in ninety-second cups.", "Install", "Google Play", "Free", 4.6,
     0x8C4BE8},
    {"Summit Fizz", "Energy for the last lap",
     "Zero sugar, full throttle. Ask for it at your corner shop.", "Find a shop", "", "", 0.0,
     0x2BA8E8},
    {"TrailMap Pro", "Every dirt track near you",
     "Offline maps with forty thousand trails rated by riders.", "Get the app", "Google Play",
     "Free", 4.3, 0x2FA85A},
    {"Helmet House", "Helmets fitted in five minutes",
     "Certified lids in every size. Book a fitting online.", "Learn more", "", "", 0.0, 0xE0A100},
}};

}  // namespace

// All measures are fractions of the size, so a motif keeps its proportions at 128 or 256 pixels.
AdPicture DrawIcon(uint32_t accent, int variant, int size) {
    Canvas c(size, size);
    Rgb base = FromHex(accent);
    c.VerticalGradient(Mix(base, {1, 1, 1}, 0.25f), Mix(base, {0, 0, 0}, 0.3f));
    float s = float(size);
    Rgb white{1, 1, 1};
    // Variants 0 to 6 come from MakeCreative: 0, 3 and 6 draw the first motif, 1 and 4 the second,
    // 2 and 5 the third.
    switch (variant % 3) {
        case 0:  // a wheel
            c.Ring(s * 0.5f, s * 0.5f, s * 0.3f, s * 0.1f, white);
            c.Circle(s * 0.5f, s * 0.5f, s * 0.08f, white);
            break;
        case 1:  // a forward chevron
            c.Triangle(s * 0.3f, s * 0.22f, s * 0.75f, s * 0.5f, s * 0.3f, s * 0.78f, white);
            break;
        default:  // a peak and its sun
            c.Triangle(s * 0.18f, s * 0.78f, s * 0.5f, s * 0.3f, s * 0.82f, s * 0.78f, white);
            c.Circle(s * 0.72f, s * 0.28f, s * 0.1f, white);
            break;
    }
    c.RoundedMask(s * 0.22f);
    return c.Take();
}

AdPicture DrawImage(uint32_t accent, int variant, int width, int height) {
    Canvas c(width, height);
    Rgb base = FromHex(accent);
    float w = float(width), h = float(height);
    c.VerticalGradient(Mix(base, {1, 1, 1}, 0.55f), Mix(base, {1, 1, 1}, 0.15f));
    // The variant shifts the centre sideways, to 0.7, 0.75 or 0.8 of the width.
    c.Circle(w * (0.7f + 0.05f * float(variant % 3)), h * 0.3f, h * 0.16f, {1, 0.96f, 0.8f});
    // Dividing by the width makes the curve span 6 radians, about one wave, at any picture size.
    // The variant sets the phase, and the nearer, darker hills are drawn second to overlap these.
    c.Hills(h * 0.62f, h * 0.06f, 6.0f / w, float(variant), Mix(base, {0, 0, 0}, 0.15f));
    c.Hills(h * 0.74f, h * 0.05f, 9.0f / w, float(variant) * 2.0f, Mix(base, {0, 0, 0}, 0.4f));
    // A ramp with a rider's wheel in the air over it.
    c.Triangle(w * 0.12f, h * 0.9f, w * 0.42f, h * 0.9f, w * 0.42f, h * 0.62f,
               Mix(base, {0, 0, 0}, 0.6f));
    c.Ring(w * 0.52f, h * 0.42f, h * 0.08f, h * 0.03f, {0.1f, 0.1f, 0.12f});
    c.Ring(w * 0.64f, h * 0.4f, h * 0.08f, h * 0.03f, {0.1f, 0.1f, 0.12f});
    return c.Take();
}

AdPicture DrawAdChoices(int size) {
    Canvas c(size, size);
    float s = float(size);
    Rgb blue{0.0f, 0.66f, 0.85f};
    // No gradient comes first, so the mark keeps a transparent background.
    c.Ring(s * 0.5f, s * 0.5f, s * 0.4f, s * 0.1f, blue);
    c.Triangle(s * 0.4f, s * 0.3f, s * 0.68f, s * 0.5f, s * 0.4f, s * 0.7f, blue);
    return c.Take();
}

AdCreative MakeCreative(AdFormat format, uint64_t requestNumber) {
    // The three remainders, by 5, 7 and 3, share no factor, so a full combination returns only
    // after 105 requests. Request 12 takes row 2, Summit Fizz, with variant 5 and a 128-pixel
    // icon.
    const Advertiser& a = kAdvertisers[requestNumber % kAdvertisers.size()];
    int variant = int(requestNumber % 7);
    AdCreative c;
    c.advertiser = a.name;
    c.headline = a.headline;
    c.body = a.body;
    c.callToAction = a.callToAction;
    c.store = a.store;
    c.price = a.price;
    c.starRating = a.rating;
    c.accent = a.accent;
    // Advertisers send icons of different sizes; the game scales the large ones down.
    constexpr int kIconSizes[] = {128, 192, 256};
    c.icon = DrawIcon(a.accent, variant, kIconSizes[requestNumber % 3]);
    // Banners show a small strip; the other formats a landscape picture.
    if (format == AdFormat::Banner)
        c.image = DrawImage(a.accent, variant, 300, 120);
    else
        c.image = DrawImage(a.accent, variant, 640, 336);
    c.adChoicesLogo = DrawAdChoices(40);
    return c;
}

}  // namespace services::detail
