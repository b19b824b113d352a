/*
 * Checks number formatting and the animated count on a text. FormatNumber is tested as a pure
 * function from a table of patterns. DONumber is run frame by frame on a Text under a canvas: it
 * counts, bumps the scale and then calls the done action. A hidden text or a second count cuts
 * that order short.
 */
#include "game/core/text_extension.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "support/runtime_fixture.h"

using namespace flipline;

namespace {

TEST(FormatNumberTest, NumericFormats) {
    struct Case {
        const char* format;
        double value;
        const char* text;
    };
    // A # place drops a zero where a 0 place keeps it, so zero is empty under "#" but "0" under
    // "#0". The halves used here, such as 12.5 and 2.25, are exact in binary, so they test the
    // rounding rule and not float error.
    const Case cases[] = {
        {"#0", 12.4, "12"},
        {"#0", 12.5, "13"},  // halves away from zero
        {"#0", -12.5, "-13"},
        {"#0", -0.4, "0"},  // no sign on a zero
        {"#0", 0, "0"},
        {"#", 0, ""},
        {"00", 5, "05"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", 999, "999"},
        {"0.00", 3.14159, "3.14"},
        {"0.00", 2, "2.00"},
        {"#.##", 2.5, "2.5"},
        {"0.#", 7, "7"},
        {"x#0", 7, "x7"},
        {"#0 km", 12, "12 km"},
        {"N0", 1234.5, "1,235"},
        {"N2", 1234.5, "1,234.50"},
        {"F1", 2.25, "2.3"},
        {"", 42, "42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextExtension::FormatNumber(c.value, c.format), c.text)
            << c.format << " of " << c.value;
}

class NumberCounterTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        text = engine::GameObject::CreateWith<engine::RectTransform>("Value", canvas->transform())
                   ->AddComponent<engine::Text>();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    engine::Text* text = nullptr;
};

TEST_F(NumberCounterTest, CountsThenBumpsThenReportsDone) {
    bool done = false;
    TextExtension::DONumber(text, 1.0f, 0.0f, 100.0f, [&] { done = true; });
    Seconds(0.5);
    // The conversion throws if the text is not a number, so this also checks that digits are shown
    // midway.
    int halfway = std::stoi(text->text());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 100);
    // This makes 63 frames in all: the count ends at 60 and the bump has just begun.
    Seconds(0.55);
    EXPECT_EQ(text->text(), "100");
    EXPECT_FALSE(done) << "the bump comes first";
    EXPECT_GT(text->transform()->localScale().x, 1.0f);
    Seconds(0.4);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(text->transform()->localScale().x, 1.0f);
}

TEST_F(NumberCounterTest, AHiddenTextGetsTheEndValueAtOnceWithoutTheDoneAction) {
    text->gameObject()->SetActive(false);
    bool done = false;
    // Mind the argument order: with a format the end value is the third argument, here 1234, while
    // the calls without a format have it fourth.
    TextExtension::DONumber(text, 3.0f, 1234.0f, 10.0f, "#,##0", [&] { done = true; });
    EXPECT_EQ(text->text(), "1,234");
    Seconds(2.0);
    EXPECT_FALSE(done);
}

TEST_F(NumberCounterTest, ASecondCountFinishesTheFirstAtOnce) {
    int firstDone = 0, secondDone = 0;
    TextExtension::DONumber(text, 1.0f, 0.0f, 100.0f, [&] { ++firstDone; });
    Seconds(0.3);
    // The first count is completed inside this call: end text, done action and normal scale are
    // all in place before a frame passes.
    TextExtension::DONumber(text, 1.0f, 500.0f, 600.0f, [&] { ++secondDone; });
    EXPECT_EQ(text->text(), "100") << "the first jumped to its end";
    EXPECT_EQ(firstDone, 1);
    EXPECT_FLOAT_EQ(text->transform()->localScale().x, 1.0f);
    Frames(2);
    // The new count starts from its own start value, not from the 100 left in the text.
    EXPECT_GE(std::stoi(text->text()), 500);
    Seconds(1.5);
    EXPECT_EQ(text->text(), "600");
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(firstDone, 1);
}

}  // namespace
