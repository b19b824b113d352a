#pragma once
// Internal: open font faces (one per file and pixel size), glyph metrics and rasterised glyphs
// in the UI atlas. Each (face, size, glyph) is rasterised once. Per run (a runtime service).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/detail/glyph_atlas.h"

struct _TTF_Font;

namespace engine::detail {

struct GlyphInfo {
    int advance = 0;
    bool provided = false;  // the face has a glyph of its own for the character
    bool rasterized = false;
    bool hasBitmap = false;
    AtlasSlot slot;  // in the atlas
    int left = 0;    // ink left edge from the pen
    int top = 0;     // ink top edge from the baseline, downwards positive
};

struct FontFace {
    _TTF_Font* font = nullptr;
    int pixelSize = 0;
    int ascent = 0;
    int descent = 0;  // negative: below the baseline
    int lineSkip = 0;
    std::unordered_map<char32_t, GlyphInfo> glyphs;
    int epoch = 0;  // atlas epoch the rasterised glyphs belong to
};

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static FontLibrary& Get();

    // Null (logged once per file) when the file cannot be read.
    FontFace* Face(const std::string& path, int pixelSize);
    const GlyphInfo& Glyph(FontFace& face, char32_t cp);
    // The glyph with its bitmap in the atlas.
    const GlyphInfo& RasterizedGlyph(FontFace& face, char32_t cp);
    int Kerning(FontFace& face, char32_t a, char32_t b);

    GlyphAtlas& atlas() { return atlas_; }

  private:
    const std::vector<uint8_t>* FileBytes(const std::string& path);
    void Rasterize(FontFace& face, char32_t cp, GlyphInfo& g);

    bool ttfReady_ = false;
    std::map<std::string, std::vector<uint8_t>> files_;
    std::map<std::string, bool> failed_;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
    GlyphAtlas atlas_;
};

}  // namespace engine::detail
