// The UI atlas's pages: growth keeps what was packed, and a page replaced in the middle of a
// frame outlives the batches that still sample it.
#include "engine/ui/detail/glyph_atlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Texture;
using engine::detail::AtlasSlot;
using engine::detail::GlyphAtlas;

TEST(GlyphAtlasTest, APageReplacedByGrowthLivesUntilTheFrameIsDrawnAndKeepsItsGlyphs) {
    GlyphAtlas atlas;
    std::weak_ptr<Texture> first = atlas.page();
    const int startSize = atlas.texture()->width();
    std::vector<uint8_t> glyph(40 * 40, 255);
    AtlasSlot firstSlot, slot;
    ASSERT_TRUE(atlas.Insert(40, 40, glyph.data(), 40, &firstSlot));
    const int generation = atlas.generation();
    while (atlas.generation() == generation)
        ASSERT_TRUE(atlas.Insert(40, 40, glyph.data(), 40, &slot));

    EXPECT_EQ(atlas.texture()->width(), startSize * 2);
    ASSERT_FALSE(first.expired()) << "batches queued before the growth still draw from it";
    EXPECT_EQ(first.lock()->width(), startSize);
    size_t at = (size_t(firstSlot.y) * size_t(atlas.texture()->width()) + size_t(firstSlot.x)) * 4;
    EXPECT_EQ(atlas.texture()->pixels()[at + 3], 255) << "the glyph packed before growing stays";

    atlas.ReleaseRetired();
    EXPECT_TRUE(first.expired()) << "once the frame is drawn the old page goes";
    EXPECT_NE(atlas.texture(), nullptr);
}

}  // namespace
