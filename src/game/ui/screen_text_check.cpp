#include "game/ui/screen_text_check.h"

#include <sstream>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "game/driver/object_paths.h"
#include "game/ui/localized_text.h"
#include "services/localization.h"

namespace flipline {

namespace {

std::string Size(float w, float h) {
    std::ostringstream s;
    s.precision(0);
    s << std::fixed << w << "x" << h;
    return s.str();
}

// Where the words of the text come from, when not from the strings files.
std::string WordsProblem(engine::Text& text) {
    if (!HasLetters(text.visibleText())) return {};
    auto* loc = text.gameObject()->GetComponent<LocalizedText>();
    if (!loc) return "its words are not from the strings files";
    if (!loc->InCharge()) return "its words were written past the strings files";
    if (loc->verbatim()) return {};
    const services::Localization& strings = services::Localization::Get();
    const services::LanguageTable* current = strings.Find(strings.CurrentLanguage());
    const services::LanguageTable* english = strings.Find(services::Localization::kEnglish);
    if (!english || !english->strings.count(loc->key()))
        return "the strings files have no \"" + loc->key() + "\"";
    if (current && !current->strings.count(loc->key()))
        return "no " + current->name + " text for \"" + loc->key() + "\"";
    return {};
}

void Check(engine::Text& text, std::vector<TextProblem>& out) {
    auto report = [&](std::string what) {
        out.push_back({driver::PathOf(text.gameObject()), text.visibleText(), std::move(what)});
    };
    if (std::string words = WordsProblem(text); !words.empty()) report(words);
    engine::TextFit fit = text.Fit();
    std::string box =
        " (needs " + Size(fit.needed.x, fit.needed.y) + ", has " + Size(fit.box.x, fit.box.y) + ")";
    if (fit.linesDropped > 0)
        report(std::to_string(fit.linesDropped) + " line(s) cut off at the bottom" + box);
    if (fit.wordBroken) report("a word is broken inside, longer than the line" + box);
    if (fit.tooWide) report("it runs past the sides of its box" + box);
    if (fit.tooTall) report("it runs past the bottom of its box" + box);
    if (!fit.missingGlyphs.empty()) {
        report("the font has no glyph for \"" + engine::Utf8Of(fit.missingGlyphs) + "\"");
    }
}

}  // namespace

std::string TextProblem::Describe() const {
    return path + " \"" + text + "\": " + what;
}

std::vector<TextProblem> CheckShownTexts(engine::Transform* root) {
    std::vector<TextProblem> out;
    if (!root || !root->gameObject()->activeInHierarchy()) return out;
    for (engine::Text* text : root->gameObject()->GetComponentsInChildren<engine::Text>(false))
        if (text->isActiveAndEnabled() && !text->text().empty()) Check(*text, out);
    return out;
}

}  // namespace flipline
