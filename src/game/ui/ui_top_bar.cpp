/*
 * Shows the player's record in the header and opens the popups behind its buttons. UpdateTopBar
 * counts from the values shown last to the new ones, while ShowNow writes them outright; both
 * store what they showed, so the next count starts there. The daily and spin popups receive a
 * callback that runs UpdateTopBar, which brings in what they gave.
 */
#include "game/ui/ui_top_bar.h"
#include "game/ui/localized_text.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/audio/sound_fx.h"
#include "game/core/text_extension.h"
#include "game/data/data_manager.h"
#include "game/ui/popup_base.h"
#include "game/ui/ui_manager.h"

namespace flipline {

namespace {
// The popups may outlive the header.
std::function<void()> Refresh(UITopBar* bar) {
    return [ref = engine::Ref<UITopBar>(bar)] {
        if (ref) ref->UpdateTopBar();
    };
}
}  // namespace

void UITopBar::Start() {
    if (dailyBtn) dailyBtn->onClick.SetListener([this] { OnDailyRewardClick(); });
    if (settingBtn) settingBtn->onClick.SetListener([this] { OnSettingClick(); });
    if (spinBtn) spinBtn->onClick.SetListener([this] { OnSpinClick(); });
}

void UITopBar::Init(DataManager* dm, UIManager* ui, PopupBase* gara) {
    dataManager = dm;
    uiManager = ui;
    garaManager = gara;
}

void UITopBar::UpdateTopBar() {
    if (!dataManager) return;
    const GameData& data = dataManager->gameData();
    if (levelText) levelText->setText(std::to_string(data.playerLevel));
    ShowVerbatim(playerName, data.playerName);
    bool rose = false;
    if (softText) {
        // Compared before lastSoftCur is overwritten below. Going from 500 to 750 counts up and
        // sounds; going from 750 to 500 counts down silently.
        rose |= data.softCurrency > lastSoftCur;
        TextExtension::DONumber(softText, float(lastSoftCur), float(data.softCurrency),
                                kCountSeconds, kNumberFormat);
        lastSoftCur = data.softCurrency;
    }
    if (hardText) {
        rose |= data.hardCurrency > lastHardCur;
        TextExtension::DONumber(hardText, float(lastHardCur), float(data.hardCurrency),
                                kCountSeconds, kNumberFormat);
        lastHardCur = data.hardCurrency;
    }
    // One sound covers both currencies, even when gold and diamonds rise together.
    if (rose)
        if (SoundFX* fx = SoundFX::Instance()) fx->CoinSnd();
}

void UITopBar::ShowNow() {
    if (!dataManager || !dataManager->isLoaded) return;
    const GameData& data = dataManager->gameData();
    // Storing the values here keeps the next UpdateTopBar from counting up from 0 and sounding for
    // a balance the player already had.
    lastSoftCur = data.softCurrency;
    lastHardCur = data.hardCurrency;
    if (levelText) levelText->setText(std::to_string(data.playerLevel));
    ShowVerbatim(playerName, data.playerName);
    if (softText) softText->setText(TextExtension::FormatNumber(lastSoftCur, kNumberFormat));
    if (hardText) hardText->setText(TextExtension::FormatNumber(lastHardCur, kNumberFormat));
}

void UITopBar::OnDailyRewardClick() {
    if (!uiManager) return;
    uiManager->ShowDailyLogin(dataManager.get(), Refresh(this));
}

void UITopBar::OnSpinClick() {
    if (!uiManager) return;
    uiManager->ShowSpin(Refresh(this));
}

void UITopBar::OnSettingClick() {
    if (uiManager) uiManager->ShowSetting(false);
}

}  // namespace flipline
