/*
 * Offers to rate the game and moves on whichever button is pressed. Awake sets the texts and ties
 * the two buttons to their handlers; both handlers hide the popup and then call AfterRate, and
 * only the rating one opens the store page and reports to DataManager first.
 */
#include "game/ui/rate_prompt.h"

#include "engine/application.h"
#include "engine/log.h"
#include "game/core/game_manager.h"
#include "game/data/data_manager.h"

namespace flipline {

void UIPopupRate::Awake() {
    MessagePopup::Awake();
    SetTexts("ENJOYING FLIPLINE?", "Rate the game and get a bonus!", "RATE", "LATER");
    OnPrimary([this] { OnClickRate(); });
    OnSecondary([this] { OnClickIgnore(); });
}

// The identifier is appended without escaping, so it must already be valid in a query string.
std::string UIPopupRate::StorePage(const std::string& bundle) {
    return "https://play.google.com/store/apps/details?id=" + bundle;
}

void UIPopupRate::OnClickRate() {
    // No review flow to launch here: it fails, and the store page opens instead.
    engine::Debug::LogError("Handle error when loading review prompt");
    engine::Application::OpenURL(StorePage(bundle_android));
    if (DataManager* dm = DataManager::Instance()) dm->OnRateApp();
    Hide();
    if (GameManager* gm = GameManager::Instance()) gm->AfterRate();
}

void UIPopupRate::OnClickIgnore() {
    Hide();
    if (GameManager* gm = GameManager::Instance()) gm->AfterRate();
}

}  // namespace flipline
