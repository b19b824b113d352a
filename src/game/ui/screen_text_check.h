#pragma once
// The check of a screen's words: every text shown under a root is looked at as it is laid out
// now, and each one that is cut off, has a word broken inside, runs past its box, has a
// character the font cannot draw, or holds words that do not come from the strings files
// (game/ui/localized_text.h) is reported. The screen test runs it on every screen in every
// language (docs/languages.md); the driver's `ui.texts` probe runs it on one object.
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace flipline {

struct TextProblem {
    std::string path;  // of the text's object
    std::string text;  // as shown
    std::string what;  // what is wrong with it
    std::string Describe() const;
};

// Texts on objects active in the scene under `root` (itself included).
std::vector<TextProblem> CheckShownTexts(engine::Transform* root);

}  // namespace flipline
