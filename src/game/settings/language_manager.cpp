/*
 * Lets the player step through the languages in languageData and applies the choice to the
 * localization service. Start copies the names into a table keyed by list position, and
 * _currentIndex is a position in that same list. The service's language is looked up again each
 * time the object is enabled after Start.
 */
#include "game/settings/language_manager.h"

#include <algorithm>

#include "engine/runtime.h"
#include "engine/ui/ui.h"
#include "game/ui/localized_text.h"
#include "services/localization.h"

namespace flipline {

namespace {

// Kept as a service of the current runtime, so the instance belongs to that runtime and is not a
// plain global.
struct LanguageManagerSlot {
    LanguageManager* instance = nullptr;
};

LanguageManagerSlot& Slot() {
    return engine::Runtime::Current().Service<LanguageManagerSlot>();
}

}  // namespace

LanguageManager* LanguageManager::instance() {
    return Slot().instance;
}

void LanguageManager::Awake() {
    Slot().instance = this;
}

void LanguageManager::OnDestroy() {
    if (Slot().instance == this) Slot().instance = nullptr;
}

void LanguageManager::Start() {
    if (engine::Button* b = btnNext.get()) b->onClick.AddListener([this] { Next(); });
    if (engine::Button* b = btnPrev.get()) b->onClick.AddListener([this] { Prev(); });
    languages.clear();
    for (size_t i = 0; i < languageData.listLanguage.size(); ++i)
        languages[int(i)] = languageData.listLanguage[i].name;
    isReady = true;
    AutoCheckLanguage();
}

void LanguageManager::OnEnable() {
    // The first enable comes before Start, when the table is still empty.
    if (isReady) AutoCheckLanguage();
}

void LanguageManager::AutoCheckLanguage() {
    const std::string& current = services::Localization::Get().CurrentLanguage();
    // A language missing from the list falls back to position 0, which the setter then applies.
    int found = 0;
    for (const auto& [position, name] : languages)
        if (name == current) {
            found = position;
            break;
        }
    setCurrentLanguageIndex(found);
    UpdateControls(found);
}

void LanguageManager::setCurrentLanguageIndex(int index) {
    if (index == _currentIndex) return;
    // Stored before UpdateControls, which takes the shown name and flag from _currentIndex.
    _currentIndex = index;
    UpdateControls(index);
    auto it = languages.find(index);
    services::Localization& strings = services::Localization::Get();
    if (it != languages.end() && strings.HasLanguage(it->second))
        strings.SetCurrentLanguage(it->second);
}

void LanguageManager::UpdateControls(int position) {
    int count = int(languages.size());
    // Also stops an empty list from being indexed.
    if (position < 0 || position >= count) return;
    // The language in force is shown, by the name its speakers know it by.
    int shown = _currentIndex >= 0 && _currentIndex < count ? _currentIndex : position;
    const LanguageModel& lang = languageData.listLanguage[size_t(shown)];
    ShowVerbatim(status.get(), lang.nativeName);
    if (engine::Image* f = flag.get()) f->setSprite(lang.thumb);
    // With three languages, position 0 allows only next, 1 allows both and 2 only previous.
    bool last = position == count - 1;
    if (engine::Button* b = btnNext.get()) b->setInteractable(!last);
    if (engine::Button* b = btnPrev.get()) b->setInteractable(last || position > 0);
}

void LanguageManager::Next() {
    int count = int(languages.size());
    // Clamped, so there is no wrapping: on the last entry the index stays and the setter returns
    // early.
    int next = std::min(_currentIndex + 1, count - 1);
    UpdateControls(next);
    setCurrentLanguageIndex(next);
}

void LanguageManager::Prev() {
    int prev = std::max(_currentIndex - 1, 0);
    UpdateControls(prev);
    setCurrentLanguageIndex(prev);
}

}  // namespace flipline
