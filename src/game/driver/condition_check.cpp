/*
 * Decides whether a parsed script condition holds, and words what was found. CheckCondition sends
 * event conditions to CheckEvent, which searches the logged events line by line, and the others to
 * CheckProbe, which compares a single value. Negation is applied last: a probe that gives no
 * answer fails before that point, so "not" cannot turn it into a pass.
 */
#include "game/driver/condition_check.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace flipline::driver {

namespace {

// The whole text must be a finite number: "12" and "1e3" are, while "12 m", "+5", "inf" and an
// empty text are not.
std::optional<double> AsNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string Quoted(const std::string& s) {
    constexpr size_t kLongest = 160;
    if (s.size() <= kLongest) return "\"" + s + "\"";
    // Keeps the first 60 and the last 80 characters. The subtraction cannot wrap round, since only
    // texts longer than 160 get here.
    return std::string("\"").append(s, 0, 60).append(" ... ").append(s, s.size() - 80) + "\"";
}

// A value as it reads in a message: many lines are summed up by the last one.
std::string Shown(const std::string& value) {
    size_t lines = 1;
    for (char c : value)
        lines += c == '\n';
    if (lines == 1) return Quoted(value);
    return std::to_string(lines) + " lines, the last " +
           Quoted(value.substr(value.rfind('\n') + 1));
}

// Returns nothing when the comparison cannot be made (a number was wanted).
std::optional<bool> Compare(const std::string& value, CompareOp op, const std::string& expected) {
    // Both sides are read as numbers up front, because equality uses them when it can: "1.0"
    // equals "1", but "1.0" and "one" are compared as texts.
    auto a = AsNumber(value), b = AsNumber(expected);
    switch (op) {
        case CompareOp::IsTrue:
            return value == "true";
        case CompareOp::Equal:
            return a && b ? *a == *b : value == expected;
        case CompareOp::NotEqual:
            return a && b ? *a != *b : value != expected;
        case CompareOp::Contains:
            return value.find(expected) != std::string::npos;
        default:
            break;
    }
    // Only the ordering operators reach this point, and they have no meaning for texts.
    if (!a || !b) return std::nullopt;
    switch (op) {
        case CompareOp::Less:
            return *a < *b;
        case CompareOp::LessEqual:
            return *a <= *b;
        case CompareOp::Greater:
            return *a > *b;
        // Stands for GreaterEqual, the one operator left after the cases above and the first
        // switch.
        default:
            return *a >= *b;
    }
}

std::string Wanted(const Condition& c) {
    std::string w = c.negated ? "expected not " : "expected ";
    if (c.op == CompareOp::IsTrue) return w + "true";
    return w + CompareOpText(c.op) + " " + Quoted(c.expected);
}

ConditionResult CheckProbe(const Condition& c, const DriverProbes& probes) {
    std::string subject = c.probe + (c.argument.empty() ? "" : " " + c.argument);
    ProbeReading r = probes.Read(c.probe, c.argument);
    if (!r.ok) return {false, subject + ": " + r.value};
    std::string found = subject + " is " + Shown(r.value);
    if (!r.note.empty()) found += " (" + r.note + ")";
    auto result = Compare(r.value, c.op, c.expected);
    // Returned before negation is looked at, so "not" in front of an ordering test on a text still
    // fails.
    if (!result) return {false, found + ", which is not a number"};
    // Passes when the result and the negation differ: a false comparison under "not" gives false
    // != true, a pass.
    return {*result != c.negated, found + ", " + Wanted(c)};
}

// A logged number matches by value, so 3 matches "3.0". A text matches exactly, and anything else
// by its JSON form, so a logged true matches "true".
bool ParameterMatches(const nlohmann::json& logged, const std::string& wanted) {
    if (logged.is_number()) {
        auto w = AsNumber(wanted);
        return w && logged.get<double>() == *w;
    }
    if (logged.is_string()) return logged.get<std::string>() == wanted;
    return logged.dump() == wanted;
}

// Only the parameters named in the condition are checked; others in the event are ignored, and a
// condition without parameters matches any event of that name.
bool EventMatches(const nlohmann::json& params, const Condition& c) {
    for (const auto& [name, value] : c.parameters) {
        auto it = params.find(name);
        if (it == params.end() || !ParameterMatches(*it, value)) return false;
    }
    return true;
}

std::string EventWanted(const Condition& c) {
    std::string s = "\"" + c.argument + "\" event";
    for (size_t i = 0; i < c.parameters.size(); ++i)
        s += (i ? " " : " with ") + c.parameters[i].first + "=" + c.parameters[i].second;
    return s;
}

ConditionResult CheckEvent(const Condition& c, const DriverProbes& probes) {
    ProbeReading r = probes.Read("event", c.argument);
    if (!r.ok) return {false, "event " + c.argument + ": " + r.value};
    std::vector<std::string> seen;
    std::optional<std::string> match;
    size_t start = 0;
    while (start < r.value.size()) {
        size_t end = r.value.find('\n', start);
        // When no newline is left, end is npos and substr takes the rest, so the last line needs
        // no newline.
        std::string line = r.value.substr(start, end == std::string::npos ? end : end - start);
        start = end == std::string::npos ? r.value.size() : end + 1;
        // With exceptions turned off, a line that is not JSON gives a discarded value, which is
        // skipped and not counted.
        auto params = nlohmann::json::parse(line, nullptr, false);
        if (params.is_discarded()) continue;
        if (!match && EventMatches(params, c)) match = line;
        seen.push_back(line);
    }
    // A match is a pass for a plain condition and a failure for a negated one; the return at the
    // end is the reverse.
    if (match) return {!c.negated, "a " + EventWanted(c) + " was logged: " + *match};
    std::string found = "no " + EventWanted(c) + " was logged";
    if (!seen.empty()) {
        found += " (" + std::to_string(seen.size()) + " \"" + c.argument + "\" events: ";
        // Quotes three events at most, to keep the message short; the count before them covers all
        // that were read.
        for (size_t i = 0; i < seen.size() && i < 3; ++i)
            found += (i ? ", " : "") + seen[i];
        found += seen.size() > 3 ? ", ...)" : ")";
    }
    return {c.negated, found};
}

}  // namespace

ConditionResult CheckCondition(const Condition& c, const DriverProbes& probes) {
    if (c.kind == Condition::Kind::Event) return CheckEvent(c, probes);
    return CheckProbe(c, probes);
}

}  // namespace flipline::driver
