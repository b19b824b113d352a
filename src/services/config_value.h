#pragma once
// One remote-configuration value and the conversions the game reads it through.
//
// Every value is kept as text, whichever source it came from; the typed reads convert it:
//   StringValue   the text as it is.
//   BooleanValue  "1", "true", "t", "yes", "y", "on" -> true; "0", "false", "f", "no", "n",
//                 "off" and "" -> false (any letter case); anything else throws.
//   LongValue     an optional + or - and decimal digits, within int64; "30.5", " 7", "1e3",
//                 "" and out-of-range numbers throw.
//   DoubleValue   a decimal number with an optional sign, fraction and exponent, read the same
//                 in every locale (a dot, never a comma): "0.03", "-2", "1e-3", ".5". "abc",
//                 "", "1,5", surrounding spaces, "nan" and "inf" throw.
// A value with no source at all (Static) reads as "", false, 0 and 0.0.
//
// Defaults given as numbers or booleans become text: true -> "true", 42 -> "42", and a real in
// its shortest round-trip form, 15.0 -> "15", 0.1 -> "0.1", so a whole real reads as a whole
// number too. Numbers in the remote file are rendered the same way.
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace services {

// Where a value came from: the activated remote values, the registered defaults, or neither.
enum class ValueSource { Static, Default, Remote };

const char* ValueSourceName(ValueSource source);

// A read that the value's text cannot satisfy.
class ConversionError : public std::runtime_error {
  public:
    ConversionError(const std::string& text, const char* wanted);
};

class ConfigValue {
  public:
    ConfigValue() = default;  // Static
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    bool BooleanValue() const;
    int64_t LongValue() const;
    double DoubleValue() const;
    ValueSource source() const { return source_; }

    bool operator==(const ConfigValue&) const = default;

  private:
    std::string text_;
    ValueSource source_ = ValueSource::Static;
};

// The shortest text that reads back as exactly `value` ("15", "0.03", "1e+21").
std::string RealToText(double value);

// A default value: text, boolean, whole or real number, kept as its text.
class ConfigDefault {
  public:
    ConfigDefault(std::string text) : text_(std::move(text)) {}
    ConfigDefault(const char* text) : text_(text) {}
    ConfigDefault(std::string_view text) : text_(text) {}
    ConfigDefault(bool value) : text_(value ? "true" : "false") {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) ConfigDefault(I value) : text_(std::to_string(value)) {}
    template <std::floating_point F>
    ConfigDefault(F value) : text_(RealToText(static_cast<double>(value))) {}

    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace services
