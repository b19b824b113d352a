/*
 * Takes script conditions from text to verdict: SplitLine cuts a line into words, ParseCondition
 * fills a Condition, and CheckCondition reads the named probe and reports whether it passed and
 * what it found. The probes here give fixed answers, so an outcome depends on the condition alone
 * and no game has to run. Tables pin down which conditions pass, and the remaining checks pin the
 * wording a script's author sees on failure.
 */
#include "game/driver/condition_check.h"

#include <gtest/gtest.h>

#include "game/driver/detail/condition_parser.h"
#include "game/driver/detail/script_words.h"

using namespace flipline::driver;

namespace {

// Probes with fixed answers; "broken" cannot answer.
class ConditionCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Fixed("state", "Garage");
        Fixed("coins", "120");
        Fixed("ratio", "0.5");
        Fixed("name", "Tavel");
        // Three lines, used both to find text in the middle of a long value and to see how such a
        // value is shortened in a message.
        Fixed("lines", "first line\nSave Done: slot 1\nlast line");
        // Any path but Shown answers false with a note, which has to turn up in the failure text.
        probes.Register("visible", [](const std::string& path) {
            if (path == "Shown") return ProbeReading::Value("true");
            return ProbeReading::Value("false", "off screen");
        });
        probes.Register("broken", [](const std::string&) {
            return ProbeReading::Error("no object at 'Nope'");
        });
        // An event that was never logged is an empty answer, not an error, which is why "not event
        // level_start" can pass. Logged events come as one JSON object per line.
        probes.Register("event", [](const std::string& name) {
            if (name != "level_end") return ProbeReading::Value("");
            return ProbeReading::Value(
                "{\"level\":1,\"result\":\"lose\"}\n{\"level\":2,\"result\":\"win\",\"time\":31."
                "5}");
        });
    }
    void Fixed(const std::string& name, const std::string& value) {
        // The value is captured by copy, because the probe is read long after this call has
        // returned.
        probes.Register(name, [value](const std::string&) { return ProbeReading::Value(value); });
    }
    ConditionResult Check(const std::string& text) {
        std::string error;
        auto line = flipline::driver::detail::SplitLine(text, error);
        Condition c;
        // A line that cannot be split stops at the first operand, so words is not read through an
        // empty result.
        EXPECT_TRUE(line && flipline::driver::detail::ParseCondition(line->words, c, error))
            << text << ": " << error;
        return CheckCondition(c, probes);
    }

    DriverProbes probes;
};

TEST_F(ConditionCheckTest, ComparesTextsAndNumbers) {
    struct Case {
        const char* condition;
        bool passes;
    };
    // When both sides are numbers they are compared by value, so 120 equals 120.0; otherwise the
    // exact text counts, including case. Each "not" turns the result round, so two of them cancel
    // out.
    const Case cases[] = {
        {"state == Garage", true},
        {"state == garage", false},  // names are exact
        {"state != Ingame", true},
        {"coins == 120", true},
        {"coins == 120.0", true},  // numbers compare as numbers
        {"coins != 120.0", false},
        {"coins >= 120", true},
        {"coins > 120", false},
        {"coins <= 119.5", false},
        {"coins < 1000", true},  // not as texts, where "120" > "1000"
        {"ratio < 1", true},
        {"name contains Tav", true},
        {"name contains tav", false},
        {"lines contains \"Save Done\"", true},
        {"visible Shown", true},
        {"visible Hidden", false},
        {"not visible Hidden", true},
        {"not state == Garage", false},
        {"not not state == Garage", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.condition).passed, c.passes) << c.condition;
}

TEST_F(ConditionCheckTest, FailuresTellWhatTheGameShowed) {
    EXPECT_EQ(Check("state == Ingame").found, "state is \"Garage\", expected == \"Ingame\"");
    // Under "not" the message keeps the word in front of the operator, so the reader sees that the
    // match itself was the problem.
    EXPECT_EQ(Check("not state == Garage").found,
              "state is \"Garage\", expected not == \"Garage\"");
    EXPECT_EQ(Check("visible Hidden").found,
              "visible Hidden is \"false\" (off screen), expected true");
    // A value of several lines is reduced to its line count and last line, which keeps the message
    // short.
    EXPECT_EQ(Check("lines contains nothing").found,
              "lines is 3 lines, the last \"last line\", expected contains \"nothing\"");
    // An ordering needs numbers on both sides; "Tavel" is not one, so the check fails and says so,
    // and does not fall back to comparing text.
    EXPECT_EQ(Check("name >= 3").found, "name is \"Tavel\", which is not a number");
    EXPECT_FALSE(Check("name >= 3").passed);
}

TEST_F(ConditionCheckTest, AProbeThatCannotAnswerFailsEvenWhenNegated) {
    // "not" must not turn an error into a pass, or a mistyped path would satisfy "not visible
    // ...". The message is the same for all three, since it names the probe and its argument but
    // not the comparison.
    for (const char* text : {"broken Nope", "not broken Nope", "broken Nope == x"}) {
        ConditionResult r = Check(text);
        EXPECT_FALSE(r.passed) << text;
        EXPECT_EQ(r.found, "broken Nope: no object at 'Nope'") << text;
    }
    ConditionResult unknown = Check("speed > 3");
    EXPECT_FALSE(unknown.passed);
    // The known names are listed alphabetically: broken comes first although state was registered
    // before it.
    EXPECT_NE(unknown.found.find("no probe named 'speed' (known: broken, coins"), std::string::npos)
        << unknown.found;
}

TEST_F(ConditionCheckTest, EventsMatchByNameAndEveryGivenParameter) {
    struct Case {
        const char* condition;
        bool passes;
    };
    // Parameters compare like other values, so level=2.0 matches 2. One the event does not carry,
    // such as score, counts as no match.
    const Case cases[] = {
        {"event level_end", true},
        {"event level_end level=2", true},
        {"event level_end level=2.0 result=win", true},
        {"event level_end level=1 result=win", false},  // both on one event
        {"event level_end time=31.5", true},
        {"event level_end score=3", false},
        {"event level_start", false},
        {"not event level_start", true},
        {"not event level_end result=lose", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.condition).passed, c.passes) << c.condition;
    std::string missing = Check("event level_end level=3").found;
    // Shows the events of that name that were logged, so a wrong parameter can be told from an
    // event that never came; with none logged the message ends early, as in the last check.
    EXPECT_EQ(missing,
              "no \"level_end\" event with level=3 was logged (2 \"level_end\" events: "
              "{\"level\":1,\"result\":\"lose\"}, {\"level\":2,\"result\":\"win\",\"time\":31.5})");
    EXPECT_EQ(
        Check("not event level_end result=lose").found,
        "a \"level_end\" event with result=lose was logged: {\"level\":1,\"result\":\"lose\"}");
    EXPECT_EQ(Check("event level_start").found, "no \"level_start\" event was logged");
}

}  // namespace
