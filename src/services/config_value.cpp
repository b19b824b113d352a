/*
 * Converts the text of a configuration value to a boolean, whole number or real, and reals back to
 * text. A typed read must match the entire text, or it throws ConversionError. Whole-number and
 * real reads of a Static value return zero without looking at the text. Hand-written character
 * tests and from_chars/to_chars keep the results independent of the locale.
 */
#include "services/config_value.h"

#include <array>
#include <charconv>
#include <cmath>

namespace services {

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool OneOf(std::string_view text, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (EqualsIgnoringCase(text, w)) return true;
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// from_chars takes no '+', and for reals also "inf", "nan" and hex digits: check the shape
// first so only plain decimal numbers get through.
bool LooksLikeDecimalReal(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Counts digits on both sides of the dot, so "5." and ".5" pass while "." and "-" do not.
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++exponent;
        // An exponent mark needs digits: "1e" and "1e+" are refused.
        if (exponent == 0) return false;
    }
    return i == s.size();
}

std::string_view WithoutPlus(std::string_view s) {
    return (!s.empty() && s.front() == '+') ? s.substr(1) : s;
}

}  // namespace

const char* ValueSourceName(ValueSource source) {
    switch (source) {
        case ValueSource::Static:
            return "Static";
        case ValueSource::Default:
            return "Default";
        case ValueSource::Remote:
            return "Remote";
    }
    return "Static";
}

ConversionError::ConversionError(const std::string& text, const char* wanted)
    : std::runtime_error("remote config value '" + text + "' is not " + wanted) {}

bool ConfigValue::BooleanValue() const {
    if (OneOf(text_, {"1", "true", "t", "yes", "y", "on"})) return true;
    if (OneOf(text_, {"0", "false", "f", "no", "n", "off", ""})) return false;
    throw ConversionError(text_, "a boolean");
}

int64_t ConfigValue::LongValue() const {
    // Checked before parsing, since a default-constructed value has no text and would throw below.
    if (source_ == ValueSource::Static) return 0;
    std::string_view s = WithoutPlus(text_);
    // "+-5" would otherwise get through from_chars as -5.
    if (s.size() != text_.size() && !s.empty() && s.front() == '-')
        throw ConversionError(text_, "a whole number");
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use: "30.5" yields 30 with end at the dot,
    // so end must be checked as well as ec. Out-of-range numbers set ec.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw ConversionError(text_, "a whole number");
    return value;
}

double ConfigValue::DoubleValue() const {
    if (source_ == ValueSource::Static) return 0.0;
    // At most one sign passes this check, so "+-5" is refused before the plus is stripped.
    if (!LooksLikeDecimalReal(text_)) throw ConversionError(text_, "a real number");
    std::string_view s = WithoutPlus(text_);
    double value = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "1e999" has a valid shape but is out of range, so ec refuses it.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        throw ConversionError(text_, "a real number");
    return value;
}

std::string RealToText(double value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so 32 are enough.
    std::array<char, 32> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    if (ec != std::errc()) return "0";
    return std::string(buf.data(), end);
}

}  // namespace services
