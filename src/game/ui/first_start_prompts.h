#pragma once
// The prompts of a first start: the language and the age. In their least form until the
// localisation and native-ad panels arrive: each asks, stores the answer and closes.
#include "game/ui/message_popup.h"
#include "game/ui/screen_contracts.h"

namespace flipline {

// Confirming sets `chooseLang`, saves, and starts the first race at once.
class UILanguage : public MessagePopup, public ILanguagePopup {
  public:
    void OnSaveLanguage();

  protected:
    void Awake() override;
};

// Choosing an age sets `chooseAge` (the age itself is not kept).
class PupAge : public MessagePopup, public IAgePopup {
  public:
    int defaultAge = 18;
    int minAge = 13;
    int maxAge = 35;
    int currentAge = 18;

    void SetAge(int offset);
    void OnChooseAge();

  protected:
    void Awake() override;

  private:
    void ShowAge();
};

}  // namespace flipline
