/*
 * Handles the language and age prompts of a first start on top of the common message popup. Each
 * Awake runs the base first, then sets its texts and binds its buttons; confirming marks the
 * answer in the game data and hides the prompt. The language prompt also leads on into the race.
 */
#include "game/ui/first_start_prompts.h"
#include "game/ui/pad_buttons.h"

#include <string>

#include "engine/ui/ui.h"
#include "game/core/game_manager.h"
#include "game/data/data_manager.h"
#include "game/ui/localized_text.h"

namespace flipline {

void UILanguage::Awake() {
    MessagePopup::Awake();
    SetTexts("LANGUAGE", "", "CONFIRM");
    ShowVerbatim(body, "English");
    OnPrimary([this] { OnSaveLanguage(); });
}

void UILanguage::OnSaveLanguage() {
    if (DataManager* dm = DataManager::Instance()) {
        dm->gameData().chooseLang = true;
        dm->Save();
    }
    Hide();
    // A static flag, so it is set even when there is no manager to start the race.
    GameManager::gameLoaded = true;
    if (GameManager* gm = GameManager::Instance()) {
        gm->ShowNativeDefault();
        gm->OnRace();
    }
}

void PupAge::Awake() {
    MessagePopup::Awake();
    currentAge = defaultAge;
    SetTexts("HOW OLD ARE YOU?", "", "DONE", "- 1 YEAR");
    OnPrimary([this] { OnChooseAge(); });
    OnSecondary([this] { SetAge(-1); });
    // Its second button changes the age; B on the pad closes things, so it presses nothing here.
    if (auto* pad = GetComponent<PadButtons>()) pad->secondary.clear();
    // Comes after SetTexts, which was given an empty body; the age is written there now.
    ShowAge();
}

void PupAge::SetAge(int offset) {
    currentAge += offset;
    // One step past each limit is allowed, as that is what ShowAge turns into "<13" or ">35". From
    // 13 a step down gives 12, and a further step stays at 12.
    if (currentAge < minAge - 1) currentAge = minAge - 1;
    if (currentAge > maxAge + 1) currentAge = maxAge + 1;
    ShowAge();
}

namespace {

// "<13": appended, as g++ 12 warns falsely on "<" + std::to_string(...).
std::string Beyond(char mark, int age) {
    std::string text(1, mark);
    text += std::to_string(age);
    return text;
}

}  // namespace

void PupAge::ShowAge() {
    if (!body) return;
    if (currentAge < minAge)
        body->setText(Beyond('<', minAge));
    else if (currentAge > maxAge)
        body->setText(Beyond('>', maxAge));
    else
        body->setText(std::to_string(currentAge));
}

void PupAge::OnChooseAge() {
    if (DataManager* dm = DataManager::Instance()) dm->gameData().chooseAge = true;
    Hide();
}

}  // namespace flipline
