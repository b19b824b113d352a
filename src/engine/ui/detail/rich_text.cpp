/*
 * Turns UTF-8 text into characters that each carry their own style. ParseRichText decodes the
 * bytes with DecodeUtf8, then walks the code points once, keeping a stack of open colours and a
 * count of open bold tags. A recognised tag changes that state and yields no character; other code
 * points are emitted with the style in force. The colour helpers report failure through an empty
 * optional, and the tag then stays in the text.
 */
#include "engine/ui/detail/rich_text.h"

#include <cctype>
#include <optional>
#include <string>

namespace engine::detail {

namespace {

std::optional<int> HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return int(c - '0');
    if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
    return std::nullopt;
}

// The match is exact and in lower case: "Red" is unknown.
std::optional<Color> NamedColor(const std::u32string& name) {
    struct Named {
        const char32_t* name;
        uint32_t rgb;
    };
    static const Named kNames[] = {
        {U"red", 0xFF0000},    {U"green", 0x008000},  {U"blue", 0x0000FF},   {U"white", 0xFFFFFF},
        {U"black", 0x000000},  {U"yellow", 0xFFFF00}, {U"cyan", 0x00FFFF},   {U"magenta", 0xFF00FF},
        {U"grey", 0x808080},   {U"gray", 0x808080},   {U"orange", 0xFFA500}, {U"lime", 0x00FF00},
        {U"purple", 0x800080}, {U"brown", 0xA52A2A},
    };
    for (const Named& n : kNames)
        if (name == n.name) return Color::FromHex(n.rgb);
    return std::nullopt;
}

std::optional<Color> ParseColor(const std::u32string& v) {
    if (v.empty()) return std::nullopt;
    if (v[0] != U'#') return NamedColor(v);
    // The lengths include the '#', so six or eight digits pass.
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        auto d = HexDigit(v[i]);
        if (!d) return std::nullopt;
        // Each digit adds four bits, so eight digits just fill the 32-bit value.
        value = value * 16 + uint32_t(*d);
    }
    return Color::FromHex(value, v.size() == 9);
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        size_t extra = 0;
        char32_t cp = 0;
        // The top bits of the lead byte give the number of continuation bytes. E2 82 AC starts
        // with 1110, so two follow, and cp grows from 2 to 0x82 to 0x20AC.
        if ((b >> 5) == 0x6) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b >> 4) == 0xE) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b >> 3) == 0x1E) {
            extra = 3;
            cp = b & 0x07;
        }
        // extra is still 0 for a stray continuation byte or an impossible lead; a sequence cut off
        // by the end of the text fails here too.
        bool ok = extra > 0 && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Skipping one byte lets decoding pick up at the next valid lead. A final E2 82 gives two
        // U+FFFD.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::vector<StyledChar> ParseRichText(std::string_view utf8, bool richText, bool bold) {
    std::vector<char32_t> cps = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(cps.size());
    std::vector<Color> colors;
    int boldDepth = 0;
    size_t i = 0;
    while (i < cps.size()) {
        if (richText && cps[i] == U'<') {
            size_t close = i + 1;
            // Stopping at another '<' leaves the first one as text, so the tag in "a < b <b>" is
            // still found.
            while (close < cps.size() && cps[close] != U'>' && cps[close] != U'<')
                ++close;
            if (close < cps.size() && cps[close] == U'>') {
                std::u32string tag(cps.begin() + long(i) + 1, cps.begin() + long(close));
                bool known = true;
                if (tag == U"b") {
                    ++boldDepth;
                } else if (tag == U"/b") {
                    // A closing tag without an opener is swallowed; a negative depth would cancel
                    // a later <b>.
                    if (boldDepth > 0) --boldDepth;
                } else if (tag == U"/color") {
                    if (!colors.empty()) colors.pop_back();
                } else if (tag.rfind(U"color=", 0) == 0) {
                    std::u32string value = tag.substr(6);
                    // The length test keeps a lone quote from serving as both the opening and the
                    // closing one.
                    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') &&
                        value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    if (auto c = ParseColor(value))
                        colors.push_back(*c);
                    else
                        known = false;
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown tag lands here with i still on '<', so it comes out character by character.
        StyledChar c;
        c.cp = cps[i];
        c.bold = bold || boldDepth > 0;
        if (!colors.empty()) {
            // The innermost colour wins: in <color=red>a<color=blue>b</color>c, b is blue and c is
            // red again.
            c.hasColor = true;
            c.color = colors.back();
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

}  // namespace engine::detail
