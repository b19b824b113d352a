/*
 * Turns the words of a script condition into a Condition: any number of "not", a probe name, then
 * an optional argument and an optional operator with its value. ParseCondition takes off the
 * negation and chooses the form: "event", "hidden" and "data.FIELD" have their own handling, and
 * other names go to ParseComparison. The parsing helpers receive the index of the next unread
 * word. On failure they return false with a message in error, and the condition may be partly
 * filled by then.
 */
#include <map>
#include <optional>

#include "game/driver/detail/condition_parser.h"

namespace flipline::driver {

// Error messages quote these spellings, so they must stay in step with the table in OperatorOf.
// IsTrue stands for a condition without an operator and has no spelling.
const char* CompareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::IsTrue:
            return "";
        case CompareOp::Equal:
            return "==";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterEqual:
            return ">=";
        case CompareOp::Contains:
            return "contains";
    }
    return "";
}

// Ordering needs numbers on the script's side; the other operators accept any text as their value.
bool IsNumericOp(CompareOp op) {
    return op == CompareOp::Less || op == CompareOp::LessEqual || op == CompareOp::Greater ||
           op == CompareOp::GreaterEqual;
}

namespace detail {

namespace {

constexpr const char* kOperators = "==, !=, <, <=, >, >=, contains";

std::optional<CompareOp> OperatorOf(const Word& w) {
    // Quotes make a word plain text: log.count "contains" takes the word as its argument, while
    // log.count contains reads an operator and fails for want of an argument.
    if (w.quoted) return std::nullopt;
    static const std::map<std::string, CompareOp> ops{
        {"==", CompareOp::Equal},
        {"!=", CompareOp::NotEqual},
        {"<", CompareOp::Less},
        {"<=", CompareOp::LessEqual},
        {">", CompareOp::Greater},
        {">=", CompareOp::GreaterEqual},
        {"contains", CompareOp::Contains},
    };
    auto it = ops.find(w.text);
    if (it == ops.end()) return std::nullopt;
    return it->second;
}

// What the built-in probes take, so a missing path is caught before the game starts. Probes
// registered by other parts of the game are checked when the step runs.
enum class Argument { Required, None };
const std::map<std::string, std::pair<Argument, const char*>>& BuiltinArguments() {
    static const std::map<std::string, std::pair<Argument, const char*>> table{
        {"text", {Argument::Required, "an object path"}},
        {"visible", {Argument::Required, "an object path"}},
        {"exists", {Argument::Required, "an object path"}},
        {"data", {Argument::Required, "a field of the player data"}},
        {"state", {Argument::None, ""}},
        {"log", {Argument::None, ""}},
        {"log.errors", {Argument::None, ""}},
        {"log.count", {Argument::Required, "the text to count lines of"}},
    };
    return table;
}

// Checks only whether an argument is present, not whether it names anything. A probe that is not
// in the table passes either way.
bool CheckArgument(const Condition& c, bool hasArgument, std::string& error) {
    const auto& table = BuiltinArguments();
    auto it = table.find(c.probe);
    if (it == table.end()) return true;
    if (it->second.first == Argument::Required && !hasArgument) {
        error = "'" + c.probe + "' needs " + it->second.second;
        return false;
    }
    if (it->second.first == Argument::None && hasArgument) {
        error = "'" + c.probe + "' takes nothing before its operator, found '" + c.argument + "'";
        return false;
    }
    return true;
}

// An event has no operator: after its name, every remaining word must be a parameter.
bool ParseEvent(const std::vector<Word>& words, size_t i, Condition& c, std::string& error) {
    c.kind = Condition::Kind::Event;
    c.probe = "event";
    if (i >= words.size()) {
        error = "'event' needs an event name";
        return false;
    }
    c.argument = words[i++].text;
    for (; i < words.size(); ++i) {
        const std::string& t = words[i].text;
        // Only the first = splits, so a=b=c gives the name a and the value b=c. An empty value
        // (a=) is accepted, an empty name (=b) is not.
        size_t eq = t.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "event parameters are NAME=VALUE, not '" + t + "'";
            return false;
        }
        c.parameters.emplace_back(t.substr(0, eq), t.substr(eq + 1));
    }
    return true;
}

bool ParseComparison(const std::vector<Word>& words, size_t i, bool hasArgument, Condition& c,
                     std::string& error) {
    // The first word after the probe is its argument unless it is an operator. In text Title ==
    // Go, Title is taken here, leaving == and Go for the steps below.
    if (!hasArgument && i < words.size() && !OperatorOf(words[i])) {
        c.argument = words[i++].text;
        hasArgument = true;
    }
    if (!CheckArgument(c, hasArgument, error)) return false;
    // A bare probe ends here, with c.op and c.expected still as the caller passed them.
    if (i >= words.size()) return true;
    auto op = OperatorOf(words[i]);
    if (!op) {
        error =
            "expected an operator (" + std::string(kOperators) + "), found '" + words[i].text + "'";
        return false;
    }
    c.op = *op;
    if (++i >= words.size()) {
        error = std::string("'") + CompareOpText(c.op) + "' needs a value after it";
        return false;
    }
    const Word& value = words[i++];
    c.expected = value.text;
    // Catches a wrong value while the script is read, before any probe runs. ParseNumber gets the
    // whole Word, not just its text, so a quoted "3" is refused as well.
    if (IsNumericOp(c.op) && !ParseNumber(value)) {
        error =
            std::string("'") + CompareOpText(c.op) + "' compares numbers, not '" + value.text + "'";
        return false;
    }
    // Where an unquoted value with a space ends up: text Title == Play now takes Play as the value
    // and leaves now over.
    if (i < words.size()) {
        error = "unexpected '" + words[i].text + "' after the condition (quote texts with spaces)";
        return false;
    }
    return true;
}

}  // namespace

bool ParseCondition(const std::vector<Word>& words, Condition& c, std::string& error) {
    size_t i = 0;
    // Each "not" flips the flag, so two cancel out. A quoted "not" ends the run and is then
    // refused as a probe name.
    while (i < words.size() && !words[i].quoted && words[i].text == "not") {
        c.negated = !c.negated;
        ++i;
    }
    if (i >= words.size()) {
        error = "a condition is missing";
        return false;
    }
    const Word& name = words[i++];
    if (name.quoted) {
        error = "a condition starts with a probe name, not the text \"" + name.text + "\"";
        return false;
    }
    if (name.text == "event") return ParseEvent(words, i, c, error);
    c.probe = name.text;
    if (name.text == "hidden") {
        // hidden PATH: the object exists and is not visible.
        c.probe = "visible";
        if (i >= words.size()) {
            error = "'hidden' needs an object path";
            return false;
        }
        // Rewritten as visible PATH == false instead of flipping c.negated, so a "not" in front of
        // "hidden" keeps its own effect.
        c.argument = words[i++].text;
        c.op = CompareOp::Equal;
        c.expected = "false";
        if (i < words.size()) {
            error = "unexpected '" + words[i].text + "' after the condition";
            return false;
        }
        return true;
    }
    // data.softCurrency >= 100 means the same as data softCurrency >= 100; 5 is the length of the
    // prefix. A bare "data." has no field to cut out and stays a probe name as written.
    if (name.text.rfind("data.", 0) == 0 && name.text.size() > 5) {
        c.probe = "data";
        c.argument = name.text.substr(5);
        // The field is already the argument, so a further word can only be an operator. Passing
        // true below keeps ParseComparison from taking an argument of its own.
        if (i < words.size() && !OperatorOf(words[i])) {
            error = "expected an operator after '" + name.text + "', found '" + words[i].text + "'";
            return false;
        }
        return ParseComparison(words, i, true, c, error);
    }
    return ParseComparison(words, i, false, c, error);
}

}  // namespace detail

}  // namespace flipline::driver
