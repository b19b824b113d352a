#pragma once
// The player's language on the screens. Every text a player reads is set through here: by its
// key in the strings files (the English text, see services/localization.h), filled in with its
// values, and written again at once whenever the language changes, shown or hidden. Texts that
// are data rather than words of the game (a name, an amount, an advertiser's headline) are
// shown verbatim, so the screen check (docs/languages.md) can tell them from a text someone
// forgot to translate.
//
//   Localize(levelText, "LEVEL {0}", {std::to_string(level)});
//   ShowVerbatim(playerName, record.playerName);
//   toast->Toast(Tr("NOT ENOUGH MONEY!"), ...);   // a one-off string in the current language
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {
class Text;
}

namespace flipline {

// A key of the strings files with the values it is filled with, to be shown later (a notice,
// a refusal): `Phrase{"REACH LEVEL {0} TO UNLOCK", {"5"}}`; a plain key converts to one.
struct Phrase {
    std::string key;
    std::vector<std::string> args;
    Phrase() = default;
    Phrase(const char* k) : key(k) {}             // NOLINT: a key reads as a phrase
    Phrase(std::string k) : key(std::move(k)) {}  // NOLINT
    Phrase(std::string k, std::vector<std::string> a) : key(std::move(k)), args(std::move(a)) {}
    bool empty() const { return key.empty(); }
    bool operator==(const Phrase&) const = default;
};

class LocalizedText : public engine::Component {
  public:
    ~LocalizedText() override;

    // Shows `key` filled with `args` in the current language, now and after every change.
    void Set(std::string key, std::vector<std::string> args = {});
    // Shows `value` as it is; a change of language leaves it.
    void SetVerbatim(std::string value);

    const std::string& key() const { return key_; }
    const std::vector<std::string>& args() const { return args_; }
    bool verbatim() const { return verbatim_; }
    // The text shows what this component wrote last (no one else has written it since).
    bool InCharge() const;

  private:
    // `asked`: by Set; otherwise a change of language, which leaves a text someone else wrote.
    void Apply(bool asked);
    void Listen();
    engine::Text* text() const;

    std::string key_;
    std::vector<std::string> args_;
    bool verbatim_ = false;
    std::string written_;
    engine::Event<>::Id listener_ = 0;
};

// The text's LocalizedText (added when it has none) set to `key` and `args`.
LocalizedText* Localize(engine::Text* text, std::string key, std::vector<std::string> args);
LocalizedText* Localize(engine::Text* text, const Phrase& phrase);
// The text shows `value` as data, never translated.
void ShowVerbatim(engine::Text* text, std::string value);
// `key` in the current language, for a string that is used once (a notice, a log of a choice).
std::string Tr(std::string_view key, const std::vector<std::string>& args = {});
std::string Tr(const Phrase& phrase);
// Whether a text holds a letter of any script (a word to translate) rather than only digits
// and signs.
bool HasLetters(std::string_view text);

}  // namespace flipline
