/*
 * Feeds short scripts to the parser and compares the typed steps, conditions and error messages
 * that come back; no step is carried out here. Most checks go through three helpers stacked on one
 * another: one parses a single line, the next picks the expected step type out of the action
 * variant, the last takes the condition out of a check step. Tests about line numbers or several
 * errors call ParseScript themselves, and the final one goes through real files in a temporary
 * directory. No parser state is shared between tests, so their order does not matter.
 */
#include "game/driver/script_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/runtime_fixture.h"

using namespace flipline::driver;

namespace {

// Parses one line and hands back its step by value. EXPECT is used because ASSERT cannot return
// from a function that has a result, so a failed parse is recorded and the caller gets a default
// Step instead of an index into an empty vector.
Step OnlyStep(const std::string& line) {
    ParseResult r = ParseScript(line, "t.flip");
    EXPECT_TRUE(r.ok()) << line << ": " << (r.errors.empty() ? "" : r.errors[0].message);
    EXPECT_EQ(r.script.steps.size(), 1u) << line;
    return r.script.steps.empty() ? Step{} : r.script.steps[0];
}

// T must be one of the action's types and default constructible. A line that parsed to another
// step makes get_if return null; the failure then names the line, and the default T lets the
// caller's field checks run without a null dereference. The result is a copy because the step
// holding it is local.
template <class T>
T As(const std::string& line) {
    Step s = OnlyStep(line);
    const T* a = std::get_if<T>(&s.action);
    EXPECT_NE(a, nullptr) << line << " read as another step";
    return a ? *a : T{};
}

// Works for check lines only: wait_until carries its condition in a step type of its own.
Condition CheckOf(const std::string& line) {
    return As<step::Check>(line).condition;
}

TEST(ScriptParser, ReadsEveryVerb) {
    // The arguments decide what a tap is: a single word is an object path, two numbers are a
    // point. A path with a space needs quotes, or its parts would count as separate words.
    EXPECT_EQ(As<step::TapObject>("tap Canvas/Garage/Play").path, "Canvas/Garage/Play");
    EXPECT_EQ(As<step::TapObject>("tap \"Canvas/Top Bar/Coins\"").path, "Canvas/Top Bar/Coins");
    auto point = As<step::TapPoint>("tap 640 360.5");
    EXPECT_FLOAT_EQ(point.x, 640.0f);
    EXPECT_FLOAT_EQ(point.y, 360.5f);

    // A control name is turned into its key while parsing: gas becomes RightArrow and brake
    // LeftArrow. The unit after the number is optional, so "1.5" and "2 seconds" are both read as
    // seconds.
    auto hold = As<step::HoldKey>("hold gas 1.5");
    EXPECT_EQ(hold.key, engine::KeyCode::RightArrow);
    EXPECT_DOUBLE_EQ(hold.seconds, 1.5);
    EXPECT_DOUBLE_EQ(As<step::HoldKey>("hold lean_back 2 seconds").seconds, 2.0);
    // press and release give the same step type and differ only in the down flag.
    auto press = As<step::SetKey>("press brake");
    EXPECT_EQ(press.key, engine::KeyCode::LeftArrow);
    EXPECT_TRUE(press.down);
    auto release = As<step::SetKey>("release lean_forward");
    EXPECT_EQ(release.key, engine::KeyCode::DownArrow);
    EXPECT_FALSE(release.down);
    EXPECT_EQ(As<step::SetKey>("press pause").key, engine::KeyCode::Escape);
    // The key verb gives that step too, but takes the key's own name and an explicit direction.
    // Case does not matter in the name: f5 and q find F5 and Q.
    auto key = As<step::SetKey>("key Space up");
    EXPECT_EQ(key.key, engine::KeyCode::Space);
    EXPECT_FALSE(key.down);
    EXPECT_EQ(As<step::SetKey>("key f5 down").key, engine::KeyCode::F5);
    EXPECT_EQ(As<step::SetKey>("key q down").key, engine::KeyCode::Q);

    // The unit picks the step type: frames give a whole count, seconds a time. The singular
    // "frame" is accepted, and realseconds only sets a flag on the same time step.
    EXPECT_EQ(As<step::WaitFrames>("wait 12 frames").frames, 12);
    EXPECT_EQ(As<step::WaitFrames>("wait 1 frame").frames, 1);
    auto game = As<step::WaitTime>("wait 0.5 seconds");
    EXPECT_DOUBLE_EQ(game.seconds, 0.5);
    EXPECT_FALSE(game.realTime);
    EXPECT_TRUE(As<step::WaitTime>("wait 2 realseconds").realTime);

    // The trailing "timeout 5" belongs to the step and must be cut off before the condition is
    // read; the expected value stays "Garage". Without it the step gets kDefaultWaitTimeout.
    auto until = As<step::WaitUntil>("wait_until state == Garage timeout 5");
    EXPECT_DOUBLE_EQ(until.timeout, 5.0);
    EXPECT_EQ(until.condition.probe, "state");
    EXPECT_EQ(until.condition.expected, "Garage");
    EXPECT_DOUBLE_EQ(As<step::WaitUntil>("wait_until visible Play").timeout, kDefaultWaitTimeout);

    // The date and the hour may come as one quoted word or as two bare ones; both forms give a UTC
    // time.
    EXPECT_EQ(As<step::SetClock>("clock \"2026-12-24 00:00\"").utc,
              engine::WallTime::FromCivil(2026, 12, 24));
    EXPECT_EQ(As<step::SetClock>("clock 2026-12-24 08:30").utc,
              engine::WallTime::FromCivil(2026, 12, 24, 8, 30));
    EXPECT_FALSE(As<step::SetOnline>("offline").online);
    EXPECT_TRUE(As<step::SetOnline>("online").online);
    EXPECT_TRUE(As<step::SetBackground>("background").background);
    EXPECT_FALSE(As<step::SetBackground>("foreground").background);
    EXPECT_EQ(As<step::Screenshot>("screenshot out/garage.png").path, "out/garage.png");
    EXPECT_EQ(As<step::Ride>("ride runs/level_04.replay").path, "runs/level_04.replay");
    // The step has nothing to compare, so the type check inside As is the whole test and its
    // result is dropped.
    As<step::Quit>("quit");
    EXPECT_EQ(As<step::SetLanguage>("language German").name, "German");
    EXPECT_EQ(As<step::ReviewSetting>("review launch_error").outcome,
              services::ReviewOutcome::LaunchFails);
    EXPECT_EQ(As<step::SetLanguage>("language \"German (Austria)\"").name, "German (Austria)");
}

TEST(ScriptParser, ReadsConditions) {
    Condition state = CheckOf("check state == Garage");
    EXPECT_EQ(state.kind, Condition::Kind::Probe);
    EXPECT_EQ(state.probe, "state");
    EXPECT_EQ(state.argument, "");
    EXPECT_EQ(state.op, CompareOp::Equal);
    EXPECT_FALSE(state.negated);

    Condition text = CheckOf("check text Canvas/Claim contains \"Claim x2\"");
    EXPECT_EQ(text.probe, "text");
    EXPECT_EQ(text.argument, "Canvas/Claim");
    EXPECT_EQ(text.op, CompareOp::Contains);
    EXPECT_EQ(text.expected, "Claim x2");

    // A probe with no operator is tested for truth. hidden does not come back as a probe: it is
    // rewritten to visible with the expected value "false", so whatever evaluates conditions only
    // has to know visible.
    Condition visible = CheckOf("check visible Canvas/Play");
    EXPECT_EQ(visible.op, CompareOp::IsTrue);
    Condition hidden = CheckOf("check hidden Canvas/Popup");
    EXPECT_EQ(hidden.probe, "visible");
    EXPECT_EQ(hidden.argument, "Canvas/Popup");
    EXPECT_EQ(hidden.op, CompareOp::Equal);
    EXPECT_EQ(hidden.expected, "false");

    // The argument is checked along with the operator, to show that the field name ends where the
    // operator begins.
    struct Op {
        const char* line;
        CompareOp op;
    };
    for (const Op& o : {Op{"check data softCurrency >= 10", CompareOp::GreaterEqual},
                        Op{"check data softCurrency <= 10", CompareOp::LessEqual},
                        Op{"check data softCurrency > 10", CompareOp::Greater},
                        Op{"check data softCurrency < 10", CompareOp::Less},
                        Op{"check data softCurrency != 10", CompareOp::NotEqual}}) {
        Condition c = CheckOf(o.line);
        EXPECT_EQ(c.op, o.op) << o.line;
        EXPECT_EQ(c.argument, "softCurrency") << o.line;
    }
    // Only the first dot separates the probe from its argument; the later ones stay in the field
    // path, so this reads the same as "data bikeDatas.1.isOwner".
    Condition dotted = CheckOf("check data.bikeDatas.1.isOwner == true");
    EXPECT_EQ(dotted.probe, "data");
    EXPECT_EQ(dotted.argument, "bikeDatas.1.isOwner");

    Condition log = CheckOf("check log contains \"Save Done\"");
    EXPECT_EQ(log.probe, "log");
    EXPECT_EQ(log.expected, "Save Done");

    // A repeated not is accepted rather than taken for a probe name. Three of them leave the
    // condition negated, as flipping false three times would.
    Condition negated = CheckOf("check not not not visible Play");
    EXPECT_TRUE(negated.negated);

    // An event condition is a different kind: the event name goes in the argument and each further
    // word is split at its = into a name and a value, kept in the order written. Quotes go round
    // the whole NAME=VALUE word when the value has a space.
    Condition event = CheckOf("check event level_start level_id=4 \"mode=two words\"");
    EXPECT_EQ(event.kind, Condition::Kind::Event);
    EXPECT_EQ(event.argument, "level_start");
    ASSERT_EQ(event.parameters.size(), 2u);
    EXPECT_EQ(event.parameters[0], std::make_pair(std::string("level_id"), std::string("4")));
    EXPECT_EQ(event.parameters[1], std::make_pair(std::string("mode"), std::string("two words")));

    // Probes the game registers later are read the same way.
    Condition other = CheckOf("check race.speed >= 3");
    // The dot is not split here as it is for data: the whole name is the probe and the argument
    // stays empty.
    EXPECT_EQ(other.probe, "race.speed");
    EXPECT_EQ(other.argument, "");
    // Quotes make an operator plain text, so only the first == compares and the second is the
    // value.
    Condition quotedOp = CheckOf("check text Title == \"==\"");
    EXPECT_EQ(quotedOp.expected, "==");
}

TEST(ScriptParser, QuotesCommentsAndBlankLinesKeepLineNumbers) {
    ParseResult r = ParseScript(
        "# a comment line\n"
        "\n"
        "   wait 2 frames   # waits\n"
        "check text Title == \"say \\\"hi\\\" # not a comment\"\n"
        "check text Title == \"a\\\\b\"\r\n"
        "tap Item#2\n",
        "t.flip");
    ASSERT_TRUE(r.ok()) << r.errors[0].message;
    ASSERT_EQ(r.script.steps.size(), 4u);
    EXPECT_EQ(r.script.steps[0].line, 3);
    EXPECT_EQ(r.script.steps[0].text, "wait 2 frames");
    // Once C++ has undone its own escapes, the script holds \" around hi. Inside quotes the parser
    // turns that into a plain quote mark and takes # as an ordinary character.
    EXPECT_EQ(r.script.steps[1].line, 4);
    EXPECT_EQ(std::get<step::Check>(r.script.steps[1].action).condition.expected,
              "say \"hi\" # not a comment");
    // The script line holds two backslashes and ends in a carriage return and a newline. One
    // backslash is left, and the carriage return does not reach the value.
    EXPECT_EQ(std::get<step::Check>(r.script.steps[2].action).condition.expected, "a\\b");
    // A # inside a word is part of the name.
    EXPECT_EQ(std::get<step::TapObject>(r.script.steps[3].action).path, "Item#2");
}

TEST(ScriptParser, ReportsEveryBadLineWithItsNumber) {
    struct Case {
        const char* line;
        const char* message;  // a part of it
    };
    // Each message is a fragment looked up in the full text, so the wording around it may change
    // but the fragment may not. Some cases pin down quoting: a quoted "tap" is no step name and a
    // quoted "3" is no number. Others pin down ranges: frames must be whole although seconds need
    // not be, a timeout of 0 is refused, and 30 February is an error instead of rolling over into
    // March.
    const Case cases[] = {
        {"jump 3", "unknown step 'jump'"},
        {"\"tap\" Play", "unknown step 'tap'"},
        {"tap", "takes an object path, or X Y"},
        {"tap -1 5", "not negative"},
        {"tap a b c", "takes an object path"},
        {"hold gas", "a control and the seconds"},
        {"hold nitro 2", "unknown control or key 'nitro'"},
        {"hold gas -1", "cannot be negative"},
        {"hold gas soon", "must be a number, not 'soon'"},
        {"press", "a control or key name"},
        {"key space sideways", "'down' or 'up'"},
        {"wait 3", "a number and 'frames'"},
        {"wait 2.5 frames", "whole number"},
        {"wait 3 minutes", "not 'minutes'"},
        {"wait \"3\" frames", "must be a number"},
        {"wait_until", "a condition is missing"},
        {"wait_until state == Garage timeout 0", "longer than 0"},
        {"clock", "UTC time"},
        {"clock 2026-02-30", "is not a time"},
        {"offline now", "takes nothing"},
        {"screenshot", "a file name"},
        {"ride", "a recorded run's file"},
        {"ride a.replay b.replay", "a recorded run's file"},
        {"check log.count == 2", "'log.count' needs the text"},
        {"check", "a condition is missing"},
        {"check text == \"x\"", "'text' needs an object path"},
        {"check visible", "'visible' needs an object path"},
        {"check data", "'data' needs a field"},
        {"check hidden", "'hidden' needs an object path"},
        {"check state Garage", "'state' takes nothing before its operator"},
        {"check log \"x\"", "'log' takes nothing before its operator"},
        {"check state ==", "'==' needs a value after it"},
        {"check data coins >= lots", "compares numbers, not 'lots'"},
        {"check data coins = 3", "expected an operator"},
        {"check state == Garage now", "unexpected 'now'"},
        {"check data.coins 3", "expected an operator after 'data.coins'"},
        {"check event", "needs an event name"},
        {"check event level_start level", "NAME=VALUE, not 'level'"},
        {"check event level_start =4", "NAME=VALUE"},
        {"check \"state\" == Garage", "starts with a probe name"},
        {"check text Title == \"open", "is not closed"},
        {"check text Title == \"bad \\n escape\"", "backslash"},
    };
    for (const Case& c : cases) {
        std::string text = std::string("wait 1 frame\n") + c.line + "\n";
        ParseResult r = ParseScript(text, "t.flip");
        // One bad line must give one error, not a chain of them. This has to be an ASSERT because
        // the next lines index the first error.
        ASSERT_EQ(r.errors.size(), 1u) << c.line;
        EXPECT_EQ(r.errors[0].line, 2) << c.line;
        EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos)
            << c.line << " -> " << r.errors[0].message;
    }
}

TEST(ScriptParser, CollectsAllErrorsAndFormatsThemWithFileAndLine) {
    ParseResult r = ParseScript("wait 1 frame\nfly\nwait 1 frame\ncheck\n", "dir/a.flip");
    ASSERT_EQ(r.errors.size(), 2u);
    // rfind with position 0 matches only at the start, so the result 0 means "begins with" and the
    // message may go on after the step's name. The second error is compared whole.
    EXPECT_EQ(FormatScriptError("dir/a.flip", r.errors[0])
                  .rfind("script dir/a.flip:2: unknown step 'fly'", 0),
              0u);
    EXPECT_EQ(FormatScriptError("dir/a.flip", r.errors[1]),
              "script dir/a.flip:4: a condition is missing");
}

TEST(ScriptParser, AScriptWithoutStepsIsAnError) {
    ParseResult r = ParseScript("# nothing yet\n\n", "empty.flip");
    ASSERT_EQ(r.errors.size(), 1u);
    // This error belongs to the script and not to one line, so the formatted text has no number
    // after the file name.
    EXPECT_EQ(FormatScriptError("empty.flip", r.errors[0]),
              "script empty.flip: the script has no steps");
}

TEST(ScriptParser, LoadsFilesAndReportsProblemsBeforeAnythingRuns) {
    std::string dir = testing_support::MakeTempDir("driver-parse");
    std::string good = dir + "/good.flip", bad = dir + "/bad.flip";
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before they are loaded.
    std::ofstream(good) << "wait 2 frames\nquit\n";
    std::ofstream(bad) << "wait 2 frames\nwait 2 hours\n";
    std::ostringstream err;
    // Success leaves the stream untouched; failure returns an empty result and writes the report
    // to it.
    auto script = LoadScriptOrReport(good, err);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->file, good);
    EXPECT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(err.str(), "");

    EXPECT_FALSE(LoadScriptOrReport(bad, err));
    EXPECT_NE(err.str().find("script " + bad + ":2: wait for 'frames'"), std::string::npos)
        << err.str();
    // Empties the stream of the previous report, so the next one can be compared exactly, down to
    // its closing newline.
    err.str("");
    EXPECT_FALSE(LoadScriptOrReport(dir + "/missing.flip", err));
    EXPECT_EQ(err.str(), "script " + dir + "/missing.flip: cannot read the file\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
