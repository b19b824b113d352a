/*
 * Exercises the Text component from measurement through layout to drawn pixels. The TextTest cases
 * change one property at a time and read back widths, heights, line counts, Fit() results or mesh
 * vertices, with no drawing device involved. Expected values mostly come from an earlier
 * measurement of the same text rather than from fixed font metrics, so the order of setter calls
 * and reads inside a test matters. The DrawnTextTest cases run a frame on a headless device and
 * judge the picture read back from it.
 */
#include "ui_fixture.h"

namespace ui_test {
namespace {

class TextTest : public UiTest {
  protected:
    // Creates the canvas on first use and hangs later texts under the same one, so two texts
    // compared in a test share their canvas settings.
    Text* MakeText(const std::string& s, Vector2 size, int fontSize = 20) {
        if (!canvas) canvas = MakeCanvas();
        auto* t =
            Make("Text", canvas->transform(), {0, 0}, size)->gameObject()->AddComponent<Text>();
        t->setFontSize(fontSize);
        t->setText(s);
        return t;
    }
    // Null until the first MakeText call. GoogleTest builds a new fixture object for each test, so
    // no canvas carries over.
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, LongerTextMeasuresWider) {
    Text* t = MakeText("Hi", {500, 100});
    float two = t->preferredWidth();
    t->setText("Hi there");
    float eight = t->preferredWidth();
    EXPECT_GT(two, 10.0f);
    // Eight characters against two, but letter widths differ, so the bound is 2.5 times rather
    // than 4.
    EXPECT_GT(eight, two * 2.5f);
    t->setFontStyle(FontStyle::Bold);
    EXPECT_GT(t->preferredWidth(), eight);
    t->setFontStyle(FontStyle::Normal);
    t->setFontSize(40);
    EXPECT_NEAR(t->preferredWidth(), eight * 2.0f, eight * 0.1f);
    // An explicit break measures the longest line.
    t->setText("Hi there\nHi");
    // The size is still 40, so the longer line again gives twice the width measured at 20. Adding
    // both lines together would land well above the 10% tolerance.
    EXPECT_NEAR(t->preferredWidth(), eight * 2.0f, eight * 0.1f);
}

TEST_F(TextTest, WrappingAtTheWidthAddsLines) {
    Text* t = MakeText("the quick brown fox jumps over the lazy dog", {120, 400});
    // Without wrapping the sentence stays on one line, which gives the height that the wrapped
    // height is later compared with.
    t->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->lineCount(), 1);
    float oneLine = t->preferredHeight();
    t->setHorizontalOverflow(HorizontalWrapMode::Wrap);
    int lines = t->lineCount();
    EXPECT_GE(lines, 3);
    EXPECT_NEAR(t->preferredHeight(), oneLine * float(lines), 1.0f);
    // Narrower still: more lines; a word longer than the line is broken inside.
    Rt(t)->setSizeDelta({60, 400});
    EXPECT_GT(t->lineCount(), lines);
    // With no space to wrap at, a second line can only come from a break inside the word.
    t->setText("Supercalifragilistic");
    EXPECT_GT(t->lineCount(), 1);
}

TEST_F(TextTest, TruncationDropsLinesThatDoNotFit) {
    Text* t = MakeText("one\ntwo\nthree\nfour", {200, 60});
    // This relies on preferredHeight counting all four lines, whatever the current box has room
    // for.
    float lineHeight = t->preferredHeight() / 4.0f;
    // Room for two and a half lines: the half line does not count, so two remain.
    Rt(t)->setSizeDelta({200, lineHeight * 2.5f});
    EXPECT_EQ(t->lineCount(), 2);
    t->setVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(t->lineCount(), 4);
    // Line spacing spreads the lines; the last line keeps its own height.
    t->setLineSpacing(2.0f);
    // Three line advances at double spacing plus one plain last line: 3 * 2 + 1 = 7 line heights.
    EXPECT_NEAR(t->preferredHeight(), lineHeight * 7.0f, 1.0f);
}

TEST_F(TextTest, BestFitShrinksToFitAndStopsAtTheMaximum) {
    Text* t = MakeText("Collect all the stars to unlock the next world", {200, 60}, 40);
    t->setResizeTextForBestFit(true);
    t->setResizeTextMinSize(8);
    t->setResizeTextMaxSize(40);
    int fitted = t->fontSizeUsedForBestFit();
    EXPECT_LT(fitted, 40);
    EXPECT_GE(fitted, 8);
    // One size up would not fit.
    Text* probe = MakeText(t->text(), {200, 60}, fitted + 1);
    // The probes get a fixed size and never turn best fit on, so they measure independently of the
    // search being checked.
    probe->setVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_GT(probe->preferredHeight(), 60.0f);
    Text* ok = MakeText(t->text(), {200, 60}, fitted);
    EXPECT_LE(ok->preferredHeight(), 60.5f);

    t->setText("GO");
    // The short text has to come back up to the maximum, which shows that the earlier, smaller
    // result does not stick.
    EXPECT_EQ(t->fontSizeUsedForBestFit(), 40);
}

// What a text check needs to know: lines cut off, words broken, lines past the box, and
// characters the font cannot draw.
TEST_F(TextTest, FitTellsWhatDoesNotFitItsBox) {
    Text* t = MakeText("PAUSE", {400, 60}, 30);
    // The result is held by value, so Fit() has to be called again after each change to the text,
    // box or overflow modes.
    TextFit fit = t->Fit();
    EXPECT_TRUE(fit.fits());
    EXPECT_GT(fit.needed.x, 40.0f);
    EXPECT_FLOAT_EQ(fit.box.x, 400.0f);

    t->setText("one two three four five six seven eight nine ten");
    Rt(t)->setSizeDelta({120, 60});
    fit = t->Fit();
    EXPECT_GT(fit.linesDropped, 0);
    EXPECT_FALSE(fit.fits());

    t->setText("Geschwindigkeitsbegrenzung");
    // The box is tall enough that only its width can cause trouble.
    Rt(t)->setSizeDelta({120, 400});
    EXPECT_TRUE(t->Fit().wordBroken);

    // Same word and box, but it now stays on one line and runs past the side, so the report
    // changes from a broken word to a too wide text.
    t->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    fit = t->Fit();
    EXPECT_TRUE(fit.tooWide);
    EXPECT_FALSE(fit.wordBroken);

    t->setHorizontalOverflow(HorizontalWrapMode::Wrap);
    // Lines past the bottom are now kept instead of dropped, so the same sentence is reported as
    // too tall.
    t->setVerticalOverflow(VerticalWrapMode::Overflow);
    t->setText("one two three four five six seven eight nine ten");
    Rt(t)->setSizeDelta({120, 40});
    EXPECT_TRUE(t->Fit().tooTall);

    // A character outside DejaVu (a Han ideograph, U+4E2D) has no glyph; spaces never need one.
    t->setText("ok \xE4\xB8\xAD ok");
    Rt(t)->setSizeDelta({400, 400});
    fit = t->Fit();
    // Exactly one character is expected, so neither the letters of "ok" nor the spaces may be
    // listed.
    EXPECT_EQ(fit.missingGlyphs, std::u32string(1, U'\u4E2D'));
    t->setText("\xD0\x9F\xD0\x90\xD0\xA3\xD0\x97\xD0\x90 \xC3\x9C");  // ПАУЗА Ü
    EXPECT_TRUE(t->Fit().missingGlyphs.empty());
}

// Best fit prefers a smaller size over breaking a word inside.
TEST_F(TextTest, BestFitDoesNotBreakAWordWhenASmallerSizeKeepsItWhole) {
    // The box is high enough for several lines at size 40, so a search that looked at height alone
    // could keep the large size and split the word.
    Text* t = MakeText("BESCHLEUNIGUNG", {200, 200}, 40);
    t->setResizeTextForBestFit(true);
    t->setResizeTextMinSize(10);
    t->setResizeTextMaxSize(40);
    TextFit fit = t->Fit();
    EXPECT_FALSE(fit.wordBroken);
    EXPECT_EQ(t->lineCount(), 1);
    EXPECT_LE(fit.needed.x, 200.5f);
}

TEST_F(TextTest, AlignmentPlacesTheInkAtTheChosenSideAndRow) {
    Text* t = MakeText("Mid", {300, 200}, 24);
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE(a);
        t->setAlignment(TextAnchor(a));
        const UiMesh& m = t->mesh();
        ASSERT_FALSE(m.vertices.empty());
        // The limits start inverted so that the first vertex replaces all four. The assertion
        // above guarantees that there is one.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const UIVertex& v : m.vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        Rect r = Rt(t)->rect();
        float column = HorizontalAlignment(TextAnchor(a));  // 0 left, 0.5 centre, 1 right
        float row = VerticalAlignmentFromTop(TextAnchor(a));
        // Slack is the room the ink leaves free, and the alignment fraction says how much of it
        // lies before the ink. Ink 40 wide in the 300 box leaves 260, so a centred column expects
        // a gap of 130 on the left. Rows are measured down from yMax because y points up.
        float slackX = r.width - (x1 - x0), slackY = r.height - (y1 - y0);
        // Side bearings and the space above and below the ink keep it a few units in.
        EXPECT_NEAR(x0 - r.xMin(), slackX * column, 4.0f);
        EXPECT_NEAR(r.yMax() - y1, slackY * row, 8.0f);
    }
}

TEST_F(TextTest, TagsAreNotText) {
    Text* t = MakeText("<color=#FF0000>Red</color> and <b>bold</b> <size=3>x</size>", {400, 50});
    // The colour and bold tags vanish, while the size tag stays in the text as ordinary
    // characters.
    EXPECT_EQ(t->visibleText(), "Red and bold <size=3>x</size>");
    Text* plain = MakeText("Red and bold", {400, 50});
    // Only a colour tag is used here, because bold would itself widen the text and spoil the
    // comparison.
    Text* tagged = MakeText("<color=#FF0000>Red</color> and bold", {400, 50});
    EXPECT_FLOAT_EQ(tagged->preferredWidth(), plain->preferredWidth());
    tagged->setSupportRichText(false);
    EXPECT_GT(tagged->preferredWidth(), plain->preferredWidth());
}

// Adds nothing to its base. GoogleTest wants one fixture class per suite, so the type gives these
// tests a suite name of their own.
class DrawnTextTest : public DrawnUiTest {};

TEST_F(DrawnTextTest, ColourTagsColourTheirRunAndDrawNoTagCharacters) {
    Canvas* canvas = MakeCanvas();
    // The y offset counts from the canvas centre, so on the 600-high screen 100, -100 and -200
    // land at rows 400, 200 and 100. Equal boxes aligned left give the lines a common left edge.
    auto text = [&](const char* s, float y) {
        auto* t =
            Make("T", canvas->transform(), {0, y}, {700, 80})->gameObject()->AddComponent<Text>();
        t->setFontSize(48);
        t->setAlignment(TextAnchor::MiddleLeft);
        t->setText(s);
        return t;
    };
    text("<color=#FF0000>HHHH</color>HHHH", 100);
    text("HHHHHHHH", -100);
    text("<color=#00FF0080>HHHH</color>", -200);
    // Running a frame is what fills `pixels`; Pixel() indexes into it unchecked, hence the
    // assertion that follows.
    Frames(1);
    ASSERT_FALSE(pixels.empty());
    // Ink extents of the tagged and the plain line agree: no tag was drawn as characters.
    auto extent = [&](float centreY) {
        // If nothing is lit, hi stays -1, which the later check on tagged.second catches. The band
        // of 30 rows either side keeps the other lines out.
        int lo = 10000, hi = -1;
        for (int y = int(centreY) - 30; y < int(centreY) + 30; ++y)
            for (int x = 0; x < 800; ++x)
                if (Lit(Pixel(x, y))) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return std::make_pair(lo, hi);
    };
    auto tagged = extent(400), plain = extent(200);
    ASSERT_GE(tagged.second, 0);
    EXPECT_NEAR(tagged.first, plain.first, 1);
    EXPECT_NEAR(tagged.second, plain.second, 1);
    // Four equal letters on each side put the midpoint in the gap between the fourth and fifth H.
    int mid = (tagged.first + tagged.second) / 2;
    // Both tests demand nearly pure colours, so blended edge pixels match neither and the zero
    // counts below can be exact.
    auto red = [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; };
    auto white = [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    Rect left(float(tagged.first), 370, float(mid - tagged.first), 60);
    // The extent's last column is inclusive while Count stops before xMax, hence the extra 1.
    Rect right(float(mid), 370, float(tagged.second - mid + 1), 60);
    EXPECT_GT(Count(left, red), 100);
    EXPECT_EQ(Count(left, white), 0);
    EXPECT_GT(Count(right, white), 100);
    EXPECT_EQ(Count(right, red), 0);
    // #RRGGBBAA: half-transparent green over black.
    int halfGreen = Count(Rect(0, 70, 800, 60), [](Color c) {
        // Alpha 0x80 is 128/255, about 0.502, so green blended over black comes out near 0.5.
        return c.g > 0.45f && c.g < 0.55f && c.r < 0.05f && c.b < 0.05f;
    });
    EXPECT_GT(halfGreen, 50);
}

TEST_F(DrawnTextTest, TextIsCrispAtTheCanvasScale) {
    Canvas* canvas = MakeCanvas();
    canvas->setScaleFactor(2.0f);
    auto* t = Make("T", canvas->transform(), {0, 0}, {300, 60})->gameObject()->AddComponent<Text>();
    t->setFontSize(20);
    t->setText("I");
    t->setAlignment(TextAnchor::MiddleCenter);
    Frames(1);
    // The stem of an I rasterised at 40 pixels is a run of fully lit pixels, not a blur.
    int full = Count(Rect(350, 280, 100, 40), [](Color c) { return c.r > 0.98f; });
    // The counted area is 40 rows high, so more than 40 hits needs a stem over one fully lit pixel
    // wide on average.
    EXPECT_GT(full, 40);
}

}  // namespace
}  // namespace ui_test
