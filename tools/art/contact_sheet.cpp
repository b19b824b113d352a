/*
 * Lays pictures out in rows and draws them, with their names, into one RGBA buffer that becomes
 * the returned texture. It works in two passes, because the buffer can be allocated only once the
 * layout has given the sheet's height. The first pass records a position and scale per picture,
 * and the second blends picture and label onto the check. The recorded places point into the
 * caller's items, so that vector must stay unchanged during the call.
 */
#include "contact_sheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace art_tool {

namespace {

constexpr int kGap = 12;
constexpr int kLabel = 18;

// The part before the first underscore, so "icon_settings" gives "icon". Thumbnails keep two
// parts, so "thumb_bike_7" gives "thumb_bike". A name with no underscore, or a thumbnail with just
// one, is its own family.
std::string Family(const std::string& name) {
    size_t a = name.find('_');
    if (a == std::string::npos) return name;
    if (name.compare(0, a, "thumb") == 0) {
        size_t b = name.find('_', a + 1);
        return name.substr(0, b);
    }
    return name.substr(0, a);
}

// Goes by the longer side, and the limits are exclusive: 500 pixels stays at full size, 501 to
// 1000 is halved, and 1001 is quartered.
float ScaleFor(const engine::Texture& t) {
    int big = std::max(t.width(), t.height());
    if (big > 1000) return 0.25f;
    if (big > 500) return 0.5f;
    return 1.0f;
}

// Straight-alpha "over" of one pixel.
void Over(std::vector<uint8_t>& px, size_t i, float r, float g, float b, float a) {
    // The alpha byte at i + 3 is left alone: the check is laid down opaque, so the blended pixel
    // stays opaque too.
    float dr = px[i] / 255.0f, dg = px[i + 1] / 255.0f, db = px[i + 2] / 255.0f;
    px[i] = uint8_t(std::lround((r * a + dr * (1 - a)) * 255.0f));
    px[i + 1] = uint8_t(std::lround((g * a + dg * (1 - a)) * 255.0f));
    px[i + 2] = uint8_t(std::lround((b * a + db * (1 - a)) * 255.0f));
}

// Box-filtered copy of `t` scaled by `s`, composited at (ox, oy).
void Blit(std::vector<uint8_t>& px, int sheetW, const engine::Texture& t, float s, int ox, int oy) {
    // The floor of 1 keeps thin pictures visible: 3 pixels at scale 0.25 would otherwise truncate
    // to 0.
    int w = std::max(1, int(t.width() * s)), h = std::max(1, int(t.height() * s));
    if (s > 1.0f) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Enlarging repeats the nearest source pixel without smoothing: at scale 2,
                // columns 0 and 1 both read source column 0.
                const uint8_t* p = &t.pixels()[(size_t(int(y / s)) * t.width() + int(x / s)) * 4];
                Over(px, (size_t(oy + y) * sheetW + ox + x) * 4, p[0] / 255.0f, p[1] / 255.0f,
                     p[2] / 255.0f, p[3] / 255.0f);
            }
        return;
    }
    // Side of the square of source pixels averaged into one sheet pixel: 0.25 gives 4, and 1.0
    // gives 1, a plain copy.
    int step = std::max(1, int(std::lround(1.0f / s)));
    const auto& src = t.pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            // Boxes are cut off at the picture's right and bottom edges, and n counts the pixels
            // really read, so the average stays right there.
            for (int sy = y * step; sy < std::min(t.height(), (y + 1) * step); ++sy)
                for (int sx = x * step; sx < std::min(t.width(), (x + 1) * step); ++sx) {
                    const uint8_t* p = &src[(size_t(sy) * t.width() + sx) * 4];
                    // Colour is weighted by alpha so that clear pixels do not tint the edges. One
                    // opaque red pixel and three clear ones sum to r = 1, a = 1, n = 4, which
                    // draws pure red at alpha 0.25.
                    float pa = p[3] / 255.0f;
                    r += p[0] / 255.0f * pa;
                    g += p[1] / 255.0f * pa;
                    b += p[2] / 255.0f * pa;
                    a += pa;
                    ++n;
                }
            // A fully clear box leaves the check showing, and skipping it avoids dividing by a
            // zero alpha sum.
            if (n == 0 || a <= 0.0f) continue;
            Over(px, (size_t(oy + y) * sheetW + ox + x) * 4, r / a, g / a, b / a, a / float(n));
        }
}

void Label(std::vector<uint8_t>& px, int sheetW, int sheetH, TTF_Font* font,
           const std::string& text, int x, int y) {
    // Without a font the sheet is still made, just without names.
    if (!font) return;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{230, 234, 240, 255});
    if (!raw) return;
    // On little-endian machines this format lies in memory as R, G, B, A, the byte order in which
    // the loop below reads it.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return;
    // Text is cut at the right and bottom edges; otherwise a long name would run on into the next
    // pixel row or past the buffer.
    for (int sy = 0; sy < s->h && y + sy < sheetH; ++sy)
        for (int sx = 0; sx < s->w && x + sx < sheetW; ++sx) {
            const uint8_t* p = static_cast<uint8_t*>(s->pixels) + sy * s->pitch + sx * 4;
            Over(px, (size_t(y + sy) * sheetW + x + sx) * 4, p[0] / 255.0f, p[1] / 255.0f,
                 p[2] / 255.0f, p[3] / 255.0f);
        }
    SDL_FreeSurface(s);
}

struct Placed {
    const SheetItem* item;
    float scale;
    int x, y, w, h;
};

}  // namespace

std::shared_ptr<engine::Texture> RenderContactSheet(const std::vector<SheetItem>& items,
                                                    int sheetWidth, float zoom) {
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowH = 0;
    std::string family;
    for (const SheetItem& it : items) {
        const engine::Texture& t = *it.sprite->texture;
        float s = zoom > 0.0f ? zoom : ScaleFor(t);
        int w = int(t.width() * s), h = int(t.height() * s);
        // Small pictures still get a cell 120 pixels wide, which leaves room for the name beneath.
        int cellW = std::max(w, 120);
        bool newFamily = !family.empty() && Family(it.name) != family;
        // A row is broken only if it already holds something, so no empty rows appear. On a
        // 2048-pixel sheet, 120-pixel cells sit 132 apart from x = 12, so 15 fit and the
        // sixteenth, at 1992, wraps.
        if ((newFamily || x + cellW + kGap > sheetWidth) && x > kGap) {
            x = kGap;
            y += rowH + kLabel + kGap;
            rowH = 0;
        }
        family = Family(it.name);
        placed.push_back({&it, s, x, y, w, h});
        x += cellW + kGap;
        rowH = std::max(rowH, h);
    }
    // The last row has had no break to add its height, so it is added here. With no items the
    // sheet is 12 + 0 + 18 + 12 = 42 pixels high.
    int sheetH = y + rowH + kLabel + kGap;
    std::vector<uint8_t> px(size_t(sheetWidth) * sheetH * 4);
    for (int py = 0; py < sheetH; ++py)
        for (int qx = 0; qx < sheetWidth; ++qx) {
            uint8_t v = ((qx / 8 + py / 8) % 2) ? 52 : 44;
            size_t i = (size_t(py) * sheetWidth + qx) * 4;
            px[i] = v;
            px[i + 1] = uint8_t(v + 4);
            px[i + 2] = uint8_t(v + 12);
            px[i + 3] = 255;
        }
    // SDL_ttf is started only if it is not running yet, and it is left running afterwards.
    bool ttf = TTF_WasInit() || TTF_Init() == 0;
    TTF_Font* font =
        ttf ? TTF_OpenFont(engine::Font::Default()->regularPath().c_str(), 12) : nullptr;
    for (const Placed& p : placed) {
        Blit(px, sheetWidth, *p.item->sprite->texture, p.scale, p.x, p.y);
        Label(px, sheetWidth, sheetH, font, p.item->name, p.x, p.y + p.h + 2);
    }
    if (font) TTF_CloseFont(font);
    return std::make_shared<engine::Texture>(sheetWidth, sheetH, std::move(px));
}

}  // namespace art_tool
