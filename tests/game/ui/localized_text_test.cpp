// The game's words: the shipped strings files are complete in every language and drawable
// by the font, every key the code names has its English text, a text follows a change of
// language at once (shown or hidden) but leaves what someone else wrote and what is data,
// and the language chosen is the one the next start speaks.
#include "game/ui/localized_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "../garage/garage_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/garage/ui_garage.h"
#include "services/localization.h"
#include "support/runtime_fixture.h"

namespace {

using flipline::Localize;
using flipline::ShowVerbatim;
using services::LanguageTable;
using services::Localization;

// Flattens an entry to a list of texts: a plain string gives one, a counted phrase one for each
// plural form it has. The forms themselves are dropped, so callers can check each text the same
// way.
std::vector<std::string> ValuesOf(const LanguageTable::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return {*s};
    std::vector<std::string> out;
    for (const auto& [form, text] : std::get<std::map<services::PluralForm, std::string>>(v))
        out.push_back(text);
    return out;
}

class StringsTest : public testing_support::RuntimeTest {
  protected:
    // A text on a canvas of its own, for measuring.
    engine::Text* MakeText(bool bold) {
        auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        root->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("T", root->transform());
        auto* t = go->AddComponent<engine::Text>();
        t->setFontSize(40);
        if (bold) t->setFontStyle(engine::FontStyle::Bold);
        // A very large box, so that the long joined text has room to be laid out.
        static_cast<engine::RectTransform*>(go->transform())->setSizeDelta({4000, 4000});
        return t;
    }
};

TEST_F(StringsTest, EveryLanguageHasEveryEnglishTextWithItsValuesAndTheFontDrawsIt) {
    Localization& strings = Localization::Get();
    const LanguageTable* english = strings.Find(Localization::kEnglish);
    ASSERT_NE(english, nullptr);
    ASSERT_GE(strings.enabledLanguages().size(), 6u);
    // insert reports false for a value already in the set, which is how two files with the same
    // name or code are found.
    std::set<std::string> names, codes;
    engine::Text* regular = MakeText(false);
    engine::Text* bold = MakeText(true);
    for (const LanguageTable* lang : strings.languages()) {
        SCOPED_TRACE(lang->name);
        EXPECT_TRUE(names.insert(lang->name).second) << "two files name " << lang->name;
        EXPECT_TRUE(codes.insert(lang->code).second);
        EXPECT_FALSE(lang->flag.empty());
        // English is the measure in both directions: this loop finds keys a language lacks, the
        // later one finds keys that English lacks. Together they hold the key sets equal.
        for (const auto& [key, value] : english->strings) {
            auto it = lang->strings.find(key);
            if (it == lang->strings.end()) {
                ADD_FAILURE() << "no text for \"" << key << "\"";
                continue;
            }
            // The wanted values are read from the key, which is itself a template: a translation
            // of LEVEL {0} must have the {0} too, or the number would be lost.
            std::vector<int> wanted = services::PlaceholdersOf(key);
            for (const std::string& text : ValuesOf(it->second)) {
                EXPECT_EQ(services::PlaceholdersOf(text), wanted) << key << " -> " << text;
                EXPECT_EQ(text.empty(), key.empty()) << key;
            }
            // A count in a language that counts in three forms needs all three.
            if (std::holds_alternative<std::map<services::PluralForm, std::string>>(it->second) &&
                (lang->code == "ru" || lang->code == "uk" || lang->code == "pl")) {
                const auto& forms =
                    std::get<std::map<services::PluralForm, std::string>>(it->second);
                for (auto form : {services::PluralForm::One, services::PluralForm::Few,
                                  services::PluralForm::Many})
                    EXPECT_TRUE(forms.count(form)) << key;
            }
        }
        for (const auto& [key, value] : lang->strings)
            EXPECT_TRUE(english->strings.count(key)) << "not in English: \"" << key << "\"";
        // Every character, in both faces the screens use.
        std::string all = lang->nativeName;
        for (const auto& [key, value] : lang->strings)
            for (const std::string& text : ValuesOf(value))
                all += text + " ";
        // All texts of the language are joined into one string, so a single Fit for each face
        // covers every character. The regular and the bold face may lack different glyphs.
        for (engine::Text* t : {regular, bold}) {
            t->setText(all);
            EXPECT_TRUE(t->Fit().missingGlyphs.empty()) << "no glyph for some of them";
        }
    }
}

// Every key the code spells out in a Localize, Tr, Toast, Phrase or SetTexts call.
TEST(StringsInCode, EveryKeyTheCodeNamesHasItsEnglishText) {
    // The sources are found relative to the assets, so this test needs the source tree beside them
    // when it runs.
    std::string root = std::string(FLIPLINE_ASSETS_DIR) + "/../src/game";
    LanguageTable english =
        services::ReadLanguageFile(std::string(FLIPLINE_ASSETS_DIR) + "/strings/en.json");
    // The word boundary keeps Toast from matching inside GarageErrorToast, so each name has to be
    // listed itself. A call may open with a round bracket or a brace.
    const std::regex call(
        R"re(\b(Localize|Tr|Toast|SetTexts|Offer|GarageErrorToast|Refuse|Phrase)\s*[({])re");
    // A backslash takes the next character with it, so an escaped quote does not end the literal.
    // The group holds the text as spelled in the source, escapes included.
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    int named = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".cpp") continue;
        if (entry.path().string().find("/showcase/") != std::string::npos) continue;
        std::ifstream in(entry.path());
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string source = buffer.str();
        for (auto m = std::sregex_iterator(source.begin(), source.end(), call);
             m != std::sregex_iterator(); ++m) {
            // The call's own arguments, up to its closing bracket; literals inside nested calls
            // (object names) are not keys.
            size_t at = size_t(m->position() + m->length());
            // The match has already consumed the opening bracket, so the count begins at 1 and the
            // call ends when it gets to 0.
            int depth = 1;
            std::string args;
            for (size_t i = at; i < source.size() && depth > 0; ++i) {
                char c = source[i];
                // A literal is passed over as a whole, so brackets inside it do not disturb the
                // depth.
                if (c == '"') {
                    size_t end = i + 1;
                    while (end < source.size() && source[end] != '"')
                        end += source[end] == '\\' ? 2 : 1;
                    // at - 1 is the bracket that opened the call. SetTexts({"A", "B"}) opens with
                    // a round one, so its list at depth 2 gives both A and B; from Phrase{"A",
                    // {"b"}} only A is taken. The quotes are kept for the literal pattern to find
                    // below.
                    if (depth == 1 || (depth == 2 && source[at - 1] != '{'))
                        args += source.substr(i, end - i + 1) + " ";
                    // On the closing quote; the loop's own step then moves past it.
                    i = end;
                    continue;
                }
                if (c == '(' || c == '{') ++depth;
                if (c == ')' || c == '}') --depth;
            }
            for (auto l = std::sregex_iterator(args.begin(), args.end(), literal);
                 l != std::sregex_iterator(); ++l) {
                std::string key = (*l)[1];
                // A literal of digits and signs alone has nothing to translate and needs no entry.
                if (!flipline::HasLetters(key)) continue;
                ++named;
                EXPECT_TRUE(english.strings.count(key))
                    << entry.path().filename().string() << ": \"" << key << "\"";
            }
        }
    }
    // Guards against an empty pass: if the pattern or the folder stopped matching, no key would be
    // checked and the test would otherwise succeed.
    EXPECT_GT(named, 20);
}

class LocalizedTextTest : public testing_support::RuntimeTest {
  protected:
    engine::Text* MakeText(engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("T", parent);
        return go->AddComponent<engine::Text>();
    }
};

TEST_F(LocalizedTextTest, FollowsAChangeOfLanguageShownOrHidden) {
    engine::Text* shown = MakeText();
    engine::Text* hidden = MakeText();
    // Hidden before it gets its text, so following the language cannot depend on the text ever
    // having been shown.
    hidden->gameObject()->SetActive(false);
    // The key and its value must both be remembered: the 7 has to be filled in again after each
    // change, into УРОВЕНЬ 7 and then NIVEL 7.
    Localize(shown, "LEVEL {0}", {"7"});
    Localize(hidden, "PAUSE");
    EXPECT_EQ(shown->text(), "LEVEL 7");
    ASSERT_TRUE(Localization::Get().SetCurrentLanguage("Russian"));
    EXPECT_EQ(shown->text(), "УРОВЕНЬ 7");
    EXPECT_EQ(hidden->text(), "ПАУЗА");
    ASSERT_TRUE(Localization::Get().SetCurrentLanguage("Spanish"));
    EXPECT_EQ(shown->text(), "NIVEL 7");
}

TEST_F(LocalizedTextTest, LeavesWhatSomeoneElseWroteAndWhatIsData) {
    engine::Text* taken = MakeText();
    engine::Text* name = MakeText();
    Localize(taken, "PAUSE");
    // Writing to the text directly ends its tie to the key, so the change to German must not put
    // the word for PAUSE over the time.
    taken->setText("12:30");
    ShowVerbatim(name, "Tavel");
    ASSERT_TRUE(Localization::Get().SetCurrentLanguage("German"));
    EXPECT_EQ(taken->text(), "12:30");
    EXPECT_EQ(name->text(), "Tavel");
    // Asked again, it is the strings files' once more.
    Localize(taken, "PAUSE");
    ASSERT_TRUE(Localization::Get().SetCurrentLanguage("French"));
    EXPECT_EQ(taken->text(), "PAUSE");
    // The French for PAUSE is spelled like the key and proves little by itself; MUSIC becomes
    // MUSIQUE and shows that French is really used.
    Localize(taken, "MUSIC");
    EXPECT_EQ(taken->text(), "MUSIQUE");
}

TEST_F(LocalizedTextTest, ADestroyedTextIsNotWrittenAfterward) {
    engine::Text* t = MakeText();
    Localize(t, "PAUSE");
    engine::Object::Destroy(t->gameObject());
    // One frame for the destruction to take effect before the language changes; from here on t
    // must not be used.
    Frames(1);
    EXPECT_TRUE(Localization::Get().SetCurrentLanguage("Russian"));
    // A new text still gets its Russian word, so the change went through in spite of the destroyed
    // one.
    engine::Text* other = MakeText();
    Localize(other, "PAUSE");
    EXPECT_EQ(other->text(), "ПАУЗА");
}

TEST(LettersInText, AreToldFromDigitsAndSigns) {
    EXPECT_TRUE(flipline::HasLetters("PAUSE"));
    EXPECT_TRUE(flipline::HasLetters("ПАУЗА"));
    // Two bytes in UTF-8, and so are the Cyrillic letters above. The signs × and → below take
    // several bytes as well but are no letters, so a byte outside ASCII cannot decide it.
    EXPECT_TRUE(flipline::HasLetters("é"));
    EXPECT_TRUE(flipline::HasLetters("x3"));
    EXPECT_FALSE(flipline::HasLetters("1,250"));
    EXPECT_FALSE(flipline::HasLetters("+200 / 3 \xC3\x97 \xE2\x86\x92 00:12.5"));  // × →
    EXPECT_FALSE(flipline::HasLetters(""));
}

class LanguageAcrossStartsTest : public garage_test::GarageGameTest {};

TEST_F(LanguageAcrossStartsTest, TheChosenLanguageIsSpokenAtTheNextStart) {
    ASSERT_TRUE(StartReturning());
    auto* garage = engine::FindObjectOfType<flipline::UIGarage>(true);
    ASSERT_NE(garage, nullptr);
    auto* race = garage->raceBtn->GetComponentInChildren<engine::Text>();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->text(), "RACE");
    ASSERT_TRUE(Localization::Get().SetCurrentLanguage("German"));
    EXPECT_EQ(race->text(), "FAHREN") << "redrawn at once";
    EXPECT_EQ(garage->raceLevelText->text(), "LEVEL 1");

    Restart();
    ASSERT_TRUE(StartReturning());
    // The restart ended the run that both pointers came from, so the garage and its label are
    // looked up again.
    garage = engine::FindObjectOfType<flipline::UIGarage>(true);
    race = garage->raceBtn->GetComponentInChildren<engine::Text>();
    // Nothing sets a language after the restart, so German can only come from what the first run
    // stored.
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "German");
    EXPECT_EQ(race->text(), "FAHREN");
}

}  // namespace
