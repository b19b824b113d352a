/*
 * Ties a rider's record to its thumbnail: OnInitData stores the record and the screen and draws
 * both picture and lock, and a tap sends the rider's index to that screen.
 */
#include "game/garage/ui_character_item.h"

#include "engine/ui/button.h"
#include "game/data/item_catalogues.h"
#include "game/garage/ui_select_character.h"

namespace flipline {

void UICharacterItem::Start() {
    if (m_button)
        m_button->onClick.SetListener([this] {
            if (shopControl && data) shopControl->setCurrentData(data->index);
        });
}

void UICharacterItem::OnInitData(CharacterData* rider, UISelectCharacter* shop) {
    data = rider;
    shopControl = shop;
    // Without a rider the old picture and lock stay as they were.
    if (!rider) return;
    ShowPicture(rider->itemThumb);
    FillData();
}

void UICharacterItem::FillData() {
    ShowLock(data && !data->isOwner);
}

void UICharacterItem::OnBuyItemSucess() {
    ShowLock(false);
    if (data) data->isOwner = true;
}

}  // namespace flipline
