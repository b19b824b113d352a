/*
 * Backs one part's thumbnail: a tap passes the item to its shop, and the lock follows the saved
 * entry, which the shop must attach before FillData runs.
 */
#include "game/garage/ui_item_shop_base.h"

#include "engine/ui/button.h"
#include "game/data/item_catalogues.h"
#include "game/garage/ui_shop_base.h"

namespace flipline {

void UIItemShopBase::Start() {
    if (m_button)
        m_button->onClick.SetListener([this] {
            if (shopControl) shopControl->OnSelectItem(this);
        });
}

void UIItemShopBase::OnInitData(ItemDataBase* part, UIShopBase* shop) {
    data = part;
    shopControl = shop;
    if (!part) return;
    priceDefault = part->unlockPrice;
    ShowPicture(part->itemThumb);
}

void UIItemShopBase::FillData() {
    // A part without a saved entry shows no lock.
    ShowLock(saveData && !saveData->isOwner);
}

void UIItemShopBase::OnBuyItemSucess() {
    ShowLock(false);
    if (saveData) saveData->isOwner = true;
}

}  // namespace flipline
