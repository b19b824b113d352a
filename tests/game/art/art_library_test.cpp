/*
 * Checks the painted art against its promises by asking the run's library for sprites by name and
 * reading the pixels back. The helpers at the top turn two or more pictures into one number, such
 * as a share of differing pixels or a colour distance, and the tests hold that number against a
 * threshold. The fixture hands the library the shipped catalogues before a test body starts, so
 * thumbnails can be compared with the same data they were painted from. Other tests cover how long
 * sprites are kept, when they are repainted, and how catalogue text becomes looks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/art/art_library.h"
#include "game/data/catalogue_files.h"
#include "support/runtime_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
// A relative path, so without a definition from the build the tests must run from the directory
// that holds "assets".
#define FLIPLINE_ASSETS_DIR "assets"
#endif

using namespace flipline;
using engine::Color;
using engine::SpritePtr;

namespace {

// A group of pictures that share one size in pixels.
struct Family {
    std::vector<std::string> names;
    int width, height;
};

// Counts from 1, as the catalogue indices do: ("thumb_rim_", 6) gives thumb_rim_1 to thumb_rim_6.
// A count of 0 gives an empty list.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

// Feeds the size table, the silhouette comparison and the tint test, so a name added here is at
// once held to all three.
const std::vector<std::string> kGlyphs = {
    "icon_star",   "icon_star_empty", "icon_lock",        "icon_play",         "icon_pause",
    "icon_home",   "icon_settings",   "icon_retry",       "icon_next",         "icon_back",
    "icon_close",  "icon_check",      "icon_spin",        "icon_gift",         "icon_calendar",
    "icon_video",  "icon_hand",       "icon_sound_on",    "icon_sound_off",    "icon_music",
    "icon_trophy", "icon_flip",       "icon_upgrade",     "icon_speed",        "icon_accel",
    "icon_brake",  "icon_gas",        "icon_rotate_left", "icon_rotate_right", "icon_shop",
    "icon_bike",   "icon_rider",      "icon_paint",       "icon_rim",          "icon_wheel",
    "icon_timer",  "icon_language",   "icon_levels"};

// Shared by the size table, the pairwise comparison and the rounded corner check. The colour
// samples are a separate list inside the flag test.
const std::vector<std::string> kFlags = {"flag_en", "flag_fr", "flag_de", "flag_es", "flag_it",
                                         "flag_pt", "flag_ru", "flag_tr", "flag_vi", "flag_id",
                                         "flag_ja", "flag_ko", "flag_zh", "flag_th", "flag_br"};

// These names are spelled out again in the size table, under their several sizes, so the two lists
// have to be kept in step by hand.
const std::vector<std::string> kSliced = {
    "button_green", "button_blue", "button_orange", "button_red",   "button_grey",
    "button_gold",  "panel_dark",  "panel_light",   "panel_header", "badge_circle",
    "bar_track",    "bar_fill",    "toast_bg",      "tile_normal",  "tile_choose"};

// Every picture the screens ask for, with its size.
std::vector<Family> ExpectedFamilies() {
    // The first test compares these names with the library's own list in both directions. A
    // picture added to or dropped from the library therefore fails until this table follows.
    return {
        {{"icon_gold", "icon_diamond"}, 128, 128},
        {{"icon_gold_pile", "icon_diamond_pile"}, 256, 192},
        {Numbered("thumb_bike_", 8), 256, 160},
        {Numbered("thumb_rider_", 6), 192, 192},
        {Numbered("thumb_color_", 8), 160, 160},
        {Numbered("thumb_rim_", 6), 160, 160},
        {Numbered("thumb_wheel_", 6), 160, 160},
        {Numbered("thumb_level_", 20), 256, 160},
        {kGlyphs, 128, 128},
        {kFlags, 144, 96},
        {{"button_green", "button_blue", "button_orange", "button_red", "button_grey",
          "button_gold", "toast_bg"},
         160,
         96},
        {{"panel_dark", "panel_light"}, 160, 160},
        {{"panel_header"}, 256, 96},
        {{"badge_circle"}, 64, 64},
        {{"bar_track", "bar_fill"}, 96, 40},
        {{"loading_bg_1", "loading_bg_2", "loading_bg_3", "loading_bg_4", "loading_bg_5",
          "splash_bg"},
         1280,
         720},
        {{"logo_flipline"}, 768, 256},
        {{"logo_emblem"}, 256, 256},
        {{"spin_sector"}, 512, 512},
        {{"spin_rim"}, 768, 768},
        {{"spin_hub"}, 192, 192},
        {{"spin_pointer"}, 160, 224},
        {{"fx_rays"}, 512, 512},
        {{"fx_sparkle"}, 96, 96},
        {{"reward_bg_bike", "reward_bg_rider", "reward_bg_item"}, 512, 320},
        {{"tile_normal", "tile_choose"}, 160, 200},
    };
}

// Row 0 is the top of the picture. Nothing is clamped here, so callers keep x and y inside the
// texture.
Color Px(const SpritePtr& s, int x, int y) {
    return s->texture->GetPixel(x, y);
}

float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// Share of pixels that differ noticeably (colour or coverage).
float DifferentShare(const SpritePtr& a, const SpritePtr& b) {
    const auto& pa = a->texture->pixels();
    const auto& pb = b->texture->pixels();
    // Pictures of unequal size count as wholly different, which also keeps the index into pb
    // within bounds below.
    if (pa.size() != pb.size()) return 1.0f;
    size_t differ = 0;
    for (size_t i = 0; i < pa.size(); i += 4) {
        // The widest gap among the four channels decides, not their sum. With red 200 against 224
        // the gap is 24 and the pixel still counts as equal; 225 makes it differ.
        int d = 0;
        for (int c = 0; c < 4; ++c)
            d = std::max(d, std::abs(int(pa[i + c]) - int(pb[i + c])));
        if (d > 24) ++differ;
    }
    return float(differ) / float(pa.size() / 4);
}

// Share of pixels where one shape covers and the other does not.
float SilhouetteDifference(const SpritePtr& a, const SpritePtr& b) {
    // Both pictures must have the same size, because pb is indexed by the length of pa.
    const auto& pa = a->texture->pixels();
    const auto& pb = b->texture->pixels();
    size_t differ = 0, covered = 0;
    for (size_t i = 3; i < pa.size(); i += 4) {
        // Starting at byte 3 and stepping by 4 visits only the alpha bytes. Half coverage is the
        // cut, so soft edges fall to one side or the other.
        bool ina = pa[i] > 128, inb = pb[i] > 128;
        // The share is taken of the area covered by either shape, so empty surroundings do not
        // water it down. Shapes of 100 and 90 pixels with 80 in common cover 110 and differ in 30,
        // which gives 0.27.
        covered += ina || inb;
        differ += ina != inb;
    }
    // Two empty pictures count as identical, so they fail a minimum difference instead of dividing
    // by zero.
    return covered ? float(differ) / float(covered) : 0.0f;
}

// Here the share is of the whole picture, transparent surroundings included.
float CoveredShare(const SpritePtr& s) {
    const auto& p = s->texture->pixels();
    size_t covered = 0;
    for (size_t i = 3; i < p.size(); i += 4)
        covered += p[i] > 128;
    return float(covered) / float(p.size() / 4);
}

// The stand-in for unknown names is a magenta and black check.
bool LooksLikePlaceholder(const SpritePtr& s) {
    // Only exact magenta counts, and it must fill more than a quarter of the pixels: over 4096 of
    // the 16384 in a 128 by 128 picture. A few magenta pixels in real art do not trigger it.
    const auto& p = s->texture->pixels();
    size_t magenta = 0;
    for (size_t i = 0; i < p.size(); i += 4)
        magenta += p[i] == 255 && p[i + 1] == 0 && p[i + 2] == 255;
    return magenta * 4 > p.size() / 4;
}

// Looks the library up through Current() on each call instead of keeping a reference, because
// Restart() gives the new run a different library.
class ArtLibraryTest : public testing_support::RuntimeTest {
  protected:
    // The base set-up has to come first, since the library belongs to the run that it prepares.
    void SetUp() override {
        RuntimeTest::SetUp();
        catalogues = ReadCatalogues(std::string(FLIPLINE_ASSETS_DIR) + "/data");
        library().UseCatalogues(catalogues);
    }
    ArtLibrary& library() { return ArtLibrary::Current(); }
    SpritePtr Get(const std::string& name) { return library().Get(name); }

    // Compares each unordered pair once, since j starts after i; 20 names make 190 comparisons.
    // The checks do not abort, so one run reports all the pairs that look alike. The share must be
    // above minShare, not equal to it.
    void ExpectPairwiseDifferent(const std::vector<std::string>& names, float minShare,
                                 bool silhouettes = false) {
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j) {
                auto a = Get(names[i]), b = Get(names[j]);
                float d = silhouettes ? SilhouetteDifference(a, b) : DifferentShare(a, b);
                EXPECT_GT(d, minShare) << names[i] << " and " << names[j] << " look alike";
            }
    }

    // The data the library was given, kept so that tests can look up expected colours and build
    // altered looks from it.
    Catalogues catalogues;
};

}  // namespace

TEST_F(ArtLibraryTest, EveryNamedPictureIsPaintedAtItsSize) {
    std::set<std::string> expected;
    for (const Family& f : ExpectedFamilies())
        for (const std::string& name : f.names) {
            expected.insert(name);
            // Knows() is asked first because an unknown name still yields a sprite, so a null
            // check alone would not notice it.
            ASSERT_TRUE(library().Knows(name)) << name;
            SpritePtr s = Get(name);
            // Stops the test here, as the checks below go through both pointers.
            ASSERT_TRUE(s && s->texture) << name;
            EXPECT_EQ(s->texture->width(), f.width) << name;
            EXPECT_EQ(s->texture->height(), f.height) << name;
            EXPECT_EQ(s->rect.width, float(f.width)) << name;
            EXPECT_EQ(s->name, name);
            // For a 128 by 128 icon this asks for at least 492 pixels that are more than half
            // opaque.
            EXPECT_GT(CoveredShare(s), 0.03f) << name << " is (nearly) empty";
            EXPECT_FALSE(LooksLikePlaceholder(s)) << name;
        }
    auto names = library().Names();
    // A set swallows repeats, so equal sizes prove that no name is listed twice. Comparing the
    // sets afterwards catches names lacking on either side.
    std::set<std::string> listed(names.begin(), names.end());
    EXPECT_EQ(listed.size(), names.size()) << "a name is listed twice";
    EXPECT_EQ(listed, expected);
}

// The limits are shares of the whole picture: 0.2 for a 160 by 160 swatch means more than 5120
// differing pixels. Glyphs are all white, so they are compared by shape, and their 0.1 is a share
// of the covered area.
TEST_F(ArtLibraryTest, ThumbnailsOfAFamilyDifferFromEachOther) {
    ExpectPairwiseDifferent(Numbered("thumb_rider_", 6), 0.05f);
    ExpectPairwiseDifferent(Numbered("thumb_color_", 8), 0.2f);
    ExpectPairwiseDifferent(Numbered("thumb_rim_", 6), 0.05f);
    ExpectPairwiseDifferent(Numbered("thumb_wheel_", 6), 0.05f);
    ExpectPairwiseDifferent(Numbered("thumb_level_", 20), 0.1f);
    ExpectPairwiseDifferent({"loading_bg_1", "loading_bg_2", "loading_bg_3", "loading_bg_4",
                             "loading_bg_5", "splash_bg"},
                            0.3f);
    ExpectPairwiseDifferent(kFlags, 0.05f);
    ExpectPairwiseDifferent(kGlyphs, 0.1f, true);
}

TEST_F(ArtLibraryTest, EachBikeStyleHasItsOwnSilhouette) {
    // Shape alone, colour aside: the eight styles must not be recolours of each other.
    ExpectPairwiseDifferent(Numbered("thumb_bike_", 8), 0.08f, true);
}

TEST_F(ArtLibraryTest, BikeThumbnailsWearTheirDefaultColour) {
    for (const BikeData& bike : catalogues.bikes.listBike) {
        // Found by the colour's index, not by its position in the list. The hex text is
        // dereferenced unchecked, so the catalogue has to hold readable colours.
        Color paint;
        for (const ColorModel& m : catalogues.colors.listItem)
            if (m.index == bike._defaultColorID) paint = *ParseHexColor(m.materialGara);
        SpritePtr s = Get("thumb_bike_" + std::to_string(bike.index));
        size_t near = 0;
        for (int y = 0; y < s->texture->height(); ++y)
            for (int x = 0; x < s->texture->width(); ++x) {
                Color c = Px(s, x, y);
                // Alpha is tested as well because Distance() ignores it; half-transparent edge
                // pixels would otherwise count as paint.
                near += c.a > 0.9f && Distance(c, paint) < 0.1f;
            }
        EXPECT_GT(near, 300u) << "bike " << bike.index << " shows little of its paint";
    }
    // Another paint gives another picture of the same bike.
    ArtLooks looks = LooksFromCatalogues(catalogues);
    // Holding the old sprite keeps its address in use, so the pointer comparison below cannot be
    // fooled by a new sprite placed at the same spot.
    SpritePtr before = Get("thumb_bike_1");
    // Entry 0 of the looks is the bike shown by thumb_bike_1: the list counts from 0, the names
    // from 1.
    looks.bikes[0].paint = Color(0.1f, 0.9f, 0.2f);
    library().UseLooks(looks);
    SpritePtr after = Get("thumb_bike_1");
    EXPECT_NE(before, after);
    EXPECT_GT(DifferentShare(before, after), 0.04f);
    EXPECT_LT(SilhouetteDifference(before, after), 0.01f) << "only the colour changes";
}

TEST_F(ArtLibraryTest, RiderAndSwatchThumbnailsUseTheirCatalogueColours) {
    for (const ColorModel& m : catalogues.colors.listItem) {
        SpritePtr s = Get("thumb_color_" + std::to_string(m.index));
        Color paint = *ParseHexColor(m.materialGara);
        // The middle of the blob is the paint itself (lit a little).
        EXPECT_LT(Distance(Px(s, 80, 84), paint), 0.2f) << m.materialGara;
    }
    for (const CharacterData& ch : catalogues.characters.listCharacter) {
        SpritePtr s = Get("thumb_rider_" + std::to_string(ch.index));
        // Reads a look entry as red, green and blue in the 0 to 1 range. The key must exist and
        // hold at least three numbers.
        auto col = [&](const char* key) {
            auto& v = ch.look[key];
            return Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        };
        // Counted apart, so a rider that shows plenty of suit cannot make up for a helmet in the
        // wrong colour. Each needs more than 300 of the 36864 pixels.
        size_t suit = 0, helmet = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 192; ++x) {
                Color c = Px(s, x, y);
                if (c.a < 0.9f) continue;
                suit += Distance(c, col("suit")) < 0.12f;
                helmet += Distance(c, col("helmet")) < 0.12f;
            }
        EXPECT_GT(suit, 300u) << "rider " << ch.index;
        EXPECT_GT(helmet, 300u) << "rider " << ch.index;
    }
}

TEST_F(ArtLibraryTest, FlagsShowTheirColoursInTheRightPlaces) {
    // One spot on a card and the colour expected there. The fractions run from the left and from
    // the top, and must stay below 1 to land inside the picture.
    struct Sample {
        float x, y;  // fractions of the card
        uint32_t rgb;
    };
    struct Case {
        const char* name;
        std::vector<Sample> samples;
    };
    // All but two of the samples sit at half height or lower, away from the lightened top of the
    // card.
    const Case cases[] = {
        {"flag_fr", {{0.17f, 0.55f, 0x0055A4}, {0.5f, 0.55f, 0xFFFFFF}, {0.83f, 0.55f, 0xEF4135}}},
        {"flag_it", {{0.17f, 0.55f, 0x009246}, {0.5f, 0.55f, 0xFFFFFF}, {0.83f, 0.55f, 0xCE2B37}}},
        {"flag_de", {{0.5f, 0.5f, 0xDD0000}, {0.5f, 0.85f, 0xFFCE00}}},
        {"flag_ru", {{0.5f, 0.5f, 0x0039A6}, {0.5f, 0.85f, 0xD52B1E}}},
        {"flag_id", {{0.5f, 0.75f, 0xFFFFFF}}},
        {"flag_es", {{0.5f, 0.55f, 0xF1BF00}, {0.5f, 0.9f, 0xAA151B}}},
        {"flag_th", {{0.5f, 0.55f, 0x2D2A4A}, {0.5f, 0.75f, 0xFFFFFF}, {0.5f, 0.92f, 0xA51931}}},
        {"flag_ja", {{0.5f, 0.5f, 0xBC002D}, {0.1f, 0.6f, 0xFFFFFF}, {0.9f, 0.6f, 0xFFFFFF}}},
        {"flag_vi", {{0.5f, 0.52f, 0xFFFF00}, {0.1f, 0.8f, 0xDA251D}}},
        {"flag_tr", {{0.2f, 0.5f, 0xFFFFFF}, {0.9f, 0.8f, 0xE30A17}, {0.4f, 0.5f, 0xE30A17}}},
        {"flag_zh", {{0.167f, 0.25f, 0xFFFF00}, {0.7f, 0.7f, 0xEE1C25}}},
        {"flag_ko", {{0.5f, 0.4f, 0xCD2E3A}, {0.5f, 0.62f, 0x0047A0}, {0.5f, 0.9f, 0xFFFFFF}}},
        {"flag_pt", {{0.15f, 0.8f, 0x006600}, {0.8f, 0.8f, 0xFF0000}}},
        {"flag_br", {{0.05f, 0.8f, 0x009C3B}, {0.25f, 0.5f, 0xFFDF00}, {0.5f, 0.62f, 0x002776}}},
        {"flag_en", {{0.5f, 0.52f, 0xC8102E}, {0.3f, 0.85f, 0x012169}}},
    };
    for (const Case& k : cases) {
        SpritePtr s = Get(k.name);
        for (const Sample& p : k.samples) {
            // Fractions become pixels by cutting off the remainder: (0.17, 0.55) on the 144 by 96
            // card reads column 24, row 52.
            Color c = Px(s, int(p.x * 144), int(p.y * 96));
            // The card's sheen lightens the top a little.
            EXPECT_LT(Distance(c, Color::FromHex(p.rgb)), 0.12f)
                << k.name << " at " << p.x << "," << p.y;
        }
    }
    // Corners are rounded off: the card's corner pixel is transparent.
    for (const std::string& name : kFlags)
        EXPECT_LT(Px(Get(name), 0, 0).a, 0.1f) << name;
}

// White matters because a tint multiplied onto it gives the tint itself, while any grey would
// darken the result.
TEST_F(ArtLibraryTest, GlyphsAreWhiteOnTransparentForTinting) {
    for (const std::string& name : kGlyphs) {
        SpritePtr s = Get(name);
        const auto& p = s->texture->pixels();
        size_t notWhite = 0, opaque = 0, clear = 0;
        for (size_t i = 0; i < p.size(); i += 4) {
            // The colour of a fully transparent pixel cannot be seen, so it is not judged. Partly
            // transparent edge pixels are, since a darker colour there would show as a fringe.
            if (p[i + 3] == 0) {
                ++clear;
                continue;
            }
            opaque += p[i + 3] > 200;
            notWhite += p[i] < 250 || p[i + 1] < 250 || p[i + 2] < 250;
        }
        EXPECT_EQ(notWhite, 0u) << name;
        // On 16384 pixels this means more than 819 nearly opaque ones, and the next check wants
        // more than 3276 fully clear ones.
        EXPECT_GT(opaque, p.size() / 4 / 20) << name;
        EXPECT_GT(clear, p.size() / 4 / 5) << name << " needs transparent space around it";
    }
}

TEST_F(ArtLibraryTest, SlicedPicturesStretchWithoutDistortingTheirEdges) {
    for (const std::string& name : kSliced) {
        SpritePtr s = Get(name);
        const auto& b = s->border;  // left, bottom, right, top
        int w = s->texture->width(), h = s->texture->height();
        EXPECT_GT(b.x, 0) << name;
        EXPECT_GT(b.y, 0) << name;
        EXPECT_GT(b.z, 0) << name;
        EXPECT_GT(b.w, 0) << name;
        // Fatal, because the loops below need a middle column and row to use as their reference.
        ASSERT_LT(b.x + b.z, float(w)) << name << " has no middle to stretch";
        ASSERT_LT(b.y + b.w, float(h)) << name;
        // Stretched sideways, the middle columns repeat: they must be alike on every row.
        int x0 = int(b.x), x1 = w - int(b.z);
        // Column x0 is the reference for the rest of its row. In a 160 wide picture with side
        // borders of 40, columns 41 to 119 are held against column 40. Colour and alpha
        // differences are added up, so together they share one tolerance.
        for (int y = 0; y < h; ++y)
            for (int x = x0 + 1; x < x1; ++x)
                ASSERT_LT(
                    Distance(Px(s, x, y), Px(s, x0, y)) + std::fabs(Px(s, x, y).a - Px(s, x0, y).a),
                    0.04f)
                    << name << " row " << y << " column " << x;
        // And so must the middle rows, looked at across the whole width, for their alpha.
        int y0 = int(b.w), y1 = h - int(b.y);
        // Rows count from the top, so the middle begins after the top border, b.w, and ends before
        // the bottom one, b.y. Only alpha is compared, which leaves room for shading from top to
        // bottom.
        for (int y = y0 + 1; y < y1; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_LT(std::fabs(Px(s, x, y).a - Px(s, x, y0).a), 0.04f)
                    << name << " row " << y << " column " << x;
    }
}

TEST_F(ArtLibraryTest, UnknownNamesGetTheCheckAndOneWarning) {
    engine::LogCapture log;
    SpritePtr first = Get("icon_does_not_exist");
    SpritePtr again = Get("icon_does_not_exist");
    // The second request returns the sprite of the first, which goes with the single warning
    // counted below.
    EXPECT_EQ(first, again);
    EXPECT_TRUE(LooksLikePlaceholder(first));
    EXPECT_EQ(log.Count("icon_does_not_exist"), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "icon_does_not_exist"));
    // Having handed out a picture for the name does not make it a known one.
    EXPECT_FALSE(library().Knows("icon_does_not_exist"));
    // Another unknown name warns on its own.
    Get("thumb_bike_99");
    EXPECT_EQ(log.Count("thumb_bike_99"), 1u);
}

TEST_F(ArtLibraryTest, PicturesArePaintedOnceAndKeptForTheRun) {
    // Asking whether a picture is painted must not paint it, or this would already be true.
    EXPECT_FALSE(library().IsPainted("icon_gold"));
    SpritePtr a = Get("icon_gold");
    EXPECT_TRUE(library().IsPainted("icon_gold"));
    EXPECT_EQ(Get("icon_gold"), a);
    EXPECT_EQ(Get("icon_gold")->texture, a->texture);
    // A new run starts with a library of its own.
    Restart();
    EXPECT_FALSE(ArtLibrary::Current().IsPainted("icon_gold"));
    // The old sprite is still held by a, so a different pointer really means a new sprite.
    EXPECT_NE(ArtLibrary::Current().Get("icon_gold"), a);
}

TEST_F(ArtLibraryTest, PaintingEverythingAtOnceMatchesPaintingOneByOne) {
    SpritePtr early = Get("flag_fr");
    library().PaintAll();
    EXPECT_EQ(Get("flag_fr"), early) << "what was painted stays";
    // A second library with its own store. It is given the same catalogues, so a difference in
    // pixels can only come from the way of painting.
    ArtLibrary single;
    single.UseCatalogues(catalogues);
    for (const std::string& name : library().Names()) {
        SpritePtr alone = single.Get(name);
        // Pictures of a megabyte or more are kept only while held (below).
        const engine::Texture& t = *alone->texture;
        // Size in bytes at four per pixel. A 512 by 512 picture is exactly 1048576 bytes and so
        // already counts as large, while the 768 by 256 logo takes 786432 and is kept.
        if (size_t(t.width()) * size_t(t.height()) * 4 < (size_t(1) << 20)) {
            ASSERT_TRUE(library().IsPainted(name)) << name;
        }
        EXPECT_EQ(library().Get(name)->texture->pixels(), t.pixels()) << name;
    }
}

TEST_F(ArtLibraryTest, LargePicturesAreKeptOnlyWhileHeld) {
    SpritePtr splash = Get("splash_bg"), icon = Get("icon_gold");
    EXPECT_EQ(Get("splash_bg"), splash) << "shared while held";
    // A real copy, since the texture itself is about to be released.
    const std::vector<uint8_t> pixels = splash->texture->pixels();
    // Watches the sprite without keeping it alive, so it expires as soon as the last owner lets
    // go.
    std::weak_ptr<engine::Sprite> gone = splash;
    splash.reset();
    icon.reset();
    EXPECT_TRUE(gone.expired()) << "its megabytes go with the last holder";
    EXPECT_FALSE(library().IsPainted("splash_bg"));
    EXPECT_TRUE(library().IsPainted("icon_gold")) << "small pictures stay for the run";
    EXPECT_EQ(Get("splash_bg")->texture->pixels(), pixels) << "painted again, the same";
}

TEST_F(ArtLibraryTest, NewLooksRepaintOnlyTheThumbnails) {
    SpritePtr bike = Get("thumb_bike_2"), icon = Get("icon_play");
    ArtLooks looks = LooksFromCatalogues(catalogues);
    // Removes the last bike, number 8. Bike 2 keeps its look, yet its thumbnail is still expected
    // to be a new sprite.
    looks.bikes.pop_back();
    library().UseLooks(looks);
    EXPECT_EQ(Get("icon_play"), icon);
    EXPECT_NE(Get("thumb_bike_2"), bike);
    EXPECT_FALSE(library().Knows("thumb_bike_8")) << "a bike gone from the looks has no thumbnail";
}

TEST_F(ArtLibraryTest, LevelMoodsFollowTheTimeOfDay) {
    // Average brightness from 0 to 1, since the weights add up to 1. Every fourth pixel in both
    // directions is read, leaving out a margin of about 10 pixels; that makes 59 by 35 samples, so
    // n is never 0.
    auto meanLuma = [&](int level) {
        SpritePtr s = Get("thumb_level_" + std::to_string(level));
        double sum = 0;
        int n = 0;
        for (int y = 10; y < 150; y += 4)
            for (int x = 10; x < 246; x += 4) {
                Color c = Px(s, x, y);
                sum += 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
                ++n;
            }
        return sum / n;
    };
    // Pairs level 1 with 16, up to 5 with 20. The night picture must be darker by more than 0.15
    // on average, not merely darker.
    for (int level = 1; level <= 5; ++level)
        EXPECT_GT(meanLuma(level), meanLuma(level + 15) + 0.15)
            << "level " << level << " by day against level " << level + 15 << " by night";
}

TEST_F(ArtLibraryTest, ShippedCataloguesAreFoundWithoutBeingGiven) {
    // UseCatalogues() is deliberately not called on this one; level 21 is the first number past
    // the shipped 20.
    ArtLibrary fresh;
    EXPECT_TRUE(fresh.Knows("thumb_bike_8"));
    EXPECT_TRUE(fresh.Knows("thumb_level_20"));
    EXPECT_FALSE(fresh.Knows("thumb_level_21"));
}

TEST(ArtLooksTest, ReadsHexColours) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t rgb;
    };
    // The leading # is optional and either letter case is accepted, but there must be exactly six
    // hex digits. The three-digit short form is refused.
    const Case cases[] = {{"#D7263D", true, 0xD7263D},
                          {"1b98e0", true, 0x1B98E0},
                          {"#FFF", false, 0},
                          {"#12345G", false, 0},
                          {"", false, 0},
                          {"#1234567", false, 0}};
    for (const Case& k : cases) {
        auto c = ParseHexColor(k.text);
        EXPECT_EQ(c.has_value(), k.ok) << k.text;
        if (c && k.ok) {
            EXPECT_EQ(*c, Color::FromHex(k.rgb)) << k.text;
        }
    }
}

TEST(ArtLooksTest, UnknownKindsFallBackWithAWarning) {
    // A plain TEST has no fixture, so the runtime is made here, in a temporary directory. Declared
    // before the log capture, it also outlives it.
    engine::Runtime runtime(testing_support::TestOptions(testing_support::MakeTempDir("art")));
    engine::LogCapture log;
    Catalogues c = ReadCatalogues(std::string(FLIPLINE_ASSETS_DIR) + "/data");
    // One entry in each list is spoiled, each at a different position. The others stay as shipped
    // and serve below to show that a fallback does not spread.
    c.bikes.listBike[2].look["style"] = "hovercraft";
    c.rims.listItem[0].rimTemplate = "spokes_99";
    c.wheels.listItem[1].materialWheel = "square";
    ArtLooks looks = LooksFromCatalogues(c);
    EXPECT_EQ(looks.bikes[2].style, BikeStyle::Dirt);
    EXPECT_EQ(looks.rims[0].pattern, RimPattern::Spokes24);
    EXPECT_EQ(looks.wheels[1].tyre, TyreLook::KnobbyBlack);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "hovercraft"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "spokes_99"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "square"));
    // Known kinds read as themselves.
    EXPECT_EQ(looks.bikes[7].style, BikeStyle::Racer);
    EXPECT_EQ(looks.rims[5].pattern, RimPattern::Split10);
    EXPECT_EQ(looks.wheels[5].tyre, TyreLook::GoldWall);
    EXPECT_EQ(looks.levelCount, 20);
}
