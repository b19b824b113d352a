/*
 * Keeps a text component in step with the current language. Localize and ShowVerbatim find or add
 * a LocalizedText beside the text and hand it a key or a plain value. Apply then writes the result
 * and remembers it in written_, which is how a later change of language can tell whether the text
 * is still its own.
 */
#include "game/ui/localized_text.h"

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "services/localization.h"

namespace flipline {

LocalizedText::~LocalizedText() {
    if (listener_ == 0) return;
    // Nothing to unsubscribe from when the localisation service is gone.
    if (services::Localization* loc = services::Localization::Find())
        loc->changed().Remove(listener_);
}

engine::Text* LocalizedText::text() const {
    return gameObject() ? gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Subscribes once however often Set is called. The handler holds a Ref instead of a bare pointer
// and checks it before use.
void LocalizedText::Listen() {
    if (listener_ != 0) return;
    engine::Ref<LocalizedText> self(this);
    listener_ = services::Localization::Get().changed().Add([self] {
        if (LocalizedText* t = self.get()) t->Apply(false);
    });
}

void LocalizedText::Set(std::string key, std::vector<std::string> args) {
    key_ = std::move(key);
    args_ = std::move(args);
    verbatim_ = false;
    Listen();
    Apply(true);
}

// Adds no subscription. One left by an earlier Set stays, but then just rewrites the same value.
void LocalizedText::SetVerbatim(std::string value) {
    key_ = std::move(value);
    args_.clear();
    verbatim_ = true;
    Apply(true);
}

void LocalizedText::Apply(bool asked) {
    engine::Text* t = text();
    if (!t) return;
    // Someone else has written the text since: it is theirs now.
    if (!asked && !InCharge()) return;
    // An empty key is written as an empty text without a lookup.
    written_ = verbatim_ || key_.empty() ? key_ : services::Localization::Get().Format(key_, args_);
    t->setText(written_);
}

// Compares contents, so a different text set from outside ends the automatic updates until the
// next Set or SetVerbatim.
bool LocalizedText::InCharge() const {
    engine::Text* t = text();
    return t && t->text() == written_;
}

LocalizedText* Localize(engine::Text* text, std::string key, std::vector<std::string> args) {
    if (!text) return nullptr;
    auto* loc = text->gameObject()->GetComponent<LocalizedText>();
    if (!loc) loc = text->gameObject()->AddComponent<LocalizedText>();
    loc->Set(std::move(key), std::move(args));
    return loc;
}

LocalizedText* Localize(engine::Text* text, const Phrase& phrase) {
    return Localize(text, phrase.key, phrase.args);
}

void ShowVerbatim(engine::Text* text, std::string value) {
    if (!text) return;
    auto* loc = text->gameObject()->GetComponent<LocalizedText>();
    if (!loc) loc = text->gameObject()->AddComponent<LocalizedText>();
    loc->SetVerbatim(std::move(value));
}

std::string Tr(std::string_view key, const std::vector<std::string>& args) {
    return services::Localization::Get().Format(key, args);
}

std::string Tr(const Phrase& phrase) {
    return Tr(phrase.key, phrase.args);
}

bool HasLetters(std::string_view text) {
    // Decodes UTF-8 by the lead byte: C3 A9 gives 3 << 6 | 0x29 = 0xE9, a letter, while the euro
    // sign, 0x20AC, falls between the two ranges and is not. A sequence cut off at the end is
    // decoded from the bytes there are.
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < length && i + size_t(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        i += size_t(length);
        if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) return true;
        // Latin, Greek and Cyrillic letters and the scripts up to the punctuation block, and
        // the East Asian ones; not the multiplication and division signs.
        if (cp >= 0xC0 && cp < 0x2000 && cp != 0xD7 && cp != 0xF7) return true;
        if (cp >= 0x3040) return true;
    }
    return false;
}

}  // namespace flipline
