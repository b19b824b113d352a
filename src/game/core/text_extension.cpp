/*
 * Turns numbers into text by a format string and animates a text from one number to another.
 * FormatNumber reads the format into a NumberPattern, trying the standard forms before the custom
 * ones, and Apply builds the string from it. DONumber runs a tween that sends each value through
 * FormatNumber into the text; when it ends, Bump plays a short scale tween and then runs the
 * caller's done action. The count is found again by the text's instance id and the bump by its
 * transform, which lets a new DONumber finish both.
 */
#include "game/core/text_extension.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace flipline::TextExtension {

namespace {

// Filled by one of the two parsers and read by Apply. The first minDecimals decimals are shown
// even when they are zeros; those after them, up to maxDecimals, lose their trailing zeros.
struct NumberPattern {
    std::string prefix, suffix;
    int minIntegerDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

// More would not fit the whole-number arithmetic below.
constexpr int kMaxDecimals = 9;

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

// "N2", "F0": the standard numeric forms, if the format is one.
bool ParseStandard(const std::string& format, NumberPattern& p) {
    if (format.empty()) return false;
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    if (kind != 'N' && kind != 'F') return false;
    // A literal that merely starts with one of the letters, such as "Fee 0", is left for
    // ParseCustom.
    for (size_t i = 1; i < format.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(format[i]))) return false;
    // A bare "N" or "F" means two decimals, so 1234.5 as "N" gives "1,234.50".
    int decimals = format.size() > 1 ? std::stoi(format.substr(1)) : 2;
    p.minDecimals = p.maxDecimals = decimals;
    p.grouping = kind == 'N';
    return true;
}

// Cuts the format into literal prefix, placeholder core and literal suffix. "$#,##0.00 m" gives
// the prefix "$", the suffix " m" and the core "#,##0.00": grouped, at least one whole digit,
// exactly two decimals.
NumberPattern ParseCustom(const std::string& format) {
    NumberPattern p;
    size_t first = format.find_first_of("0#.");
    if (first == std::string::npos) {
        p.prefix = format;
        return p;
    }
    size_t last = format.find_last_of("0#");
    // A '.' with no digit placeholder anywhere leaves no last position, so the core is then just
    // that dot.
    if (last == std::string::npos || last < first) last = first;
    p.prefix = format.substr(0, first);
    p.suffix = format.substr(last + 1);
    std::string core = format.substr(first, last - first + 1);
    size_t dot = core.find('.');
    std::string integer = core.substr(0, dot);
    p.grouping = integer.find(',') != std::string::npos;
    size_t firstZero = integer.find('0');
    // Placeholders count from the first '0' on and commas do not: "0,000" asks for four digits,
    // "#0" for one. With '#' alone the minimum is none, and 0.5 as "#.##" becomes ".5".
    p.minIntegerDigits = 0;
    if (firstZero != std::string::npos)
        for (size_t i = firstZero; i < integer.size(); ++i)
            p.minIntegerDigits += IsPlaceholder(integer[i]);
    if (dot != std::string::npos) {
        std::string decimals = core.substr(dot + 1);
        for (size_t i = 0; i < decimals.size(); ++i) {
            if (!IsPlaceholder(decimals[i])) continue;
            ++p.maxDecimals;
            // The last '0' fixes the minimum, whatever stands before it: "0.0#" gives a minimum of
            // 1 and a maximum of 2.
            if (decimals[i] == '0') p.minDecimals = p.maxDecimals;
        }
    }
    return p;
}

// A comma goes in wherever the digits still to come are a multiple of three: in "1234567" before
// the 2 and the 5, giving "1,234,567".
std::string Grouped(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<size_t>(i)];
    }
    return out;
}

// Rounds the whole value once, scaled to an integer, and only then splits it, so a carry reaches
// the whole part: 0.999 with two decimals becomes 100, then 1 and 0, and prints as 1.00.
std::string Apply(NumberPattern p, double value) {
    p.maxDecimals = std::min(p.maxDecimals, kMaxDecimals);
    p.minDecimals = std::min(p.minDecimals, p.maxDecimals);
    double scale = std::pow(10.0, p.maxDecimals);
    // Halves round away from zero, as number formats do.
    long long scaled = std::llround(std::fabs(value) * scale);
    long long unit = static_cast<long long>(scale);
    long long whole = scaled / unit;
    long long fraction = scaled % unit;

    std::string digits = whole == 0 ? "" : std::to_string(whole);
    // Padding comes before grouping so that the added zeros are grouped too: 12 as "0,000" gives
    // "0,012".
    while (static_cast<int>(digits.size()) < p.minIntegerDigits)
        digits.insert(digits.begin(), '0');
    if (p.grouping) digits = Grouped(digits);

    std::string decimals;
    if (p.maxDecimals > 0) {
        decimals = std::to_string(fraction);
        // Puts back the leading zeros the integer lost: with two decimals a fraction of 5 is "05".
        decimals.insert(0, static_cast<size_t>(p.maxDecimals) - decimals.size(), '0');
        while (static_cast<int>(decimals.size()) > p.minDecimals && decimals.back() == '0')
            decimals.pop_back();
    }
    std::string number = digits + (decimals.empty() ? "" : "." + decimals);
    // The sign depends on the rounded value, so -0.004 with two decimals shows no minus. It stands
    // before the prefix, as in "-$5".
    std::string sign = value < 0 && scaled != 0 ? "-" : "";
    return sign + p.prefix + number + p.suffix;
}

// The bump after a count: up to 1.1 in 0.125 s (cubic in), back to 1 in 0.25 s (cubic out).
// One tween on the transform, so completing the transform's tweens ends it too.
constexpr float kBumpUp = 0.125f, kBumpDown = 0.25f;

// At 0.0625 s the rise is half done and the scale is 1 + 0.1 * 0.125 = 1.0125. Both branches meet
// at 1.1, and the clamp holds the end at 1.
float BumpScale(float elapsed) {
    if (elapsed < kBumpUp)
        return 1.0f + 0.1f * engine::EaseValue(engine::Ease::InCubic, elapsed / kBumpUp);
    float t = std::min(1.0f, (elapsed - kBumpUp) / kBumpDown);
    return 1.1f - 0.1f * engine::EaseValue(engine::Ease::OutCubic, t);
}

// The tweened value is the elapsed time itself, run linearly over its own length; BumpScale does
// the easing. The time is shared because both lambdas outlive this call.
void Bump(engine::Text* target, std::function<void()> actionOnDone) {
    engine::Transform* t = target->transform();
    auto elapsed = std::make_shared<float>(0.0f);
    engine::DOTween::To<float>([elapsed] { return *elapsed; },
                               [elapsed, t](float v) {
                                   *elapsed = v;
                                   t->setLocalScale(engine::Vector3::one() * BumpScale(v));
                               },
                               kBumpUp + kBumpDown, kBumpUp + kBumpDown)
        .SetEase(engine::Ease::Linear)
        .SetTarget(t)
        .SetLink(target->gameObject())
        .OnComplete([actionOnDone = std::move(actionOnDone)] {
            if (actionOnDone) actionOnDone();
        });
}

}  // namespace

std::string FormatNumber(double value, const std::string& format) {
    NumberPattern p;
    if (!ParseStandard(format, p)) p = ParseCustom(format.empty() ? "#0" : format);
    return Apply(p, value);
}

void DONumber(engine::Text* target, float duration, float startValue, float endValue,
              std::function<void()> actionOnDone) {
    // The two overloads order their floats differently: duration comes first here and third in the
    // other, and the compiler cannot notice a mix-up.
    DONumber(target, startValue, endValue, duration, "#0", std::move(actionOnDone));
}

void DONumber(engine::Text* target, float startValue, float endValue, float duration,
              const std::string& format, std::function<void()> actionOnDone) {
    if (!target) return;
    if (!target->gameObject()->activeInHierarchy()) {
        target->setText(FormatNumber(endValue, format));
        return;
    }
    const long long id = target->GetInstanceID();
    engine::DOTween::Complete(engine::TweenId{id});
    engine::DOTween::Complete(static_cast<const void*>(target));
    // The transform comes last because finishing the count starts a bump, which must be finished
    // as well before the new count begins.
    engine::DOTween::Complete(static_cast<const void*>(target->transform()));

    auto value = std::make_shared<float>(startValue);
    // The text may be destroyed while the count runs, so the callbacks test this reference before
    // each use.
    engine::Ref<engine::Text> text(target);
    engine::DOTween::To<float>([value] { return *value; },
                               [value, text, format](float v) {
                                   *value = v;
                                   if (text) text->setText(FormatNumber(v, format));
                               },
                               endValue, duration)
        .SetId(engine::TweenId{id})
        .SetLink(target->gameObject())
        .OnComplete([text, actionOnDone = std::move(actionOnDone)]() mutable {
            if (text) Bump(text.get(), std::move(actionOnDone));
        });
}

}  // namespace flipline::TextExtension
