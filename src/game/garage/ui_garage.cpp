/*
 * Switches between the garage's sub-screens and runs the buttons they share. Init comes first: it
 * passes the references down and fills the table from which SetGaraUI hides the old screen, shows
 * the new one and records it in lastStateActive. That field then decides which screen gets a press
 * on back or buy. A browsed item arrives through OnBikeChange or OnCharacterChange, which set the
 * shared button by ownership, report owned items to GameManager and pass the item to
 * GaraController either way.
 */
#include "game/garage/ui_garage.h"
#include "game/ui/localized_text.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/text_extension.h"
#include "game/data/data_manager.h"
#include "game/garage/gara_controller.h"
#include "game/garage/ui_gara_home.h"
#include "game/garage/ui_select_bike.h"
#include "game/garage/ui_select_character.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_top_bar.h"

namespace flipline {

namespace {

void ShowButton(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void UIGarage::Init(DataManager* dm, GameManager* gm, UIManager* ui) {
    dataManager_ = dm;
    gameManager_ = gm;
    uiManager_ = ui;
    if (UIGaraHome* home = homeUI.get()) home->OnInitGame(dm, this);
    if (topBar) topBar->Init(dm, ui, this);
    if (UISelectBike* bikes = selectBike.get()) bikes->Init(dm, this);
    if (UISelectCharacter* riders = selectCharacter.get()) riders->Init(dm, this);
    // Rebuilt from nothing, and each screen is switched off, so the garage starts with none
    // showing until SetGaraUI picks one.
    gameStatesUI.clear();
    gameStatesUI[UIGaraSelectState::Home] = homeUI.get();
    gameStatesUI[UIGaraSelectState::SelectBike] = selectBike.get();
    gameStatesUI[UIGaraSelectState::SelectCharacter] = selectCharacter.get();
    for (auto& [state, screen] : gameStatesUI)
        if (screen) screen->gameObject()->SetActive(false);
    // The header shows the record's values as soon as the garage is up.
    onShowStart.RemoveOwner(this);
    // The handler of an earlier Init was removed by its owner just above, so a second Init does
    // not leave two running.
    onShowStart.Add(
        [this] {
            if (topBar) topBar->ShowNow();
            WriteRaceLevel();
        },
        this);
}

void UIGarage::Start() {
    if (raceBtn) raceBtn->onClick.SetListener([this] { OnClikRace(); });
    if (backBtn) backBtn->onClick.SetListener([this] { OnBackClick(); });
    // The three buttons differ only in how the price is shown. ShowOnly puts up one at a time, and
    // OnBuy leaves the purchase to the current screen.
    for (engine::Button* b : {buyBtn.get(), adsBuyBtn.get(), levelBuyBtn.get()})
        if (b) b->onClick.SetListener([this] { OnBuy(); });
}

void UIGarage::OnShowFinished() {
    // Each opening lands on the home screen, whichever one was up when the garage was last left.
    SetGaraUI(UIGaraSelectState::Home);
    if (UISelectBike* bikes = selectBike.get()) bikes->OnGaraShowCompleted();
    if (UISelectCharacter* riders = selectCharacter.get()) riders->OnGaraShowCompleted();
    UpdateTopBarUI();
}

void UIGarage::OnHideStarting() {
    if (UIGaraHome* home = homeUI.get()) home->OnHideComplete();
}

void UIGarage::SetGaraUI(UIGaraSelectState state) {
    auto it = gameStatesUI.find(state);
    // A state with no screen changes nothing, so lastStateActive still names the screen that is
    // up.
    if (it == gameStatesUI.end() || !it->second) return;
    auto old = gameStatesUI.find(lastStateActive);
    // Choosing the current state again skips the hide; hiding and showing the same screen in one
    // call would set the two against each other.
    if (old != gameStatesUI.end() && old->second && old->second.get() != it->second.get())
        old->second->Hide();
    it->second->Show();
    lastStateActive = state;
    if (GaraController* gara = GaraController::Instance()) gara->CanDragCamera(state, false);
    if (state == UIGaraSelectState::Home) {
        RaceOrBuy(true, nullptr, 0);
        ShowButton(backBtn.get(), false);
        if (lockIcon) lockIcon->SetActive(false);
    } else {
        ShowButton(backBtn.get(), true);
    }
}

void UIGarage::ShowOnly(engine::Button* shown) {
    // With a null argument the row ends up empty, since no existing button matches it.
    for (engine::Button* b : {raceBtn.get(), buyBtn.get(), adsBuyBtn.get(), levelBuyBtn.get()})
        ShowButton(b, b == shown);
}

void UIGarage::RaceOrBuy(bool isOwner, const ItemDataBase* item, int price) {
    if (isOwner) {
        ShowOnly(raceBtn.get());
        return;
    }
    // With neither an owner nor an item there is nothing to price, so the buttons stay as they
    // are.
    if (!item) return;
    auto level = [&](const char* key) {
        ShowOnly(levelBuyBtn.get());
        Localize(levelBuyText, key, {std::to_string(price)});
    };
    // What price means depends on the unlock type: an amount of currency, a level, a number of
    // advertisements or a day. A price of 5 reads "LEVEL UNLOCK: 5", "UNLOCK AT DAY 5" or, with
    // two advertisements watched, "2/5".
    switch (item->unlockType) {
        case UnlockType::SoftCurrency:
        case UnlockType::HardCurrency:
            ShowOnly(buyBtn.get());
            // The pattern groups thousands, so 12500 is shown as 12,500.
            if (buyText) buyText->setText(TextExtension::FormatNumber(price, "#,##0"));
            if (buyIcon)
                buyIcon->setSprite(ui_kit::Picture(
                    item->unlockType == UnlockType::SoftCurrency ? "icon_gold" : "icon_diamond"));
            break;
        case UnlockType::Level:
            level("LEVEL UNLOCK: {0}");
            break;
        case UnlockType::Reward:
            ShowOnly(adsBuyBtn.get());
            UpdateAdsCountProgress(item->adsCount, price);
            break;
        case UnlockType::DailyLogin:
            level("UNLOCK AT DAY {0}");
            break;
        case UnlockType::None:
            break;
    }
}

void UIGarage::UpdateAdsCountProgress(int adsCount, int unlockPrice) {
    if (!adBuyText) return;
    std::string text = std::to_string(adsCount);
    text += '/';
    text += std::to_string(unlockPrice);
    adBuyText->setText(text);
}

void UIGarage::OnBackClick() {
    // The bike and rider screens handle back themselves, as they may have something of their own
    // to close first; anywhere else it returns to the home screen.
    if (lastStateActive == UIGaraSelectState::SelectBike && selectBike)
        selectBike->OnBackClick();
    else if (lastStateActive == UIGaraSelectState::SelectCharacter && selectCharacter)
        selectCharacter->OnBackClick();
    else
        SetGaraUI(UIGaraSelectState::Home);
}

bool UIGarage::HasLevelList() const {
    UIManager* ui = uiManager_.get();
    return ui && ui->ScreenFor(UIGameState::SelectLevel);
}

bool UIGarage::LevelSelectionOpens() const {
    DataManager* dm = dataManager_.get();
    return dm && dm->gameData().playerLevel >= kLevelListFrom && HasLevelList();
}

void UIGarage::OnLevelsClick() {
    // This button needs only a level list to exist. The race button also waits for the player to
    // reach kLevelListFrom and until then starts the race directly.
    if (GameManager* gm = gameManager_.get(); gm && HasLevelList()) gm->ShowSelectLevel();
}

void UIGarage::OnClikRace() {
    GameManager* gm = gameManager_.get();
    if (!gm) return;
    if (LevelSelectionOpens())
        gm->ShowSelectLevel();
    else
        gm->OnRace();
}

void UIGarage::OnBuy() {
    if (lastStateActive == UIGaraSelectState::SelectBike && selectBike)
        selectBike->OnBuy();
    else if (lastStateActive == UIGaraSelectState::SelectCharacter && selectCharacter)
        selectCharacter->OnBuy();
}

bool UIGarage::Browse(const ItemDataBase& data) {
    // Until countStart reaches 2 a call only counts and leaves the shared buttons alone: counting
    // from 0, the third call is the first to switch them. The lock icon and the result follow the
    // item from the first call.
    if (countStart < 2)
        ++countStart;
    else
        RaceOrBuy(data.isOwner, &data, data.unlockPrice);
    if (lockIcon) lockIcon->SetActive(!data.isOwner);
    return data.isOwner;
}

void UIGarage::OnBikeChange(BikeData& data) {
    // Only an owned bike becomes the selected one, but the garage controller gets locked ones too,
    // so they can be browsed. Riders work the same way.
    if (Browse(data))
        if (GameManager* gm = gameManager_.get()) gm->OnBikeSelected(data);
    if (GaraController* gara = GaraController::Instance()) gara->OnSelectBike(&data);
}

void UIGarage::OnCharacterChange(CharacterData& data) {
    if (Browse(data))
        if (GameManager* gm = gameManager_.get()) gm->OnCharacterSelected(data);
    if (GaraController* gara = GaraController::Instance()) gara->OnSelectCharacter(&data);
}

void UIGarage::OnBuyBikeOrCharacter() {
    if (lockIcon) lockIcon->SetActive(false);
}

void UIGarage::OnGetBikeGift() {
    if (UISelectBike* bikes = selectBike.get()) bikes->OnGetBikeGift();
    UpdateTopBarUI();
}

void UIGarage::OnGetCharacterGift() {
    if (UISelectCharacter* riders = selectCharacter.get()) riders->OnGetCharacterGift();
    // The home screen has its own count of owned riders, so it is told along with the rider
    // screen.
    if (UIGaraHome* home = homeUI.get()) home->OnGetCharacterGift();
    UpdateTopBarUI();
}

void UIGarage::UpdateTopBarUI() {
    if (topBar) topBar->UpdateTopBar();
    WriteRaceLevel();
}

void UIGarage::WriteRaceLevel() {
    DataManager* dm = dataManager_.get();
    // Before the data is loaded, or with no current level, the label keeps its old text.
    if (!raceLevelText || !dm || !dm->isLoaded) return;
    if (LevelData* level = dm->currentLevel())
        Localize(raceLevelText, "LEVEL {0}", {std::to_string(level->index)});
}

}  // namespace flipline
