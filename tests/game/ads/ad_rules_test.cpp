// The ad controller's rules that stand alone: the pacing of interstitials, the walk down a
// unit list, where a medium rectangle goes, and the set-up file.
#include <gtest/gtest.h>

#include "game/ads/ad_pacing.h"
#include "game/ads/ad_unit_cursor.h"
#include "game/ads/ads_setup.h"
#include "game/ads/banner_placement.h"

using namespace flipline;

namespace {

// A clock the test moves by hand.
struct FakeClock {
    // Since the time begins at 100, a pacing that measured from zero instead of from Restart would
    // answer true at the first check and fail the test.
    double now = 100.0;
    AdPacing::Clock Get() {
        // The returned clock reads this object through its pointer, so the FakeClock must outlive
        // the AdPacing built on it and must not be moved.
        return [this] { return now; };
    }
};

TEST(AdPacing, TheFirstRequestWaitsTimeFirstInterAndTheRestTheGapSinceTheLastClose) {
    FakeClock clock;
    AdPacing pacing(clock.Get());
    pacing.Restart();
    clock.now += 0.5;
    // The first request is held against the first argument: 0.5 s since Restart is not more than
    // 1.
    EXPECT_FALSE(pacing.IsDuration(1.0f, 30.0f)) << "not more than 1 s after start";
    EXPECT_FALSE(pacing.firstStart()) << "the first request is used up whatever it answered";
    clock.now += 10.0;
    // From the second request on, the second argument counts: 10.5 s since the start is less than
    // 30, and 20 s later 30.5 is enough.
    EXPECT_FALSE(pacing.IsDuration(1.0f, 30.0f)) << "measured from the start until a close";
    clock.now += 20.0;
    EXPECT_TRUE(pacing.IsDuration(1.0f, 30.0f));
    pacing.InterstitialClosed();
    // These times are exact in binary, so the difference is exactly 30 and the check really tests
    // equality.
    clock.now += 30.0;
    EXPECT_FALSE(pacing.IsDuration(1.0f, 30.0f)) << "strictly more than the gap";
    clock.now += 0.01;
    EXPECT_TRUE(pacing.IsDuration(1.0f, 30.0f));
}

TEST(AdPacing, AGapOfZeroAllowsEveryRequestAfterTheFirst) {
    FakeClock clock;
    AdPacing pacing(clock.Get());
    pacing.Restart();
    EXPECT_FALSE(pacing.IsDuration(1.0f, 0.0f));
    // The comparison is strict even for a gap of zero, so the clock has to move a little before
    // each request.
    clock.now += 0.001;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pacing.IsDuration(1.0f, 0.0f));
        pacing.InterstitialClosed();
        clock.now += 0.001;
    }
}

TEST(AdUnitCursor, WalksTheListOnceFromThePreferredUnitTrimmingEach) {
    AdUnitList list = {"  unit/high ", "unit/mid", "\tunit/all"};
    AdUnitCursor c;
    // Passing true starts again at the first unit; passing false reads the unit the cursor stands
    // on.
    EXPECT_EQ(c.Take(list, true), "unit/high");
    ASSERT_TRUE(c.Advance());
    EXPECT_EQ(c.Take(list, false), "unit/mid");
    ASSERT_TRUE(c.Advance());
    EXPECT_EQ(c.Take(list, false), "unit/all");
    // A refused Advance leaves the cursor on the last unit, which is why the next Take still
    // returns it.
    EXPECT_FALSE(c.Advance()) << "after the last the format stays unloaded";
    EXPECT_EQ(c.Take(list, false), "unit/all");
    EXPECT_EQ(c.Take(list, true), "unit/high") << "until the next reset load";
    // The last argument, when false, turns trimming off and the spaces stay.
    EXPECT_EQ(c.Take({" age/as written "}, true, false), " age/as written ");
}

TEST(AdUnitCursor, AnEmptyListIsNeverIndexed) {
    AdUnitCursor c;
    EXPECT_EQ(c.Take({}, true), std::nullopt);
    // Advance is given no list; it goes by what the last Take saw, here an empty one.
    EXPECT_FALSE(c.Advance());
    EXPECT_EQ(c.Take({}, false), std::nullopt);
    // A list that shrank under an index past its end.
    AdUnitList two = {"a", "b"};
    c.Take(two, true);
    c.Advance();
    // The cursor stands at index 1, on "b", while the new list has only index 0. The result is
    // empty rather than a read past the end.
    EXPECT_EQ(c.Take({"a"}, false), std::nullopt);
}

BannerMetrics Phone(float scale, float safeWidth) {
    BannerMetrics m;
    m.deviceScale = scale;
    m.safeWidthDp = safeWidth;
    m.screenRatio = 16.0f / 9.0f;
    m.landscape = true;
    // With a scale of zero the view's pixels are still worked out at 2.8125, while deviceScale
    // stays 0. The placement code must put in the same value to get back to 300 x 250 dp.
    float s = scale == 0 ? 2.8125f : scale;
    m.viewWidthPx = 300 * s;
    m.viewHeightPx = 250 * s;
    return m;
}

TEST(BannerPlacement, LeftAndRightCentreTheRectangleAtThatEdge) {
    BannerMetrics m = Phone(2.0f, 384.0f);
    BannerPlacement right = PlaceRectangle(RectanglePosition::Right, {10, 20}, m);
    ASSERT_EQ(right.kind, BannerPlacement::Kind::Point);
    // 384 dp of width less the 300 of the rectangle is 84, plus the offset of 10.
    EXPECT_EQ(right.x, 94);
    // 384 / (16/9) = 216 dp tall; (216 - 250) / 2 truncates to -17; 20 dp up.
    EXPECT_EQ(right.y, -17 - 20);
    BannerPlacement left = PlaceRectangle(RectanglePosition::Left, {12, -5}, m);
    EXPECT_EQ(left.x, 12);
    // The vertical offset counts upwards while y counts downwards, so an offset of -5 moves the
    // rectangle 5 dp down, to -12.
    EXPECT_EQ(left.y, -17 + 5);
}

TEST(BannerPlacement, AnchoredPositionsIgnoreTheOffsetAndNoneChangesNothing) {
    BannerMetrics m = Phone(2.0f, 384.0f);
    BannerPlacement p = PlaceRectangle(RectanglePosition::BottomLeft, {50, 50}, m);
    EXPECT_EQ(p.kind, BannerPlacement::Kind::Anchored);
    EXPECT_EQ(p.anchor, services::AdPosition::BottomLeft);
    EXPECT_EQ(PlaceRectangle(RectanglePosition::None, {}, m).kind,
              BannerPlacement::Kind::Unchanged);
}

TEST(BannerPlacement, AScaleOrWidthOfZeroTakesThePhoneFallbacks) {
    BannerPlacement zero = PlaceRectangle(RectanglePosition::Right, {10, 20}, Phone(0.0f, 0.0f));
    BannerPlacement phone =
        PlaceRectangle(RectanglePosition::Right, {10, 20}, Phone(2.8125f, 384.0f));
    EXPECT_EQ(zero.x, phone.x);
    EXPECT_EQ(zero.y, phone.y);
}

TEST(BannerPlacement, TheSmallBannerStaysPutOnAScreenWithoutACutOut) {
    // At a scale of 1, pixels and dp are the same numbers, so the sizes below can be read as
    // either.
    BannerMetrics m = Phone(1.0f, 1280.0f);
    m.viewWidthPx = 1280;
    m.viewHeightPx = 90;
    m.screenWidthPx = m.safeAreaWidthPx = 1280;
    m.screenHeightPx = m.safeAreaHeightPx = 720;
    EXPECT_EQ(PlaceSmallBanner(m).kind, BannerPlacement::Kind::Unchanged);
    m.safeAreaHeightPx = 680;  // a cut-out: it moves to the bottom edge of the full screen
    BannerPlacement p = PlaceSmallBanner(m);
    ASSERT_EQ(p.kind, BannerPlacement::Kind::Point);
    EXPECT_EQ(p.x, 0);
    // Measured against the full height of 720, giving 630; the safe area's 680 would give 590.
    EXPECT_EQ(p.y, 720 - 90);
}

TEST(AdsSetup, TheGamesFileNamesEveryFormatsUnits) {
    AdsSetup s = ReadAdsSetup(std::string(FLIPLINE_ASSETS_DIR) + "/data/ads.json");
    for (const AdUnitList* list :
         {&s.units.inter, &s.units.inter_splash, &s.units.reward, &s.units.openad,
          &s.units.mrec_default, &s.units.native_open, &s.units.native_age})
        EXPECT_FALSE(list->empty());
    // These two pin values in the game's own data file, so a change there has to be repeated here.
    EXPECT_EQ(s.mrec_default_pos, RectanglePosition::BottomLeft);
    EXPECT_TRUE(s.useAppOpen);
}

TEST(AdsSetup, ABadFileIsRefusedWithItsKey) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"units": {"inter": "one"}})", "units.inter"},
        {R"({"units": {"video": []}})", "units.video"},
        {R"({"mrec_default_pos": "Middle"})", "mrec_default_pos"},
        {R"({"mrec_default_offset": [1]})", "mrec_default_offset"},
        {R"({"useAppOpen": 1})", "useAppOpen"},
        {R"({"logdebug": true})", "logdebug"},
    };
    for (const auto& [json, key] : cases) {
        try {
            // A return without an exception goes on to ADD_FAILURE. An exception of another type
            // is not caught here and also fails the test.
            ParseAdsSetup(json, "ads.json");
            ADD_FAILURE() << json << " was accepted";
        } catch (const AdsSetupError& e) {
            // The message must name the file and then the full key path, such as "ads.json:
            // units.inter", so that whoever edits the file can find the entry.
            EXPECT_NE(std::string(e.what()).find(std::string("ads.json: ") + key),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
