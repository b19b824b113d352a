#pragma once
// The language selector of the options screen: the language's name between two arrows. A
// step makes the language current at once, so every screen speaks it; the localisation
// package keeps it (docs/languages.md).
#include <map>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "game/ui/language_prompt.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace flipline {

class LanguageManager : public engine::Behaviour {
  public:
    static LanguageManager* instance();

    // Scene data.
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Button> btnNext, btnPrev;
    LanguageData languageData;

    // Position (from 0) to the language's name.
    std::map<int, std::string> languages;
    bool isReady = false;

    int currentLanguageIndex() const { return _currentIndex; }
    void setCurrentLanguageIndex(int index);
    void Next();
    void Prev();
    // Selects the language the package speaks now (position 0 when none matches).
    void AutoCheckLanguage();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void UpdateControls(int position);
    int _currentIndex = -1;
};

}  // namespace flipline
