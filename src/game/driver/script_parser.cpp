/*
 * Turns script text into a list of steps, or into a list of errors by line. ParseScript splits
 * each line into words, and ReadStep looks up the first word in the Verbs table and hands the rest
 * to that verb's reader, which checks them and returns the action. A reader rejects its line by
 * throwing through Fail; ParseScript catches that and goes on with the next line. LoadScriptFile
 * and LoadScriptOrReport wrap this with reading the file and printing the errors. The running game
 * is not consulted, so object paths, language names and recorded runs are only proved when their
 * step is performed.
 */
#include "game/driver/script_parser.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>

#include "game/driver/control_keys.h"
#include "game/driver/detail/condition_parser.h"
#include "game/driver/detail/script_words.h"

namespace flipline::driver {

using detail::ParseNumber;
using detail::Word;
using Words = std::vector<Word>;

namespace {

// Raised by the verb readers; caught per line so every wrong line is reported.
struct LineError {
    // Holds no position: ParseScript adds the line number and FormatScriptError the file.
    std::string message;
};

// Being noreturn lets a reader end in Fail without a return, and lets code after a failed test use
// an optional's value directly.
[[noreturn]] void Fail(std::string message) {
    throw LineError{std::move(message)};
}

// args leaves out the verb itself. usage finishes the sentence, as in "'press' takes a control or
// key name".
void ExpectCount(const std::string& verb, const Words& args, size_t n, const char* usage) {
    if (args.size() != n) Fail("'" + verb + "' takes " + usage);
}

// what opens the message: "a fill must be a number, not 'x'".
double Number(const Word& w, const char* what) {
    auto v = ParseNumber(w);
    if (!v) Fail(std::string(what) + " must be a number, not '" + w.text + "'");
    return *v;
}

// Zero is accepted; a caller that needs more than zero, such as WaitUntil, tests for it itself.
double Seconds(const Word& w) {
    double s = Number(w, "a time");
    if (s < 0) Fail("a time cannot be negative");
    return s;
}

engine::KeyCode Key(const Word& w) {
    auto key = KeyByName(w.text);
    if (!key) {
        // The message lists the control names only, though a key name is accepted as well.
        std::string controls;
        for (const ControlKey& c : ControlKeys())
            controls += std::string(controls.empty() ? "" : ", ") + c.control;
        Fail("unknown control or key '" + w.text + "' (controls: " + controls + ")");
    }
    return *key;
}

// Turns the condition parser's false-and-text result into the exception the other readers use.
Condition ConditionOf(const Words& words) {
    Condition c;
    std::string error;
    if (!detail::ParseCondition(words, c, error)) Fail(error);
    return c;
}

// A single word is taken as a path even when it looks like a number, so `tap 5` means an object
// named 5. Two words must both be numbers; a path split into two words is refused, not joined.
StepAction Tap(const std::string& verb, const Words& a) {
    if (a.size() == 1) return step::TapObject{a[0].text};
    if (a.size() == 2 && ParseNumber(a[0]) && ParseNumber(a[1])) {
        double x = *ParseNumber(a[0]), y = *ParseNumber(a[1]);
        // 0 is allowed: it is the left or top edge of the screen.
        if (x < 0 || y < 0) Fail("screen points are not negative");
        return step::TapPoint{float(x), float(y)};
    }
    Fail("'" + verb + "' takes an object path, or X Y in screen pixels");
}

// The unit is optional, so "2" and "2 seconds" after the control mean the same. Three words with
// any other ending fall through to ExpectCount, which refuses them.
StepAction Hold(const std::string& verb, const Words& a) {
    if (a.size() == 3 && !a[2].quoted && (a[2].text == "seconds" || a[2].text == "second"))
        return step::HoldKey{Key(a[0]), Seconds(a[1])};
    ExpectCount(verb, a, 2, "a control and the seconds to hold it");
    // Braces evaluate from left to right, so when both words are wrong the message is about the
    // key.
    return step::HoldKey{Key(a[0]), Seconds(a[1])};
}

// One reader serves both verbs and tells them apart by the verb's text; anything but "press" means
// up.
StepAction PressOrRelease(const std::string& verb, const Words& a) {
    ExpectCount(verb, a, 1, "a control or key name");
    return step::SetKey{Key(a[0]), verb == "press"};
}

// Gives the same SetKey action as press and release, with the direction as a word of its own.
StepAction KeyStep(const std::string& verb, const Words& a) {
    ExpectCount(verb, a, 2, "a key name and 'down' or 'up'");
    if (a[1].text != "down" && a[1].text != "up")
        Fail("a key goes 'down' or 'up', not '" + a[1].text + "'");
    return step::SetKey{Key(a[0]), a[1].text == "down"};
}

StepAction Pad(const std::string& verb, const Words& a) {
    using step::SetPad;
    // Tested before the count, since it is the one form with a single word.
    if (a.size() == 1 && a[0].text == "unplug") return SetPad{SetPad::Kind::Unplug, 0, 0.0f};
    const char* usage = "a button and 'down' or 'up', an axis and its reading, or 'unplug'";
    ExpectCount(verb, a, 2, usage);
    // Buttons are tried before axes, so a name known to both would be read as a button. The enum
    // value is stored as an int, and kind tells the driver how to cast it back.
    if (auto button = PadButtonByName(a[0].text)) {
        if (a[1].text != "down" && a[1].text != "up")
            Fail("a pad button goes 'down' or 'up', not '" + a[1].text + "'");
        return SetPad{SetPad::Kind::Button, int(*button), a[1].text == "down" ? 1.0f : 0.0f};
    }
    if (auto axis = PadAxisByName(a[0].text)) {
        double v = Number(a[1], "an axis reading");
        if (v < -1 || v > 1) Fail("an axis reads from -1 to 1");
        return SetPad{SetPad::Kind::Axis, int(*axis), float(v)};
    }
    Fail("unknown pad button or axis '" + a[0].text + "' (buttons: " + PadButtonNames() +
         "; axes: " + PadAxisNames() + ")");
}

StepAction Wait(const std::string& verb, const Words& a) {
    ExpectCount(verb, a, 2, "a number and 'frames', 'seconds' or 'realseconds'");
    const std::string& unit = a[1].text;
    if (unit == "frames" || unit == "frame") {
        double n = Number(a[0], "a frame count");
        // The upper bound keeps the cast to int in range: 10000000 passes, while 2.5 and 20000000
        // are refused.
        if (n < 0 || n != std::floor(n) || n > 1e7) Fail("a frame count is a whole number");
        return step::WaitFrames{int(n)};
    }
    // The flag is realTime: false waits on the game's clock, true on the real one.
    if (unit == "seconds" || unit == "second") return step::WaitTime{Seconds(a[0]), false};
    if (unit == "realseconds" || unit == "realsecond") return step::WaitTime{Seconds(a[0]), true};
    Fail("wait for 'frames', 'seconds' or 'realseconds', not '" + unit + "'");
}

StepAction WaitUntil(const std::string&, const Words& a) {
    Words cond = a;
    double timeout = kDefaultWaitTimeout;
    // The timeout is taken off the end first, because the condition parser gets all the words that
    // are left. In `wait_until A contains B timeout 5` the second word from the end is timeout, so
    // 5 becomes the limit and three words remain. A quoted "timeout" in that place stays part of
    // the condition.
    if (cond.size() >= 2 && !cond[cond.size() - 2].quoted &&
        cond[cond.size() - 2].text == "timeout") {
        timeout = Seconds(cond.back());
        // Stricter than Seconds, which lets 0 through.
        if (timeout <= 0) Fail("a timeout is longer than 0 seconds");
        cond.resize(cond.size() - 2);
    }
    return step::WaitUntil{ConditionOf(cond), timeout};
}

StepAction Clock(const std::string& verb, const Words& a) {
    if (a.empty()) Fail("'" + verb + "' takes a UTC time like \"2026-12-24 08:00\"");
    // Joined with single spaces, so a date and time written as two bare words parse like the same
    // text in quotes.
    std::string text;
    for (const Word& w : a)
        text += (text.empty() ? "" : " ") + w.text;
    auto t = engine::WallTime::Parse(text);
    if (!t) Fail("'" + text + "' is not a time like \"2026-12-24 08:00\"");
    return step::SetClock{*t};
}

StepAction Screenshot(const std::string& verb, const Words& a) {
    ExpectCount(verb, a, 1, "a file name");
    // The count alone would let an empty word through.
    if (a[0].text.empty()) Fail("a screenshot needs a file name");
    return step::Screenshot{a[0].text};
}

// The file is not opened here; a missing or broken run fails its step when the script gets there.
// The path stays as written, and the driver resolves it against the script's folder.
StepAction Ride(const std::string& verb, const Words& a) {
    ExpectCount(verb, a, 1, "a recorded run's file");
    if (a[0].text.empty()) Fail("'ride' needs a recorded run's file");
    return step::Ride{a[0].text};
}

// An empty result is a real answer, meaning every format. A wrong name therefore has to throw, or
// it would silently apply to all of them.
std::optional<services::AdFormat> FormatOrAll(const Word& w) {
    if (w.text == "all") return std::nullopt;
    auto f = services::AdFormatByName(w.text);
    if (!f)
        Fail("'" + w.text +
             "' is not a format (interstitial, rewarded, app_open, banner, native or all)");
    return f;
}

StepAction Ads(const std::string& verb, const Words& a) {
    using Key = step::AdNetworkSetting::Key;
    step::AdNetworkSetting s;
    const char* usage =
        "fill FORMAT RATE, latency [FORMAT] SECONDS, show_failure FORMAT on|off or "
        "load_error FORMAT no_fill|network|invalid_request|internal_error";
    // Checked first because a[0] is read next. The counts below include that word: `fill rewarded
    // 0.5` is three.
    if (a.empty()) Fail("'" + verb + "' takes " + usage);
    const std::string& what = a[0].text;
    if (what == "fill") {
        ExpectCount(verb, a, 3, "fill, a format (or all) and a share from 0 to 1");
        s.key = Key::Fill;
        s.format = FormatOrAll(a[1]);
        s.number = Number(a[2], "a fill");
        if (s.number < 0 || s.number > 1) Fail("a fill is a share from 0 to 1");
    } else if (what == "latency") {
        if (a.size() != 2 && a.size() != 3)
            Fail("'" + verb + " latency' takes [a format] and the seconds");
        s.key = Key::Latency;
        // Without a format, s.format stays empty, which means the same as writing `all`. The
        // seconds are the last word in both forms.
        if (a.size() == 3) s.format = FormatOrAll(a[1]);
        s.number = Seconds(a.back());
    } else if (what == "show_failure") {
        ExpectCount(verb, a, 3, "show_failure, a format (or all) and on or off");
        s.key = Key::ShowFailure;
        s.format = FormatOrAll(a[1]);
        if (a[2].text != "on" && a[2].text != "off") Fail("show_failure is 'on' or 'off'");
        s.on = a[2].text == "on";
    } else if (what == "load_error") {
        ExpectCount(verb, a, 3, "load_error, a format (or all) and an error");
        s.key = Key::LoadError;
        s.format = FormatOrAll(a[1]);
        auto e = services::AdLoadErrorByName(a[2].text);
        if (!e)
            Fail("'" + a[2].text + "' is not no_fill, network, invalid_request or internal_error");
        s.error = *e;
    } else {
        Fail("'" + verb + "' takes " + usage);
    }
    return s;
}

// Both words are required, so a[0] and a[1] can be read without further checks.
StepAction Consent(const std::string& verb, const Words& a) {
    using Key = step::ConsentSetting::Key;
    step::ConsentSetting s;
    if (a.size() != 2)
        Fail("'" + verb +
             "' takes region eea|other, update_error MESSAGE|off or form_error "
             "MESSAGE|off");
    const std::string& what = a[0].text;
    if (what == "region") {
        auto r = services::ConsentRegionByName(a[1].text);
        if (!r) Fail("a consent region is 'eea' or 'other', not '" + a[1].text + "'");
        s.key = Key::Region;
        s.region = *r;
    } else if (what == "update_error" || what == "form_error") {
        s.key = what == "update_error" ? Key::UpdateError : Key::FormError;
        // A bare off leaves the message empty, which tells the driver to clear the error; a quoted
        // "off" is an error message with that text.
        if (a[1].quoted || a[1].text != "off") s.message = a[1].text;
    } else {
        Fail("'" + verb + "' sets region, update_error or form_error, not '" + what + "'");
    }
    return s;
}

// Whether the language exists is found out only when the step is performed, against the languages
// the game has enabled.
StepAction Language(const std::string& verb, const Words& a) {
    ExpectCount(verb, a, 1, "a language's name");
    if (a[0].text.empty()) Fail("'language' needs a language's name");
    return step::SetLanguage{a[0].text};
}

StepAction Review(const std::string& verb, const Words& a) {
    ExpectCount(verb, a, 1, "success, request_error or launch_error");
    std::optional<services::ReviewOutcome> outcome = services::ReviewOutcomeByName(a[0].text);
    if (!outcome)
        Fail("'review' takes success, request_error or launch_error, not '" + a[0].text + "'");
    return step::ReviewSetting{*outcome};
}

StepAction Check(const std::string&, const Words& a) {
    return step::Check{ConditionOf(a)};
}

using VerbReader = std::function<StepAction(const std::string&, const Words&)>;

// Makes a reader for a verb whose action is fixed. The action is captured by value, since the
// reader lives on in the table after this call returns.
VerbReader NoArguments(StepAction action) {
    return [action](const std::string& verb, const Words& a) {
        ExpectCount(verb, a, 0, "nothing");
        return action;
    };
}

// Built on the first call and shared afterwards. A new verb needs an entry here; if it brings a
// new step type, that type must join StepAction and get a Perform overload, or the driver's
// std::visit will not compile.
const std::map<std::string, VerbReader>& Verbs() {
    static const std::map<std::string, VerbReader> verbs{
        {"tap", Tap},
        {"hold", Hold},
        {"press", PressOrRelease},
        {"release", PressOrRelease},
        {"key", KeyStep},
        {"pad", Pad},
        {"wait", Wait},
        {"wait_until", WaitUntil},
        {"clock", Clock},
        {"offline", NoArguments(step::SetOnline{false})},
        {"online", NoArguments(step::SetOnline{true})},
        {"background", NoArguments(step::SetBackground{true})},
        {"foreground", NoArguments(step::SetBackground{false})},
        {"screenshot", Screenshot},
        {"check", Check},
        {"ride", Ride},
        {"quit", NoArguments(step::Quit{})},
        {"ads", Ads},
        {"consent", Consent},
        {"language", Language},
        {"review", Review},
    };
    return verbs;
}

// The map keeps its keys sorted, so the list is alphabetical (ads, background, check, ...) and
// follows the table by itself.
std::string VerbList() {
    std::string s;
    for (const auto& [name, reader] : Verbs())
        s += (s.empty() ? "" : ", ") + name;
    return s;
}

// words must not be empty; ParseScript skips lines without words before calling this. A quoted
// first word is refused even if it spells a verb.
StepAction ReadStep(const Words& words) {
    const Word& verb = words.front();
    auto it = Verbs().find(verb.text);
    if (verb.quoted || it == Verbs().end())
        Fail("unknown step '" + verb.text + "' (steps: " + VerbList() + ")");
    return it->second(verb.text, Words(words.begin() + 1, words.end()));
}

}  // namespace

// Steps from good lines are kept beside the errors from bad ones, so a caller must check for
// errors before running result.script.
ParseResult ParseScript(std::string_view text, const std::string& file) {
    ParseResult result;
    result.script.file = file;
    std::istringstream in{std::string(text)};
    std::string raw;
    // Counts every line, blank ones too, from 1, so the numbers match those in a text editor.
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string error;
        auto line = detail::SplitLine(raw, error);
        if (!line) {
            result.errors.push_back({number, error});
            continue;
        }
        if (line->words.empty()) continue;
        try {
            // ReadStep throws before push_back runs, so a rejected line leaves no partial step
            // behind.
            result.script.steps.push_back({number, line->code, ReadStep(line->words)});
        } catch (const LineError& e) {
            result.errors.push_back({number, e.message});
        }
    }
    if (result.errors.empty() && result.script.steps.empty())
        result.errors.push_back({0, "the script has no steps"});
    return result;
}

ParseResult LoadScriptFile(const std::string& path) {
    // Binary mode leaves line endings untouched, so with CRLF files the '\r' reaches SplitLine on
    // each platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ParseResult r;
        r.script.file = path;
        r.errors.push_back({0, "cannot read the file"});
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), path);
}

std::string FormatScriptError(const std::string& file, const ScriptError& error) {
    std::string where = "script " + file;
    if (error.line > 0) where.append(":").append(std::to_string(error.line));
    return where + ": " + error.message;
}

// Prints each error on its own line before giving up, and returns a script only when the whole
// file was accepted.
std::optional<Script> LoadScriptOrReport(const std::string& path, std::ostream& err) {
    ParseResult r = LoadScriptFile(path);
    for (const ScriptError& e : r.errors)
        err << FormatScriptError(path, e) << "\n";
    if (!r.ok()) return std::nullopt;
    // The move is needed: a member of a local is not moved implicitly on return, and the steps
    // would be copied.
    return std::move(r.script);
}

}  // namespace flipline::driver
