#pragma once
// Internal: UTF-8 text with optional markup into styled characters. Understood tags:
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> ... </color> (nested), <b> ... </b>.
// Anything else that looks like a tag is kept as text.
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine::detail {

struct StyledChar {
    char32_t cp = 0;
    bool bold = false;
    bool hasColor = false;
    Color color;
};

std::vector<StyledChar> ParseRichText(std::string_view utf8, bool richText, bool bold);
// Plain decoding; invalid bytes become U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace engine::detail
