#pragma once
// What the catalogue thumbnails are painted from: each bike's style and paint, each rider's
// outfit colours, the paint swatches, rim patterns and tyre looks, and how many levels exist.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "game/data/catalogue_files.h"

namespace flipline {

enum class BikeStyle { Dirt, Trail, Minicross, Enduro, Sport, Stunt, Cruiser, Racer };
enum class RimPattern { Spokes24, Spokes12, Star5, Disc, Y6, Split10 };
enum class TyreLook { KnobbyBlack, StreetBlack, KnobbyRed, SlickGrey, KnobbyWhite, GoldWall };

// A tyre's colours and tread, for its thumbnail and for the tyres of the bikes in the world.
struct TyreColors {
    engine::Color rubber;
    engine::Color tread;  // knobs and grooves
    bool knobby = false;
    bool grooves = false;               // street tread lines
    std::optional<engine::Color> wall;  // a coloured sidewall ring
};
TyreColors TyreColorsFor(TyreLook look);

struct BikeThumbLook {
    int index = 0;
    BikeStyle style = BikeStyle::Dirt;
    engine::Color paint = engine::Color::white();
};
struct RiderThumbLook {
    int index = 0;
    engine::Color suit, helmet, boots;
};
struct SwatchLook {
    int index = 0;
    engine::Color color;
};
struct RimThumbLook {
    int index = 0;
    RimPattern pattern = RimPattern::Spokes24;
};
struct WheelThumbLook {
    int index = 0;
    TyreLook tyre = TyreLook::KnobbyBlack;
};

struct ArtLooks {
    std::vector<BikeThumbLook> bikes;
    std::vector<RiderThumbLook> riders;
    std::vector<SwatchLook> colors;
    std::vector<RimThumbLook> rims;
    std::vector<WheelThumbLook> wheels;
    int levelCount = 0;
};

// Unknown style, pattern or tyre names fall back to the first kind, with a warning naming the
// entry; a bike's paint is its default colour entry.
ArtLooks LooksFromCatalogues(const Catalogues& c);

// "#RRGGBB" (or "RRGGBB"); nothing when malformed.
std::optional<engine::Color> ParseHexColor(std::string_view text);
std::optional<BikeStyle> ParseBikeStyle(std::string_view name);
std::optional<RimPattern> ParseRimPattern(std::string_view name);
std::optional<TyreLook> ParseTyreLook(std::string_view name);

}  // namespace flipline
