#pragma once
// The language prompt of the first start: the languages with their flags, a native
// advertisement beside them, and a countdown. Choosing a language shows CONFIRM, which keeps
// the language, remembers that it was chosen (GameData.chooseLang) and starts the first race;
// left alone for 15 s the prompt starts the race by itself and asks again at the next start.
//
// LanguageData lists the languages the strings files speak (docs/languages.md).
#include <string>
#include <vector>

#include <functional>
#include "engine/object.h"

#include "engine/render/sprite.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class AdNativePanel;
class DataManager;
class GameManager;

struct LanguageModel {
    int ID = 0;               // from 1, in list order
    std::string name;         // as the localisation package knows it ("German")
    std::string nativeName;   // as the player reads it ("Deutsch")
    engine::SpritePtr thumb;  // flag
};

struct LanguageData {
    std::vector<LanguageModel> listLanguage;
    // The languages of the strings files, enabled ones, in their order.
    static LanguageData FromStrings();
};

class UILanguage : public PopupBase, public ILanguagePopup {
  public:
    // Scene data.
    engine::Ref<engine::Transform> Languages;
    // Makes one entry under its parent: own image (background), child 0 image (flag), child 1
    // text (name), own button.
    std::function<engine::GameObject*(engine::Transform* parent)> entryTemplate;
    engine::SpritePtr bgNormal, bgSelect;
    LanguageData language;
    engine::Ref<engine::GameObject> btnDone;
    engine::Ref<engine::Text> txtAutoClose;
    engine::Ref<AdNativePanel> adNative;
    float timeAutoClose = 15.0f;

    // State.
    int currentLanguage = 0;
    float currentTime = 0.0f;
    bool isSelected = false;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<DataManager> dataManager;

    void OnSelectLanguage(int _lang);
    void OnSaveLanguage();
    // Hides the prompt and starts the first race, once.
    void RaceImidiate();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnHideStarting() override;

  private:
    void MarkEntries(int chosen);
    bool racing_ = false;
};

// The prompt under the canvas root, hidden.
UILanguage* MakeLanguagePrompt(engine::Transform* canvasRoot);

}  // namespace flipline
