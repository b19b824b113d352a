/*
 * Browses riders and unlocks them. Init gathers the catalogue's riders, scales the bars by the
 * best value of each stat and makes thumbnails in the same order, so that a 1-based rider index
 * also finds its thumbnail. OnDataChanged takes that index and updates the texts, bars, garage and
 * highlighted thumbnail. Unlocks run through the base, with TakeBrowsed recording ownership and
 * ShowUnlocked refreshing the buttons and the thumbnail.
 */
#include "game/garage/ui_select_character.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/data/data_manager.h"
#include "game/garage/bike_infor.h"
#include "game/garage/gara_controller.h"
#include "game/garage/garage_notices.h"
#include "game/garage/ui_character_item.h"
#include "game/garage/ui_garage.h"
#include "game/ui/localized_text.h"

namespace flipline {

namespace {
// A best value of 80 gives a maximum of 88, so the best rider reaches about 91 percent of the bar.
constexpr float kBarHeadroom = 1.1f;
}

void UISelectCharacter::Init(DataManager* dm, UIGarage* garage) {
    UISurfingbase::Init(dm, garage);
    if (!dm) return;
    float most[3] = {};
    for (CharacterData& c : dm->characterDatas.listCharacter) {
        // Holds the address of the catalogue's own rider, so TakeBrowsed changes that entry and
        // not a copy.
        listData.push_back(&c);
        most[0] = std::max(most[0], c.rotationValue);
        most[1] = std::max(most[1], c.skillValue);
        most[2] = std::max(most[2], c.healthValue);
    }
    // The best rider nearly fills a bar.
    if (BikeInfor* info = characterInfor.get())
        info->SetMaxima(most[0] * kBarHeadroom, most[1] * kBarHeadroom, most[2] * kBarHeadroom);
    // Thumbnails are made once; without a template or a parent the riders can still be browsed,
    // with an empty strip.
    if (!_uIItemBaseList.empty() || !itemTemplate || !spawnContent) return;
    for (CharacterData& c : dm->characterDatas.listCharacter) {
        UICharacterItem* item = itemTemplate(spawnContent.get());
        item->OnInitData(&c, this);
        _uIItemBaseList.emplace_back(item);
    }
}

void UISelectCharacter::OnEnable() {
    rewards_.Start(
        [this](bool accepted, RewardType type) { OnClampCharacterReward(accepted, type); });
}

void UISelectCharacter::OnDisable() {
    rewards_.Stop();
}

void UISelectCharacter::OnShowFinished() {
    for (auto& item : _uIItemBaseList)
        if (item) item->FillData();
}

void UISelectCharacter::OnGaraShowCompleted() {
    if (DataManager* dm = dataManager.get()) setCurrentData(dm->gameData().currentCharacterIndex);
}

void UISelectCharacter::OnDataChanged(int index) {
    // With 6 riders, 1 to 6 pass, and 6 reads listData[5]; anything else leaves the shown rider as
    // it was.
    if (index < 1 || index > count()) return;
    currentCharacter = static_cast<CharacterData*>(listData[static_cast<size_t>(index - 1)]);
    const CharacterData& c = *currentCharacter;
    ShowVerbatim(nameText, ShownName(c.name, c.look));
    if (countText) countText->setText(PageText(index, count()));
    if (BikeInfor* info = characterInfor.get()) {
        info->SetNewValue(c.rotationValue, c.skillValue, c.healthValue);
        if (info->gameObject()->activeInHierarchy()) info->UpdateValue();
    }
    if (UIGarage* garage = m_uiGara.get()) garage->OnCharacterChange(*currentCharacter);
    size_t i = static_cast<size_t>(index - 1);
    // Checked apart from count(), because the strip is empty when Init had no template.
    if (i < _uIItemBaseList.size()) OnSelectItem(_uIItemBaseList[i].get());
}

void UISelectCharacter::OnSelectItem(UICharacterItem* item) {
    if (!item) return;
    UICharacterItem* old = _currentItem.get();
    // Compares catalogue indexes, so choosing the highlighted rider again changes nothing.
    if (old && old->data && item->data && old->data->index == item->data->index) return;
    if (old) old->DeActive();
    item->Active();
    _currentItem = item;
}

void UISelectCharacter::OnBuy() {
    OnBuyCharacter();
}

void UISelectCharacter::OnBuyCharacter() {
    BuyBrowsed();
}

void UISelectCharacter::OnGetCharacter() {
    GetBrowsed(false);
}

void UISelectCharacter::TakeBrowsed() {
    // Set before the game manager is told, so its handler finds the rider owned.
    currentCharacter->isOwner = true;
    if (GameManager* gm = GameManager::Instance()) gm->OnBuyCharacterSuccess(currentCharacter);
}

void UISelectCharacter::ShowUnlocked() {
    if (GaraController* gara = GaraController::Instance()) gara->UnLockBikeAndCharEffect(false);
    if (UIGarage* garage = m_uiGara.get()) {
        garage->RaceOrBuy(true, nullptr, 0);
        garage->UpdateTopBarUI();
        garage->OnBuyBikeOrCharacter();
    }
    if (UICharacterItem* item = _currentItem.get()) item->OnBuyItemSucess();
}

void UISelectCharacter::OnClampCharacterReward(bool accepted, RewardType reward) {
    CountWatchedAd(accepted, reward);
}

void UISelectCharacter::OnBackClick() {
    // Leaves a locked rider by browsing back to the one in use before home shows.
    if (DataManager* dm = dataManager.get()) setCurrentData(dm->gameData().currentCharacterIndex);
    if (UIGarage* garage = m_uiGara.get()) garage->SetGaraUI(UIGaraSelectState::Home);
}

void UISelectCharacter::OnGetCharacterGift() {
    if (DataManager* dm = dataManager.get()) setCurrentData(dm->gameData().currentCharacterIndex);
}

}  // namespace flipline
