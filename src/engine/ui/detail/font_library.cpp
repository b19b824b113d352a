/*
 * Opens fonts through SDL_ttf and hands out glyph metrics, kerning and bitmaps packed into the UI
 * atlas. Face opens a font at one pixel size; Glyph and Kerning then serve measuring, which needs
 * no bitmap, and RasterizedGlyph adds the bitmap on first use. A font file's bytes are shared by
 * the sizes opened from it. Each face remembers the atlas epoch its bitmaps belong to, and a
 * differing epoch means they are gone and have to be drawn again.
 */
#include "engine/ui/detail/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine::detail {

FontLibrary::FontLibrary() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Debug::LogError(std::string("[UI] no font rasteriser: ") + TTF_GetError());
}

// Fonts are closed first, while SDL_ttf is still running and while files_, destroyed after this
// body, still holds the bytes they read from.
FontLibrary::~FontLibrary() {
    for (auto& [key, face] : faces_)
        if (face->font) TTF_CloseFont(face->font);
    faces_.clear();
    if (ttfReady_) TTF_Quit();
}

FontLibrary& FontLibrary::Get() {
    return Runtime::Current().Service<FontLibrary>();
}

const std::vector<uint8_t>* FontLibrary::FileBytes(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return &it->second;
    if (failed_.count(path)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) bytes.clear();
    if (bytes.empty()) {
        Debug::LogError("[UI] cannot read font " + path);
        failed_[path] = true;
        return nullptr;
    }
    return &files_.emplace(path, std::move(bytes)).first->second;
}

FontFace* FontLibrary::Face(const std::string& path, int pixelSize) {
    // Clamping comes before the key is built, so sizes 0 and 1 share one face and 5000 is opened
    // as 1024.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto key = std::make_pair(path, pixelSize);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    if (!ttfReady_) return nullptr;
    const auto* bytes = FileBytes(path);
    if (!bytes) return nullptr;
    // SDL reads straight from these bytes without copying them, so the entry in files_ has to
    // outlive the font. The 1 below makes SDL_ttf close rw itself, also when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) {
        Debug::LogError("[UI] cannot open font " + path + ": " + TTF_GetError());
        failed_[path] = true;
        files_.erase(path);
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    auto face = std::make_unique<FontFace>();
    face->font = f;
    face->pixelSize = pixelSize;
    face->ascent = TTF_FontAscent(f);
    face->descent = TTF_FontDescent(f);
    face->lineSkip = std::max(TTF_FontLineSkip(f), TTF_FontHeight(f));
    face->epoch = atlas_.epoch();
    return faces_.emplace(key, std::move(face)).first->second.get();
}

const GlyphInfo& FontLibrary::Glyph(FontFace& face, char32_t cp) {
    auto it = face.glyphs.find(cp);
    if (it != face.glyphs.end()) return it->second;
    GlyphInfo g;
    g.provided = TTF_GlyphIsProvided32(face.font, Uint32(cp)) != 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = advance;
    return face.glyphs.emplace(cp, g).first->second;
}

int FontLibrary::Kerning(FontFace& face, char32_t a, char32_t b) {
    return TTF_GetFontKerningSizeGlyphs32(face.font, Uint32(a), Uint32(b));
}

const GlyphInfo& FontLibrary::RasterizedGlyph(FontFace& face, char32_t cp) {
    // A face learns of an atlas restart here, on its next use. Its metrics stay valid; just the
    // bitmaps need drawing again.
    if (face.epoch != atlas_.epoch()) {
        for (auto& [c, g] : face.glyphs)
            g.rasterized = false;
        face.epoch = atlas_.epoch();
    }
    GlyphInfo& g = const_cast<GlyphInfo&>(Glyph(face, cp));
    if (!g.rasterized) Rasterize(face, cp, g);
    return g;
}

void FontLibrary::Rasterize(FontFace& face, char32_t cp, GlyphInfo& g) {
    // Set before any work, so a glyph that is blank or fails to render is not tried again on every
    // call.
    g.rasterized = true;
    g.hasBitmap = false;
    if (cp == U' ' || cp == U'\t' || cp == 0xA0) return;
    SDL_Surface* s =
        TTF_RenderGlyph32_Blended(face.font, Uint32(cp), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        SDL_FreeSurface(s);
        return;
    }
    SDL_LockSurface(argb);
    // Trim to the inked area; the surface's row 0 is the ascent line and its pen origin sits
    // right of any negative left bearing.
    int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
    auto alphaAt = [&](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        return uint8_t(row[x] >> 24);
    };
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // With no inked pixel x1 is still -1 and x0 the full width, so a blank glyph takes no slot.
    if (x1 >= x0) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(face.font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance);
        // With minx -2 the surface starts 2 pixels left of the pen, so penX is 2 and ink in column
        // 0 gets left = -2. Likewise ascent 20 and first inked row 6 give top = -14, which is 14
        // pixels above the baseline.
        int penX = std::max(0, -minx);
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::vector<uint8_t> alpha(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                alpha[size_t(y) * w + x] = alphaAt(x0 + x, y0 + y);
        int epoch = atlas_.epoch();
        if (atlas_.Insert(w, h, alpha.data(), w, &g.slot)) {
            g.hasBitmap = true;
            g.left = x0 - penX;
            g.top = y0 - face.ascent;
        } else if (atlas_.epoch() != epoch) {
            // The atlas started over: this glyph gets the first place on the fresh page.
            face.epoch = atlas_.epoch();
            for (auto& [c, other] : face.glyphs)
                other.rasterized = false;
            // The loop above cleared g as well, since it lives in the same map. Other faces notice
            // the new epoch in RasterizedGlyph.
            g.rasterized = true;
            if (atlas_.Insert(w, h, alpha.data(), w, &g.slot)) {
                g.hasBitmap = true;
                g.left = x0 - penX;
                g.top = y0 - face.ascent;
            }
        }
    }
    SDL_UnlockSurface(argb);
    // Without a conversion argb is s itself, which must be freed just once.
    if (argb != s) SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
}

}  // namespace engine::detail
