/*
 * CheckShownTexts gathers the non-empty texts that are active and enabled under a root and runs
 * Check on each for problems of its own, namely where its words come from and how they fit. Once
 * the list is complete, CheckOverlaps compares the texts' ink rectangles with one another and then
 * with the controls. Findings go into one shared vector, so those about single texts come before
 * the collisions.
 */
#include "game/ui/screen_text_check.h"

#include <algorithm>
#include <sstream>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/driver/object_paths.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_reach.h"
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
    // Tested before verbatim(), so a verbatim text whose words were since overwritten is still
    // reported.
    if (!loc->InCharge()) return "its words were written past the strings files";
    if (loc->verbatim()) return {};
    const services::Localization& strings = services::Localization::Get();
    const services::LanguageTable* current = strings.Find(strings.CurrentLanguage());
    const services::LanguageTable* english = strings.Find(services::Localization::kEnglish);
    // English is looked up first: a key absent there is reported as missing altogether, and only a
    // key English has can be reported as lacking the current language.
    if (!english || !english->strings.count(loc->key()))
        return "the strings files have no \"" + loc->key() + "\"";
    if (current && !current->strings.count(loc->key()))
        return "no " + current->name + " text for \"" + loc->key() + "\"";
    return {};
}

void Check(engine::Text& text, std::vector<TextProblem>& out) {
    // Each call adds a separate entry, and the tests below are independent, so one text can yield
    // several problems.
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

// Climbs the parents from `t` until it meets `outer` or runs out; a transform counts as within
// itself.
bool Within(const engine::Transform* t, const engine::Transform* outer) {
    for (; t; t = t->parent())
        if (t == outer) return true;
    return false;
}

// Two rectangles share more than a sliver (pixels); `middle` is where.
bool Overlap(const engine::Rect& a, const engine::Rect& b, engine::Vector2* middle = nullptr) {
    // A shared strip must be wider and taller than this: spans 0..100 and 98..200 share exactly 2
    // and do not overlap. Disjoint spans give a negative difference, which fails the same test.
    constexpr float kSliver = 2.0f;
    float x0 = std::max(a.xMin(), b.xMin()), x1 = std::min(a.xMax(), b.xMax());
    float y0 = std::max(a.yMin(), b.yMin()), y1 = std::min(a.yMax(), b.yMax());
    // Written even when the answer is false, where it may lie in the gap between the rectangles,
    // so it means something only after a true result.
    if (middle) *middle = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    return x1 - x0 > kSliver && y1 - y0 > kSliver;
}

// Texts that run into another text, or into a control that is not their own.
void CheckOverlaps(const std::vector<engine::Text*>& texts, engine::Transform* root,
                   std::vector<TextProblem>& out) {
    // Kept in the same order as `texts`, so one index serves both; measured once for the two
    // passes.
    std::vector<engine::Rect> ink;
    for (engine::Text* t : texts)
        ink.push_back(t->InkWorldRect());
    for (size_t i = 0; i < texts.size(); ++i) {
        engine::Transform* ti = texts[i]->transform();
        // Starting after `i` reports each colliding pair once, under the text that comes first in
        // the list.
        for (size_t j = i + 1; j < texts.size(); ++j) {
            engine::Transform* tj = texts[j]->transform();
            // A text nested in another is taken as belonging to it, so their overlap is not
            // reported.
            if (Within(ti, tj) || Within(tj, ti) || !Overlap(ink[i], ink[j])) continue;
            out.push_back({driver::PathOf(texts[i]->gameObject()), texts[i]->visibleText(),
                           "it runs into the text at " + driver::PathOf(texts[j]->gameObject()) +
                               " \"" + texts[j]->visibleText() + "\""});
        }
    }
    for (engine::Selectable* control :
         root->gameObject()->GetComponentsInChildren<engine::Selectable>(false)) {
        if (!control->isActiveAndEnabled()) continue;
        engine::Transform* ct = control->transform();
        auto* crt = dynamic_cast<engine::RectTransform*>(ct);
        // A control on a plain Transform has no rectangle to compare.
        if (!crt) continue;
        engine::Rect box = crt->worldRect();
        for (size_t i = 0; i < texts.size(); ++i) {
            engine::Transform* ti = texts[i]->transform();
            engine::Vector2 at;
            // Skips a control's own caption, and a control nested in the text. Overlap runs last
            // and fills `at`, the point the touch test below needs.
            if (Within(ti, ct) || Within(ct, ti) || !Overlap(ink[i], box, &at)) continue;
            // A control covered there (by a dialog over it) is not in the way.
            if (!TouchWouldReach(control->gameObject(), at)) continue;
            out.push_back({driver::PathOf(texts[i]->gameObject()), texts[i]->visibleText(),
                           "it runs into " + driver::PathOf(control->gameObject())});
        }
    }
}

}  // namespace

std::string TextProblem::Describe() const {
    return path + " \"" + text + "\": " + what;
}

std::vector<TextProblem> CheckShownTexts(engine::Transform* root) {
    std::vector<TextProblem> out;
    // A null root or one hidden in the scene gives an empty list, so an empty result does not
    // prove that the texts fit.
    if (!root || !root->gameObject()->activeInHierarchy()) return out;
    std::vector<engine::Text*> shown;
    for (engine::Text* text : root->gameObject()->GetComponentsInChildren<engine::Text>(false))
        if (text->isActiveAndEnabled() && !text->text().empty()) {
            Check(*text, out);
            shown.push_back(text);
        }
    CheckOverlaps(shown, root, out);
    return out;
}

}  // namespace flipline
