/*
 * Moves tuning values between GameConfig and remote configuration, driven by one table that pairs
 * a key name with the way its text is read and the field it fills. RemoteTuningDefaults walks the
 * table to turn the current config into defaults. ApplyRemoteTuning walks a separate list of
 * names, looks each one up in the table and hands the fetched value to Apply. The parsing helpers
 * report bad input by throwing, and ApplyRemoteTuning turns that into a returned problem. A new
 * key has to go into both arrays: with only a table entry it would get a default but never be
 * applied.
 */
#include "game/analytics/remote_tuning.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <variant>

namespace flipline {

namespace {

enum class ReadAs {
    Boolean,  // the service's boolean reading
    Real,     // the service's real reading
    Whole,    // a signed 64-bit whole number
    Whole32,  // a whole number that must fit in 32 bits
};

// A value that reads in its key's type but does not fit the field it would go into.
struct OutOfRange : std::out_of_range {
    using std::out_of_range::out_of_range;
};

using Field = std::variant<bool GameConfig::*, float GameConfig::*, int32_t GameConfig::*>;

// The reading and the field's type must agree, because Apply asks the variant for a set type: bool
// for Boolean, float for Real and Whole, int32_t or float for Whole32. A mismatched row compiles,
// but std::get throws when the key is applied and the key is reported as a problem.
struct TuningKey {
    std::string_view name;
    ReadAs read;
    Field field;
};

// In the order the defaults are registered.
constexpr std::array<TuningKey, 14> kKeys{{
    {"UseAdmobInter", ReadAs::Boolean, &GameConfig::UseAdmobInter},
    {"UseAdmobReward", ReadAs::Boolean, &GameConfig::UseAdmobReward},
    {"UseAdmobBanner", ReadAs::Boolean, &GameConfig::UseAdmobBanner},
    {"UseAdverty", ReadAs::Boolean, &GameConfig::UseAdverty},
    {"UseInterSplash", ReadAs::Boolean, &GameConfig::UseInterSplash},
    {"TimeLoadNative", ReadAs::Whole, &GameConfig::TimeLoadNative},
    {"BannerSizeScale", ReadAs::Real, &GameConfig::BannerSizeScale},
    {"upgradeScaleValue", ReadAs::Real, &GameConfig::upgradeScaleValue},
    {"ShowInter", ReadAs::Boolean, &GameConfig::ShowInter},
    {"DurationBetweenAds", ReadAs::Whole, &GameConfig::DurationBetweenAds},
    {"TimeFirstInter", ReadAs::Whole, &GameConfig::TimeFirstInter},
    {"levelToShowRate", ReadAs::Whole, &GameConfig::levelToShowRate},
    {"BonusRate", ReadAs::Whole32, &GameConfig::BonusRate},
    {"LogLevelDetail", ReadAs::Whole32, &GameConfig::LogLevelDetail},
}};

// The interstitial switch is applied with the other ad switches, ahead of the timings.
constexpr std::array<std::string_view, 14> kApplicationOrder{
    "UseAdmobInter",     "UseAdmobReward",     "UseAdmobBanner", "UseAdverty",
    "ShowInter",         "UseInterSplash",     "TimeLoadNative", "BannerSizeScale",
    "upgradeScaleValue", "DurationBetweenAds", "TimeFirstInter", "levelToShowRate",
    "BonusRate",         "LogLevelDetail"};

// A name missing from the table is a programming error, not bad remote data. ApplyRemoteTuning
// calls this outside its try block, so the logic_error reaches its caller.
const TuningKey& KeyNamed(std::string_view name) {
    for (const TuningKey& key : kKeys)
        if (key.name == name) return key;
    throw std::logic_error("unknown tuning key " + std::string(name));
}

// Digits with an optional sign, nothing else, within int64: the same in every locale.
int64_t ParseWholeNumber(const std::string& text) {
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // Catches both empty text and a lone sign, which would otherwise skip the loop and read as 0.
    if (at == text.size()) throw std::invalid_argument("'" + text + "' is not a whole number");
    // The negative side reaches one further: 9223372036854775808 is accepted only after a minus
    // sign.
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        char c = text[at];
        if (c < '0' || c > '9') throw std::invalid_argument("'" + text + "' is not a whole number");
        uint64_t digit = uint64_t(c - '0');
        // Tests before multiplying, so the sum cannot wrap. With 922337203685477580 read so far
        // and a positive limit, a 7 still passes, while an 8 lowers the quotient to
        // 922337203685477579 and is refused. This is the plain std::out_of_range, so the problem's
        // outOfRange flag stays false.
        if (magnitude > (limit - digit) / 10)
            throw std::out_of_range("'" + text + "' is out of range");
        magnitude = magnitude * 10 + digit;
    }
    // Negating while still unsigned lets the lowest int64 through, whose magnitude has no positive
    // int64 form.
    return negative ? int64_t(0 - magnitude) : int64_t(magnitude);
}

// Cutting to the low 32 bits would turn 4294867296 into -100000: such a value is refused.
int32_t Fit32(const std::string& text, int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw OutOfRange("'" + text + "' does not fit a 32-bit whole number");
    return static_cast<int32_t>(value);
}

// Compares as double before the cast, since converting a finite double beyond float's range is
// undefined. Infinities are refused too.
float FitFloat(const std::string& text, double value) {
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        throw OutOfRange("'" + text + "' is beyond the range of a float");
    return static_cast<float>(value);
}

// The field is assigned only after reading and range checks succeed, so a throw leaves it
// unchanged.
void Apply(const TuningKey& key, const services::ConfigValue& value, GameConfig& config) {
    switch (key.read) {
        case ReadAs::Boolean:
            config.*std::get<bool GameConfig::*>(key.field) = value.BooleanValue();
            return;
        case ReadAs::Real:
            config.*std::get<float GameConfig::*>(key.field) =
                FitFloat(value.StringValue(), value.DoubleValue());
            return;
        // The text must be a whole number, but the field is a float, so values above 16777216 may
        // be rounded: 16777217 is stored as 16777216.
        case ReadAs::Whole:
            config.*std::get<float GameConfig::*>(key.field) =
                static_cast<float>(ParseWholeNumber(value.StringValue()));
            return;
        case ReadAs::Whole32: {
            int32_t whole = Fit32(value.StringValue(), ParseWholeNumber(value.StringValue()));
            if (auto* field = std::get_if<int32_t GameConfig::*>(&key.field))
                config.** field = whole;
            else
                config.*std::get<float GameConfig::*>(key.field) = static_cast<float>(whole);
            return;
        }
    }
}

services::ConfigDefault DefaultOf(const TuningKey& key, const GameConfig& config) {
    return std::visit([&config](auto field) { return services::ConfigDefault(config.*field); },
                      key.field);
}

}  // namespace

services::ConfigDefaults RemoteTuningDefaults(const GameConfig& config) {
    services::ConfigDefaults defaults;
    for (const TuningKey& key : kKeys)
        defaults.emplace(std::string(key.name), DefaultOf(key, config));
    return defaults;
}

std::optional<RemoteTuningProblem> ApplyRemoteTuning(const services::RemoteConfigService& source,
                                                     GameConfig& config) {
    // If ShowInter is unreadable, for example, the four switches ahead of it are already written,
    // and UseInterSplash and everything later stay as they were.
    for (std::string_view name : kApplicationOrder) {
        const TuningKey& key = KeyNamed(name);
        services::ConfigValue value = source.GetValue(name);
        try {
            // Must come before the std::exception handler, which would also match OutOfRange and
            // lose the flag.
            Apply(key, value, config);
        } catch (const OutOfRange& e) {
            return RemoteTuningProblem{std::string(name), e.what(), true};
        } catch (const std::exception& e) {
            return RemoteTuningProblem{std::string(name), e.what(), false};
        }
    }
    return std::nullopt;
}

}  // namespace flipline
