/*
 * Turns catalogue entries into the plain values that thumbnails are painted from.
 * LooksFromCatalogues walks the bike, rider, colour, rim and wheel lists in their own order and
 * translates text into enums and colours through the Parse functions, which return nothing for
 * text they do not know. The caller then puts in a fallback, so one bad name costs a warning and a
 * default look instead of the whole set.
 */
#include "game/art/art_looks.h"

#include <array>
#include <utility>

#include "engine/log.h"

namespace flipline {

using engine::Color;

namespace {

// Exact, case-sensitive match by linear scan; E and N are deduced, so one function serves the
// three tables below.
template <class E, size_t N>
std::optional<E> Lookup(const std::array<std::pair<const char*, E>, N>& table,
                        std::string_view name) {
    for (auto& [key, value] : table)
        if (name == key) return value;
    return std::nullopt;
}

constexpr std::array<std::pair<const char*, BikeStyle>, 8> kBikeStyles{{
    {"dirt", BikeStyle::Dirt},
    {"trail", BikeStyle::Trail},
    {"minicross", BikeStyle::Minicross},
    {"enduro", BikeStyle::Enduro},
    {"sport", BikeStyle::Sport},
    {"stunt", BikeStyle::Stunt},
    {"cruiser", BikeStyle::Cruiser},
    {"racer", BikeStyle::Racer},
}};

constexpr std::array<std::pair<const char*, RimPattern>, 6> kRimPatterns{{
    {"spokes_24", RimPattern::Spokes24},
    {"spokes_12", RimPattern::Spokes12},
    {"star_5", RimPattern::Star5},
    {"disc", RimPattern::Disc},
    {"y_6", RimPattern::Y6},
    {"split_10", RimPattern::Split10},
}};

constexpr std::array<std::pair<const char*, TyreLook>, 6> kTyreLooks{{
    {"knobby_black", TyreLook::KnobbyBlack},
    {"street_black", TyreLook::StreetBlack},
    {"knobby_red", TyreLook::KnobbyRed},
    {"slick_grey", TyreLook::SlickGrey},
    {"knobby_white", TyreLook::KnobbyWhite},
    {"gold_wall", TyreLook::GoldWall},
}};

// Reads three components as they stand, with no scaling from 0..255. Every element is checked,
// extra ones included, so [0.1, 0.2, 0.3, "x"] gives the fallback. No warning is logged.
Color ColorOf(const nlohmann::json& look, const char* key, Color fallback) {
    auto it = look.find(key);
    if (it == look.end() || !it->is_array() || it->size() < 3) return fallback;
    for (auto& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void Warn(const std::string& what) {
    engine::Debug::LogWarning("[Art] " + what);
}

// Uses the first colour entry whose index equals the bike's _defaultColorID. An unreadable paint
// ends the search rather than trying a later duplicate. That case and a missing entry both give
// the light grey at the end, but only the unreadable one warns.
Color BikePaint(const Catalogues& c, const BikeData& bike) {
    for (const ColorModel& m : c.colors.listItem)
        if (m.index == bike._defaultColorID) {
            if (auto col = ParseHexColor(m.materialGara)) return *col;
            Warn("colour " + std::to_string(m.index) + " has no readable paint '" + m.materialGara +
                 "'");
            break;
        }
    return Color::FromHex(0xE8E8E8u);
}

}  // namespace

// At most one leading '#' is dropped, so "##12345" still has six characters left but fails on the
// second '#'.
std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    uint32_t v = 0;
    for (char ch : text) {
        int digit;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            return std::nullopt;
        // Shifts in one hex digit at a time: "1A" goes 1, then 1 * 16 + 10 = 26. Six digits fill
        // 24 bits, so v cannot overflow.
        v = v * 16 + uint32_t(digit);
    }
    return Color::FromHex(v);
}

std::optional<BikeStyle> ParseBikeStyle(std::string_view name) {
    return Lookup(kBikeStyles, name);
}
std::optional<RimPattern> ParseRimPattern(std::string_view name) {
    return Lookup(kRimPatterns, name);
}
std::optional<TyreLook> ParseTyreLook(std::string_view name) {
    return Lookup(kTyreLooks, name);
}

ArtLooks LooksFromCatalogues(const Catalogues& c) {
    ArtLooks looks;
    for (const BikeData& b : c.bikes.listBike) {
        BikeThumbLook l{b.index, BikeStyle::Dirt, BikePaint(c, b)};
        // A look without "style" ends in the warning below and keeps Dirt, but a "style" that is
        // not a string makes value() throw.
        std::string style = b.look.value("style", std::string{});
        if (auto s = ParseBikeStyle(style))
            l.style = *s;
        else
            Warn("bike " + std::to_string(b.index) + " has an unknown style '" + style + "'");
        looks.bikes.push_back(l);
    }
    for (const CharacterData& ch : c.characters.listCharacter)
        looks.riders.push_back({ch.index, ColorOf(ch.look, "suit", Color::FromHex(0x26324Au)),
                                ColorOf(ch.look, "helmet", Color::FromHex(0xD23C2Du)),
                                ColorOf(ch.look, "boots", Color::FromHex(0x1A1A1Au))});
    for (const ColorModel& m : c.colors.listItem) {
        auto col = ParseHexColor(m.materialGara);
        // Bikes using this colour have already warned about it in BikePaint; the swatch itself
        // turns gray.
        if (!col) Warn("colour " + std::to_string(m.index) + " has an unreadable paint");
        looks.colors.push_back({m.index, col.value_or(Color::gray())});
    }
    for (const RimModel& r : c.rims.listItem) {
        auto p = ParseRimPattern(r.rimTemplate);
        if (!p)
            Warn("rim " + std::to_string(r.index) + " has an unknown pattern '" + r.rimTemplate +
                 "'");
        looks.rims.push_back({r.index, p.value_or(RimPattern::Spokes24)});
    }
    for (const WheelModel& w : c.wheels.listItem) {
        auto t = ParseTyreLook(w.materialWheel);
        if (!t)
            Warn("wheel " + std::to_string(w.index) + " has an unknown tyre '" + w.materialWheel +
                 "'");
        looks.wheels.push_back({w.index, t.value_or(TyreLook::KnobbyBlack)});
    }
    looks.levelCount = int(c.levels.listLevel.size());
    return looks;
}

}  // namespace flipline
