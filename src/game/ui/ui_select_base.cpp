/*
 * Routes a press on an owned item to its screen, which moves the highlight there or, when that
 * entry is already highlighted, reports a double selection. Items are found by entry index in
 * _UIBaseItemList, so a deriving screen has to fill that map.
 */
#include "game/ui/ui_select_base.h"

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/core/game_manager.h"
#include "game/data/data_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_manager.h"

namespace flipline {

// ---- one item ------------------------------------------------------------------------------

void UIBaseItem::Init(ItemDataBase* itemData, UISelectBase* owner) {
    data = itemData;
    _UISelectBase = owner;
}

void UIBaseItem::Start() {
    if (!m_button) m_button = gameObject()->GetComponent<engine::Button>();
    if (m_button) m_button->onClick.SetListener([this] { OnSelected(); });
}

void UIBaseItem::FillData() {
    if (bgImage && nomalSprite) bgImage->setSprite(nomalSprite);
    if (!data) return;
    if (lockStatus) lockStatus->SetActive(!data->isOwner);
    ShowVerbatim(nameText.get(), std::to_string(data->index));
}

void UIBaseItem::OnSelected() {
    if (!data || !data->isOwner) return;
    if (UISelectBase* screen = _UISelectBase.get()) screen->OnItemSelected(data);
}

void UIBaseItem::Active() {
    if (bgImage && chooseSprite) bgImage->setSprite(chooseSprite);
}

void UIBaseItem::DeActive() {
    if (bgImage && nomalSprite) bgImage->setSprite(nomalSprite);
}

// ---- the screen ----------------------------------------------------------------------------

void UISelectBase::Init(DataManager* dm, GameManager* gm, UIManager* ui) {
    // A deriving Init must call this before it builds items, or the managers would not be stored.
    if (!_UIBaseItemList.empty()) return;
    dataManager_ = dm;
    gameManager_ = gm;
    uiManager_ = ui;
}

void UISelectBase::OnItemSelected(ItemDataBase* itemData) {
    if (!itemData) return;
    if (UIBaseItem* shown = currentItemUI.get()) {
        // Entries match by index, and only while currentItemUI is set; clearing it makes the next
        // press of the same entry a plain selection.
        if (currentItem && currentItem->index == itemData->index) {
            OnDoubleSelectItem();
            return;
        }
        shown->DeActive();
    }
    currentItem = itemData;
    // Cleared first, so an entry without an item leaves nothing highlighted, though OnItemChanged
    // still runs.
    currentItemUI = nullptr;
    if (auto it = _UIBaseItemList.find(itemData->index); it != _UIBaseItemList.end()) {
        currentItemUI = it->second;
        if (UIBaseItem* item = it->second.get()) item->Active();
    }
    OnItemChanged();
}

}  // namespace flipline
