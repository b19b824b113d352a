// The localisation package: reading a strings file (and refusing a broken one by file and
// key), the counting rules, finding a language by name or by locale, the language kept across
// runs, and looking a text up with its fallbacks and values.
#include "services/localization.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/settings.h"
#include "support/runtime_fixture.h"

using namespace services;

namespace {

// Builds a language table in memory, so the tests below need no strings file. The display name
// doubles as the native name, and a table is enabled unless the caller says otherwise.
LanguageTable Table(const std::string& name, const std::string& code,
                    std::map<std::string, std::string> strings, bool enabled = true) {
    LanguageTable t;
    t.name = name;
    t.code = code;
    t.nativeName = name;
    t.enabled = enabled;
    // The counter lives as long as the test program, so order numbers keep rising from one test to
    // the next. Tables sort in the order they were created, but no test can count on a particular
    // number.
    static int order = 0;
    t.order = ++order;
    for (auto& [k, v] : strings)
        t.strings.emplace(k, v);
    return t;
}

// One entry is a plain text and the other a set of plural forms, so both kinds of value pass
// through the parser in one go.
TEST(LanguageFile, ReadsItsTextsAndPluralForms) {
    LanguageTable t = ParseLanguage(R"({
        "name": "Russian", "code": "ru", "nativeName": "Русский", "flag": "flag_ru",
        "order": 6,
        "strings": {
            "PAUSE": "ПАУЗА",
            "{0} gems": {"one": "+{0} алмаз", "few": "+{0} алмаза", "many": "+{0} алмазов"}
        }
    })",
                                    "ru.json");
    EXPECT_EQ(t.name, "Russian");
    EXPECT_EQ(t.nativeName, "Русский");
    EXPECT_EQ(t.flag, "flag_ru");
    EXPECT_EQ(t.order, 6);
    // The JSON above has no "enabled" key, so this pins the default: a language is on unless its
    // file says otherwise.
    EXPECT_TRUE(t.enabled);
    EXPECT_EQ(std::get<std::string>(t.strings.at("PAUSE")), "ПАУЗА");
    // std::get throws if the entry holds the other alternative, so this line also checks that an
    // object of forms was not stored as a plain text.
    const auto& forms = std::get<std::map<PluralForm, std::string>>(t.strings.at("{0} gems"));
    EXPECT_EQ(forms.at(PluralForm::Few), "+{0} алмаза");
}

// ParseLanguage gets the text and a file name used only as a label, so nothing is read from disk.
// Each row pairs a broken text with the words its error must contain.
TEST(LanguageFile, RefusesWhatItCannotUseNamingTheFileAndTheKey) {
    struct Case {
        const char* json;
        const char* says;
    } cases[] = {
        {"not json", "not JSON"},
        {"[]", "no object"},
        {R"({"code": "de", "nativeName": "Deutsch", "strings": {}})", "\"name\" is missing"},
        {R"({"name": "German", "code": "", "nativeName": "D", "strings": {}})",
         "\"code\" must be a text"},
        {R"({"name": "G", "code": "de", "nativeName": "D", "strings": {}, "colour": 1})",
         "unknown key \"colour\""},
        {R"({"name": "G", "code": "de", "nativeName": "D", "strings": {"A": 3}})",
         "strings.\"A\" must be a text or its plural forms"},
        {R"({"name": "G", "code": "de", "nativeName": "D", "strings": {"A": {"two": "x"}}})",
         "no plural form \"two\""},
        {R"({"name": "G", "code": "de", "nativeName": "D", "strings": {"A": {"one": "x"}}})",
         "needs an \"other\" or \"many\" form"},
        {R"({"name": "G", "code": "de", "nativeName": "D", "order": "1", "strings": {}})",
         "\"order\" must be a whole number"},
    };
    for (const Case& c : cases) {
        try {
            ParseLanguage(c.json, "de.json");
            // Reached only if nothing was thrown. It records a failure without ending the test, so
            // the remaining rows still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const LocalizationError& e) {
            std::string what = e.what();
            // The label has to come with its colon and space, which ties the message to the file
            // before the detail is searched for.
            EXPECT_NE(what.find("de.json: "), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

// Russian looks at the last digits: 21 ends in 1 and takes One, but 11 and 111 end in 11 and take
// Many, just as 12 is Many while 2 and 24 are Few. Polish keeps One for exactly 1, so 21 is Many
// there. The remaining edges are a code with a region (pt-BR), a code without rules of its own
// (xx) and a negative count, where -2 counts like 2.
TEST(PluralRules, CountAsEachLanguageDoes) {
    struct Case {
        const char* code;
        long long n;
        PluralForm form;
    } cases[] = {
        {"en", 1, PluralForm::One},   {"en", 0, PluralForm::Other},  {"en", 2, PluralForm::Other},
        {"de", 1, PluralForm::One},   {"fr", 0, PluralForm::One},    {"fr", 1, PluralForm::One},
        {"fr", 2, PluralForm::Other}, {"pt-BR", 0, PluralForm::One}, {"ru", 1, PluralForm::One},
        {"ru", 21, PluralForm::One},  {"ru", 11, PluralForm::Many},  {"ru", 2, PluralForm::Few},
        {"ru", 24, PluralForm::Few},  {"ru", 12, PluralForm::Many},  {"ru", 5, PluralForm::Many},
        {"ru", 0, PluralForm::Many},  {"ru", 111, PluralForm::Many}, {"uk", 3, PluralForm::Few},
        {"pl", 1, PluralForm::One},   {"pl", 21, PluralForm::Many},  {"pl", 22, PluralForm::Few},
        {"xx", 1, PluralForm::One},   {"ru", -2, PluralForm::Few},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PluralFormOf(c.code, c.n), c.form) << c.code << " " << c.n;
}

// The number in the braces picks the value, not its position in the text, so a translation can
// reorder its words.
TEST(Placeholders, AreFilledAndListed) {
    EXPECT_EQ(FillPlaceholders("OPEN {0}/{1}", {"2", "6"}), "OPEN 2/6");
    EXPECT_EQ(FillPlaceholders("{1} before {0}", {"a", "b"}), "b before a");
    EXPECT_EQ(FillPlaceholders("{0} and {1}", {"one"}), "one and {1}") << "no value: kept";
    // Braces without a number, and a brace that is never closed, are ordinary text and come
    // through unchanged.
    EXPECT_EQ(FillPlaceholders("{x} {", {"a"}), "{x} {");
    // The result is sorted and free of duplicates: 1, 0, 1 becomes 0, 1.
    EXPECT_EQ(PlaceholdersOf("{1} {0} {1}"), (std::vector<int>{0, 1}));
    EXPECT_TRUE(PlaceholdersOf("no values").empty());
}

// Four enabled languages and a disabled one, with gaps left on purpose in the tables: only English
// has "ONLY EN", and Portuguese lacks "LEVEL {0}".
class LocalizationTest : public testing_support::RuntimeTest {
  protected:
    // The base goes first because it starts the runtime and its data folder, which the tests need
    // for kept settings.
    void SetUp() override {
        RuntimeTest::SetUp();
        loc.AddLanguage(Table("English", "en",
                              {{"PAUSE", "PAUSE"}, {"LEVEL {0}", "LEVEL {0}"}, {"ONLY EN", "x"}}));
        loc.AddLanguage(Table("German", "de", {{"PAUSE", "PAUSE"}, {"LEVEL {0}", "LEVEL {0}"}}));
        loc.AddLanguage(Table("Russian", "ru", {{"PAUSE", "ПАУЗА"}, {"LEVEL {0}", "УРОВЕНЬ {0}"}}));
        loc.AddLanguage(Table("Portuguese", "pt-BR", {{"PAUSE", "PAUSA"}}));
        loc.AddLanguage(Table("Klingon", "tlh", {{"PAUSE", "mev"}}, false));
    }
    // A member of the fixture is constructed before SetUp and destroyed after TearDown, so
    // Localization must be able to come and go without a running engine.
    Localization loc;
};

// A region in brackets is dropped before the lookup, but only when the bracket is closed. Matching
// is case-sensitive, and a disabled language counts as unknown although it stays in the full list.
TEST_F(LocalizationTest, KnowsItsEnabledLanguagesByNameWithOrWithoutARegion) {
    EXPECT_TRUE(loc.HasLanguage("German"));
    EXPECT_TRUE(loc.HasLanguage("German (Austria)"));
    EXPECT_FALSE(loc.HasLanguage("German (Austria"));
    EXPECT_FALSE(loc.HasLanguage("german"));
    EXPECT_FALSE(loc.HasLanguage("Klingon")) << "disabled";
    EXPECT_FALSE(loc.HasLanguage(""));
    EXPECT_EQ(loc.enabledLanguages().size(), 4u);
    EXPECT_EQ(loc.languages().size(), 5u);
}

TEST_F(LocalizationTest, TranslatesFillsInAndFallsBackToEnglishThenTheKey) {
    ASSERT_TRUE(loc.SetCurrentLanguage("Russian"));
    EXPECT_EQ(loc.Format("PAUSE"), "ПАУЗА");
    EXPECT_EQ(loc.Format("LEVEL {0}", {"4"}), "УРОВЕНЬ 4");
    EXPECT_EQ(loc.Format("ONLY EN"), "x") << "English when the language has none";
    // Falling back to English does not count as missing; only a key that English lacks too is
    // recorded.
    EXPECT_TRUE(loc.missing().empty());
    EXPECT_EQ(loc.Format("NOWHERE {0}", {"7"}), "NOWHERE 7") << "the key itself, filled in";
    // The key is recorded with its placeholder, not as the filled text "NOWHERE 7".
    EXPECT_EQ(loc.missing().count("NOWHERE {0}"), 1u);
}

TEST_F(LocalizationTest, ChoosesPluralFormsByTheFirstValue) {
    LanguageTable ru = Table("Russian", "ru", {});
    ru.strings.emplace("{0} gems",
                       std::map<PluralForm, std::string>{{PluralForm::One, "{0} алмаз"},
                                                         {PluralForm::Few, "{0} алмаза"},
                                                         {PluralForm::Many, "{0} алмазов"}});
    // SetUp already added a Russian table without this key. The new one must win, or the lookups
    // below would fall through to the key and give "1 gems".
    loc.AddLanguage(ru);
    ASSERT_TRUE(loc.SetCurrentLanguage("Russian"));
    EXPECT_EQ(loc.Format("{0} gems", {"1"}), "1 алмаз");
    EXPECT_EQ(loc.Format("{0} gems", {"3"}), "3 алмаза");
    EXPECT_EQ(loc.Format("{0} gems", {"11"}), "11 алмазов");
    // The value cannot be counted, yet it still fills {0}.
    EXPECT_EQ(loc.Format("{0} gems", {"many"}), "many алмазов") << "not a number: the last form";
}

TEST_F(LocalizationTest, ChangingTheLanguageIsKeptAndHeardOnce) {
    int heard = 0;
    loc.changed().Add([&] { ++heard; });
    int revision = loc.revision();
    // The region is dropped on the way in, so the current language and the kept setting both hold
    // the plain name "German".
    EXPECT_TRUE(loc.SetCurrentLanguage("German (Switzerland)"));
    EXPECT_EQ(loc.CurrentLanguage(), "German");
    EXPECT_EQ(heard, 1);
    EXPECT_GT(loc.revision(), revision);
    // Choosing the current language succeeds, although no listener is called.
    EXPECT_TRUE(loc.SetCurrentLanguage("German"));
    EXPECT_EQ(heard, 1) << "the same language again changes nothing";
    // A disabled or unknown name is refused and leaves the current language as it was.
    EXPECT_FALSE(loc.SetCurrentLanguage("Klingon"));
    EXPECT_FALSE(loc.SetCurrentLanguage("Elvish"));
    EXPECT_EQ(loc.CurrentLanguage(), "German");
    EXPECT_EQ(engine::PlayerPrefs::GetString(Localization::kSettingKey), "German");

    // The next run starts in it, whatever the system prefers.
    Restart();
    // A new object has no languages, so they are added before the start language is chosen. The
    // kept "German" then beats the Russian locale.
    Localization next;
    next.AddLanguage(Table("English", "en", {}));
    next.AddLanguage(Table("German", "de", {}));
    next.AddLanguage(Table("Russian", "ru", {}));
    next.ChooseStartLanguage({"ru_RU.UTF-8"});
    EXPECT_EQ(next.CurrentLanguage(), "German");
}

// Encoding and modifier are ignored, so "de_AT.UTF-8@euro" comes down to de. "pt_BR" matches the
// code "pt-BR" despite the different separator. Locales are tried in order, and English is used
// when none fits.
TEST_F(LocalizationTest, AFirstStartSpeaksTheSystemsLanguageWhenItCan) {
    struct Case {
        std::vector<std::string> locales;
        const char* expected;
    } cases[] = {
        {{"ru_RU.UTF-8"}, "Russian"},
        {{"de_AT.UTF-8@euro"}, "German"},
        {{"pt_PT"}, "Portuguese"},  // the language without its region
        {{"pt_BR"}, "Portuguese"},
        {{"tlh", "de"}, "German"},  // the disabled one is passed over
        {{"ja_JP.UTF-8", "fr_FR"}, "English"},
        {{"C", "POSIX"}, "English"},
        {{}, "English"},
    };
    for (const Case& c : cases) {
        // A kept language outranks the locales, so the settings are cleared to stop one row from
        // deciding the next.
        engine::PlayerPrefs::DeleteAll();
        loc.ChooseStartLanguage(c.locales);
        // The list may be empty, and then it has no first element to print.
        EXPECT_EQ(loc.CurrentLanguage(), c.expected) << (c.locales.empty() ? "" : c.locales[0]);
    }
    // A kept language that is gone (or disabled) is not used.
    engine::PlayerPrefs::SetString(Localization::kSettingKey, "Klingon");
    // "Klingon" is known but disabled, so the locale decides.
    loc.ChooseStartLanguage({"ru"});
    EXPECT_EQ(loc.CurrentLanguage(), "Russian");
}

TEST_F(LocalizationTest, LoadsAFolderAndLeavesABrokenFileOut) {
    std::string folder = dataDir + "/strings";
    std::filesystem::create_directories(folder);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before LoadFolder reads them.
    std::ofstream(folder + "/en.json")
        << R"({"name": "English", "code": "en", "nativeName": "English", "strings": {"A": "A"}})";
    // This file lacks its code and native name, so it must be reported, while notes.txt is passed
    // over without a problem.
    std::ofstream(folder + "/de.json") << R"({"name": "German", "strings": {}})";
    std::ofstream(folder + "/notes.txt") << "not a strings file";
    Localization fresh;
    std::vector<std::string> problems = fresh.LoadFolder(folder);
    // An assertion, because the next line reads the first element.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("de.json"), std::string::npos);
    EXPECT_EQ(fresh.languages().size(), 1u);
    EXPECT_TRUE(fresh.HasLanguage("English"));
}

}  // namespace
