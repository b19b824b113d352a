/*
 * Pins down how configuration text is read as a boolean, a whole number or a real, and how typed
 * defaults are turned into such text. A ConfigValue holds text and a source; its accessors convert
 * on reading and throw ConversionError when the text does not fit. ConfigDefault goes the other
 * way, and its text must survive the round trip.
 */
#include "services/config_value.h"

#include <gtest/gtest.h>

#include <optional>

using namespace services;

namespace {

// nullopt: the read must throw ConversionError.
struct ConversionCase {
    std::string text;
    std::optional<bool> boolean;
    std::optional<int64_t> whole;
    std::optional<double> real;
};

TEST(ConfigValueConversions, FollowTheDocumentedRules) {
    const std::nullopt_t no = std::nullopt;
    // One text can suit several types: "1" reads as true, 1 and 1.0, while "2" is a number but no
    // boolean. Empty text is false yet not a number. The last two rows sit on the int64_t limit;
    // one above it is still a valid real.
    const ConversionCase cases[] = {
        {"45", no, 45, 45.0},
        {"30.5", no, no, 30.5},
        {"0.03", no, no, 0.03},
        {"15", no, 15, 15.0},
        {"-7", no, -7, -7.0},
        {"+7", no, 7, 7.0},
        {"007", no, 7, 7.0},
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"true", true, no, no},
        {"TRUE", true, no, no},
        {"t", true, no, no},
        {"Yes", true, no, no},
        {"y", true, no, no},
        {"on", true, no, no},
        {"false", false, no, no},
        {"F", false, no, no},
        {"no", false, no, no},
        {"N", false, no, no},
        {"OFF", false, no, no},
        {"", false, no, no},
        {"abc", no, no, no},
        {"2", no, 2, 2.0},
        {"yess", no, no, no},
        {"1e3", no, no, 1000.0},
        {".5", no, no, 0.5},
        {"-2.5E-1", no, no, -0.25},
        {"1,5", no, no, no},
        {" 5", no, no, no},
        {"5 ", no, no, no},
        {"+-5", no, no, no},
        {"-", no, no, no},
        {"1e", no, no, no},
        {"0x10", no, no, no},
        {"nan", no, no, no},
        {"inf", no, no, no},
        {"1e999", no, no, no},
        {"9223372036854775807", no, 9223372036854775807LL, 9223372036854775807.0},
        {"9223372036854775808", no, no, 9223372036854775808.0},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        // A source other than Static is needed here, since a static value returns zeroes without
        // looking at text.
        ConfigValue v(c.text, ValueSource::Remote);
        EXPECT_EQ(v.StringValue(), c.text);
        // Tests whether a result is expected, not what it is: for "0" the optional holds false and
        // this branch is still taken.
        if (c.boolean)
            EXPECT_EQ(v.BooleanValue(), *c.boolean);
        else
            EXPECT_THROW(v.BooleanValue(), ConversionError);
        // A fraction is refused, not cut off: "30.5" throws instead of reading as 30.
        if (c.whole)
            EXPECT_EQ(v.LongValue(), *c.whole);
        else
            EXPECT_THROW(v.LongValue(), ConversionError);
        if (c.real)
            EXPECT_DOUBLE_EQ(v.DoubleValue(), *c.real);
        else
            EXPECT_THROW(v.DoubleValue(), ConversionError);
    }
}

TEST(ConfigValueConversions, AStaticValueReadsAsZeroesWithoutConverting) {
    ConfigValue none;
    EXPECT_EQ(none.source(), ValueSource::Static);
    EXPECT_EQ(none.StringValue(), "");
    EXPECT_FALSE(none.BooleanValue());
    EXPECT_EQ(none.LongValue(), 0);
    EXPECT_EQ(none.DoubleValue(), 0.0);
    // The same empty text from a real source is not a number.
    EXPECT_THROW(ConfigValue("", ValueSource::Default).LongValue(), ConversionError);
}

TEST(ConfigDefaults, BecomeTextThatReadsBackExactly) {
    struct Case {
        ConfigDefault value;
        std::string text;
    };
    // 30.5f is exact in binary, so widening it to double adds no digits.
    const Case cases[] = {
        {15.0, "15"},
        {0.1, "0.1"},
        {30.5f, "30.5"},
        {-0.03, "-0.03"},
        {1e21, "1e+21"},
        {true, "true"},
        {false, "false"},
        {int64_t(-3), "-3"},
        {42, "42"},
        {"0.03", "0.03"},
        {std::string("text"), "text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.text(), c.text);
    // Works because 15.0 is written as "15"; whole-number reads reject a decimal point.
    EXPECT_EQ(ConfigValue(ConfigDefault(15.0).text(), ValueSource::Default).LongValue(), 15);
    EXPECT_TRUE(ConfigValue(ConfigDefault(true).text(), ValueSource::Default).BooleanValue());
    // The sum is 0.30000000000000004, which differs from 0.3, so writing too few digits would show
    // up here.
    const double awkward = 0.1 + 0.2;
    EXPECT_EQ(ConfigValue(ConfigDefault(awkward).text(), ValueSource::Default).DoubleValue(),
              awkward);
}

}  // namespace
