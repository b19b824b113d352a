/*
 * Builds small canvases, draws them through the fixture and checks the result pixel by pixel. Each
 * test sets up images under one shared canvas, calls Frames to draw, then samples single points
 * with Pixel or counts lit pixels in a rectangle. A setter's effect on the picture can only be
 * read after another Frames call, so each change is followed by one before its pixels are checked.
 * World rectangles serve directly as pixel coordinates with y growing upwards, while texture rows
 * count from the top.
 */
#include <cstring>

#include "ui_fixture.h"

namespace ui_test {
namespace {

class ImageDrawingTest : public DrawnUiTest {
  protected:
    void SetUp() override {
        DrawnUiTest::SetUp();
        canvas = MakeCanvas();
    }
    // The origin is a plain int because its meaning depends on the method: each fill method has
    // its own origin enum, and the caller casts from the matching one. No sprite is set, so the
    // fill is tested on a plain image.
    Image* Filled(Image::FillMethod method, int origin, float amount, Vector2 size) {
        Image* img = MakeImage("Fill", canvas->transform(), {0, 0}, size);
        img->setType(Image::Type::Filled);
        img->setFillMethod(method);
        img->setFillOrigin(origin);
        img->setFillAmount(amount);
        return img;
    }
    // Returns a copy, so a rectangle taken before a resize is stale and has to be fetched again.
    Rect Area(Component* c) const { return Rt(c)->worldRect(); }
    Canvas* canvas = nullptr;
};

TEST_F(ImageDrawingTest, HorizontalAndVerticalFillsCoverTheirShare) {
    Image* img =
        Filled(Image::FillMethod::Horizontal, int(Image::OriginHorizontal::Left), 0.5f, {200, 100});
    Frames(1);
    Rect r = Area(img);
    // Half of 200 x 100 is 10000 pixels; the slack of 200 is two columns.
    EXPECT_NEAR(Count(r, Lit), 10000, 200);
    // The strip starts 5 pixels past the middle, so a partly covered column at the fill's edge
    // cannot fail the check.
    EXPECT_EQ(Count(Rect(r.x + 105, r.y, 95, r.height), Lit), 0);  // the right half is empty
    img->setFillOrigin(int(Image::OriginHorizontal::Right));
    Frames(1);
    EXPECT_EQ(Count(Rect(r.x, r.y, 95, r.height), Lit), 0);
    img->setFillMethod(Image::FillMethod::Vertical);
    img->setFillOrigin(int(Image::OriginVertical::Bottom));
    // A quarter of the 100 pixel height is 25 rows of 200, or 5000 pixels. The empty check below
    // starts at row 30, again 5 clear of the edge.
    img->setFillAmount(0.25f);
    Frames(1);
    EXPECT_NEAR(Count(r, Lit), 5000, 200);
    EXPECT_EQ(Count(Rect(r.x, r.y + 30, r.width, 70), Lit), 0);
}

TEST_F(ImageDrawingTest, RadialFillsCoverTheirShareOfTheRectangle) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float share;
    };
    using M = Image::FillMethod;
    const Case cases[] = {
        {M::Radial360, int(Image::Origin360::Bottom), 0.25f, 0.25f},
        {M::Radial360, int(Image::Origin360::Top), 0.5f, 0.5f},
        {M::Radial360, int(Image::Origin360::Left), 0.75f, 0.75f},
        {M::Radial360, int(Image::Origin360::Right), 1.0f, 1.0f},
        {M::Radial180, int(Image::Origin180::Bottom), 0.5f, 0.5f},
        {M::Radial90, int(Image::Origin90::BottomLeft), 0.5f, 0.5f},
        {M::Radial90, int(Image::Origin90::TopRight), 1.0f, 1.0f},
    };
    // A square keeps the shares exact: half of a Radial90 sweep is 45 degrees, which runs along
    // the diagonal and covers half the area.
    Image* img = Filled(M::Radial360, 0, 0.25f, {200, 200});
    Rect r = Area(img);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        img->setFillMethod(c.method);
        img->setFillOrigin(c.origin);
        img->setFillAmount(c.amount);
        Frames(1);
        // The slack is 1.5 percent of the square, 600 pixels, for the slanted edges.
        EXPECT_NEAR(Count(r, Lit), 40000 * c.share, 40000 * 0.015f);
    }
    // A quarter from the bottom going clockwise is the bottom-left quadrant.
    img->setFillMethod(M::Radial360);
    // The last case left a full fill from another origin, so method, origin and amount are all set
    // again.
    img->setFillOrigin(int(Image::Origin360::Bottom));
    img->setFillAmount(0.25f);
    img->setFillClockwise(true);
    Frames(1);
    EXPECT_NEAR(Count(Rect(r.x, r.y, 100, 100), Lit), 10000, 300);
    // Only the direction changes, so the same quarter now falls to the right of the bottom centre.
    img->setFillClockwise(false);
    Frames(1);
    EXPECT_NEAR(Count(Rect(r.x + 100, r.y, 100, 100), Lit), 10000, 300);
}

TEST_F(ImageDrawingTest, CanvasGroupAlphasMultiplyDownTheTree) {
    // The containers are clear and add no colour of their own; they only pass their group alpha
    // down.
    Image* outer = MakeImage("Outer", canvas->transform(), {0, 0}, {300, 300}, Color::clear());
    outer->gameObject()->AddComponent<CanvasGroup>()->setAlpha(0.5f);
    Image* inner = MakeImage("Inner", outer->transform(), {0, 0}, {200, 200}, Color::clear());
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->setAlpha(0.5f);
    Image* white = MakeImage("White", inner->transform(), {-50, 0}, {50, 50});
    Image* faded = MakeImage("Faded", inner->transform(), {50, 0}, {50, 50});
    faded->canvasRenderer().SetAlpha(0.5f);
    Frames(1);
    // White over black makes the red channel equal the final alpha: 0.5 x 0.5 = 0.25. The
    // renderer's own 0.5 halves that again to 0.125 for the faded image.
    EXPECT_NEAR(Pixel(int(At(white).x), int(At(white).y)).r, 0.25f, 0.01f);
    EXPECT_NEAR(Pixel(int(At(faded).x), int(At(faded).y)).r, 0.125f, 0.01f);
    // Cuts off the outer group's 0.5 but keeps the inner one, so the white image rises from 0.25
    // to 0.5.
    innerGroup->setIgnoreParentGroups(true);
    Frames(1);
    EXPECT_NEAR(Pixel(int(At(white).x), int(At(white).y)).r, 0.5f, 0.01f);
}

TEST_F(ImageDrawingTest, SlicedImagesKeepTheirBorderAndStretchTheMiddle) {
    // 9 x 9 pixels: red corners, green edges, blue middle, 3 pixels each.
    auto tex = std::make_shared<Texture>(9, 9);
    // Point filtering keeps neighbouring texels from mixing, which the exact colour comparisons
    // below depend on.
    tex->setFilterMode(FilterMode::Point);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // True for the outer three columns or rows; both together make a corner, just one
            // makes an edge.
            bool ex = x < 3 || x >= 6, ey = y < 3 || y >= 6;
            tex->SetPixel(x, y,
                          ex && ey     ? Color::red()
                          : (ex || ey) ? Color::green()
                                       : Color::blue());
        }
    auto sprite = Sprite::FromTexture(tex);
    sprite->border = Vector4{3, 3, 3, 3};
    Image* img = MakeImage("Panel", canvas->transform(), {0, 0}, {90, 60});
    img->setSprite(sprite);
    img->setType(Image::Type::Sliced);
    Frames(1);
    Rect r = Area(img);
    auto at = [&](float dx, float dy) { return Pixel(int(r.x + dx), int(r.y + dy)); };
    EXPECT_EQ(at(1, 1), Color::red());
    EXPECT_EQ(at(88, 58), Color::red());
    EXPECT_EQ(at(45, 1), Color::green());  // bottom edge, stretched sideways only
    EXPECT_EQ(at(1, 30), Color::green());
    EXPECT_EQ(at(45, 30), Color::blue());
    // Plain scaling would widen the left band to 30 pixels and make this point green.
    EXPECT_EQ(at(4, 30), Color::blue());  // the border stays 3 pixels thick
    // With the centre left out, the canvas's black background shows through.
    img->setFillCenter(false);
    Frames(1);
    EXPECT_EQ(at(45, 30), Color::black());
}

// A textured image that rests is copied from a picture of its size from its second frame on:
// the same pixels as when drawn from its sprite (half-transparent texels blended the same),
// and any change to it (colour, sprite, size, fading) shows in the very next frame.
TEST_F(ImageDrawingTest, RestingImagesDrawTheSameFromTheirPictureAndFollowEveryChange) {
    MakeImage("Behind", canvas->transform(), {0, 0}, {400, 300}, Color::FromBytes(0, 0, 200));
    auto tex = std::make_shared<Texture>(8, 8);
    tex->setFilterMode(FilterMode::Point);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tex->SetPixel(x, y, x < 4 ? Color(1, 0, 0, 1) : Color(1, 1, 0, 0.5f));
    auto sprite = Sprite::FromTexture(tex);
    sprite->border = Vector4{2, 2, 2, 2};
    Image* img = MakeImage("Panel", canvas->transform(), {0, 0}, {160, 80});
    img->setSprite(sprite);
    img->setType(Image::Type::Sliced);
    // A shadow lies under its image: the two cannot share a picture copied texel for texel.
    Image* shaded = MakeImage("Shaded", canvas->transform(), {0, 100}, {60, 40});
    shaded->setSprite(sprite);
    shaded->gameObject()->AddComponent<Shadow>()->setEffectDistance({6, -6});
    Frames(1);
    // A copy is needed because later frames change the pixel buffer.
    std::vector<uint8_t> direct = pixels;
    Frames(3);
    // Within a step of rounding: the copy blends in whole bytes where the sprite's triangles
    // blended in their own way.
    auto same = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        if (a.size() != b.size()) return false;
        // Every fourth byte is alpha and may differ by 3; colour bytes may differ by 1.
        for (size_t i = 0; i < a.size(); ++i)
            if (std::abs(int(a[i]) - int(b[i])) > ((i % 4 == 3) ? 3 : 1)) return false;
        return true;
    };
    EXPECT_TRUE(same(pixels, direct)) << "the picture draws what the sprite drew";

    auto near = [](Color a, Color b) {
        auto close = [](float x, float y) {
            return std::abs(int(Color::ToByte(x)) - int(Color::ToByte(y))) <= 1;
        };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
    };
    img->setColor(Color(0, 1, 1, 1));
    Frames(1);
    Rect r = Area(img);
    EXPECT_EQ(Pixel(int(r.x + 10), int(r.y + 40)), Color::black()) << "red times cyan";
    // The image vanishes at once and the backdrop shows, so no stale picture may still be drawn.
    img->canvasRenderer().SetAlpha(0.0f);
    Frames(1);
    EXPECT_EQ(Pixel(int(r.x + 10), int(r.y + 40)), Color::FromBytes(0, 0, 200));
    img->canvasRenderer().SetAlpha(1.0f);
    img->setColor(Color::white());
    Rt(img)->setSizeDelta({200, 80});
    Frames(1);
    r = Area(img);
    EXPECT_EQ(Pixel(int(r.x + 10), int(r.y + 40)), Color::red());
    // Three pixels in from the right edge lies in the yellow half: half of (255, 255, 0) plus half
    // of (0, 0, 200) gives about (128, 128, 100).
    Color over = Pixel(int(r.xMax()) - 3, int(r.y + 40));
    EXPECT_TRUE(near(over, Color::FromBytes(128, 128, 100))) << "half-transparent yellow on blue";
    // Letting the image rest again checks that the resized picture matches the frame drawn right
    // after the change.
    Frames(3);
    EXPECT_TRUE(near(Pixel(int(r.xMax()) - 3, int(r.y + 40)), over));
}

TEST_F(ImageDrawingTest, SimpleImagesCanKeepTheSpriteAspect) {
    auto tex = std::make_shared<Texture>(2, 1);
    tex->Fill(Color::white());
    Image* img = MakeImage("Logo", canvas->transform(), {0, 0}, {200, 200});
    img->setSprite(Sprite::FromTexture(tex));
    img->setPreserveAspect(true);
    Frames(1);
    // A 2:1 sprite fitted into 200 x 200 covers 200 x 100 pixels; the slack is two rows.
    EXPECT_NEAR(Count(Area(img), Lit), 200 * 100, 400);
    // No frame is drawn here because the check reads the size itself, not pixels.
    img->SetNativeSize();
    EXPECT_EQ(Rt(img)->sizeDelta(), Vector2(2, 1));
}

TEST_F(ImageDrawingTest, LaterSiblingsDrawOnTopAndMasksClip) {
    MakeImage("Red", canvas->transform(), {0, 0}, {100, 100}, Color::red());
    MakeImage("Blue", canvas->transform(), {0, 0}, {50, 50}, Color::blue());
    Image* viewport =
        MakeImage("Viewport", canvas->transform(), {-250, 0}, {100, 100}, Color::clear());
    viewport->gameObject()->AddComponent<RectMask2D>();
    Image* content =
        MakeImage("Content", viewport->transform(), {0, 0}, {300, 300}, Color::green());
    Frames(1);
    EXPECT_EQ(Pixel(400, 300), Color::blue());
    // 40 pixels right of the centre is beyond blue's half width of 25 but within red's 50.
    EXPECT_EQ(Pixel(440, 300), Color::red());
    Rect v = Area(viewport);
    // The content reaches 100 pixels past the viewport on each side, yet only the viewport's 100 x
    // 100 may be lit. The red square lies outside the counted area.
    EXPECT_NEAR(Count(Area(content), Lit), 100 * 100, 250);
    EXPECT_EQ(Pixel(int(v.center().x), int(v.center().y)), Color::green());
    EXPECT_EQ(Pixel(int(v.xMax()) + 20, int(v.center().y)), Color::black());
}

TEST_F(ImageDrawingTest, RawImagesShowThePartOfTheTextureTheUvRectPicks) {
    auto tex = std::make_shared<Texture>(2, 2);
    tex->setFilterMode(FilterMode::Point);
    tex->SetPixel(0, 0, Color::red());    // top-left
    tex->SetPixel(1, 0, Color::green());  // top-right
    tex->SetPixel(0, 1, Color::blue());   // bottom-left
    tex->SetPixel(1, 1, Color::white());
    auto* raw = Make("Raw", canvas->transform(), {0, 0}, {100, 100})
                    ->gameObject()
                    ->AddComponent<RawImage>();
    raw->setTexture(tex);
    Frames(1);
    Rect r = Area(raw);
    EXPECT_EQ(Pixel(int(r.x + 10), int(r.y + 90)), Color::red());
    EXPECT_EQ(Pixel(int(r.x + 10), int(r.y + 10)), Color::blue());
    // The uv rectangle counts from the bottom, unlike SetPixel's rows, so this picks the white
    // texel and stretches it over the whole image.
    raw->setUvRect(Rect(0.5f, 0, 0.5f, 0.5f));  // the bottom-right quarter
    Frames(1);
    EXPECT_EQ(Pixel(int(r.x + 10), int(r.y + 90)), Color::white());
}

TEST_F(ImageDrawingTest, PanelsAndTextOfACanvasGoOutInOneDraw) {
    for (int i = 0; i < 5; ++i) {
        Image* panel = MakeImage("Panel", canvas->transform(), {float(i * 60 - 150), 0}, {50, 50},
                                 Color::gray());
        auto* label =
            Make("Label", panel->transform(), {0, 0}, {50, 20})->gameObject()->AddComponent<Text>();
        label->setText("42");
    }
    Frames(1);
    // Five panels and five labels alternate in the tree, and all ten must still share a single
    // draw call.
    EXPECT_EQ(detail::UiSystem::Get().lastDrawCalls(), 1);
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

TEST_F(ImageDrawingTest, ShadowsAndOutlinesDrawOffsetCopiesUnderTheGraphic) {
    Image* img = MakeImage("Badge", canvas->transform(), {0, 0}, {40, 40});
    auto* shadow = img->gameObject()->AddComponent<Shadow>();
    shadow->setEffectColor(Color::red());
    shadow->setEffectDistance({10, -10});
    Frames(1);
    Rect r = Area(img);
    EXPECT_EQ(Pixel(int(r.center().x), int(r.center().y)), Color::white());  // on top
    // The copy is shifted 10 pixels, so a point 5 outside the corner is clear of the image but
    // inside its shadow.
    EXPECT_EQ(Pixel(int(r.xMax()) + 5, int(r.yMin()) - 5), Color::red());    // right and down
    EXPECT_EQ(Pixel(int(r.xMin()) - 5, int(r.yMax()) + 5), Color::black());
    // Turning the shadow off also keeps its red out of the outline checks below.
    shadow->setEnabled(false);
    Frames(1);
    EXPECT_EQ(Pixel(int(r.xMax()) + 5, int(r.yMin()) - 5), Color::black());

    auto* outline = img->gameObject()->AddComponent<Outline>();
    outline->setEffectColor(Color::blue());
    outline->setEffectDistance({6, 6});
    Frames(1);
    // Offset copies go towards all four diagonals, so each corner is probed 3 pixels out, halfway
    // into the 6 pixel outline.
    for (Vector2 corner :
         {Vector2(r.xMin() - 3, r.yMin() - 3), Vector2(r.xMax() + 3, r.yMax() + 3),
          Vector2(r.xMin() - 3, r.yMax() + 3), Vector2(r.xMax() + 3, r.yMin() - 3)})
        EXPECT_EQ(Pixel(int(corner.x), int(corner.y)), Color::blue());
    // Half the graphic's alpha, half the outline's.
    img->setColor(Color(1, 1, 1, 0.5f));
    Frames(1);
    // The opaque outline takes on the graphic's 0.5 alpha. Only the copy shifted up and right
    // reaches this point, so blue is blended over black once and reads 0.5.
    EXPECT_NEAR(Pixel(int(r.xMax()) + 3, int(r.yMax()) + 3).b, 0.5f, 0.01f);
}

}  // namespace
}  // namespace ui_test
