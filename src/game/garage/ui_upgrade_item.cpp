/*
 * Draws one upgrade line from its level and price, switching between a look that can be bought and
 * one for the maximum.
 */
#include "game/garage/ui_upgrade_item.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/text_extension.h"
#include "game/data/item_catalogues.h"

namespace flipline {

void UIUpgradeItem::OnUIChange(const UpgradeItem* item, int price) {
    if (!item) return;
    // The pointer is kept, not a copy, so the item must outlive every use of data.
    data = item;
    bool full = item->level >= item->maxLevel;
    // A saved level past the marks (or past the authored maximum) lights them all.
    int lit = std::clamp(full ? item->maxLevel : item->level, 0,
                         static_cast<int>(processSpriteList.size()));
    // With 5 marks, level 3 lights indexes 0 to 2 and switches the other two off, so a redraw for
    // a lower level is also right.
    for (size_t i = 0; i < processSpriteList.size(); ++i)
        if (engine::Image* mark = processSpriteList[i].get())
            mark->gameObject()->SetActive(int(i) < lit);
    if (iconProcess) iconProcess->SetActive(full || item->level > 0);
    if (maxIcon) maxIcon->SetActive(full);
    if (processGroup) processGroup->SetActive(!full);
    if (m_button) m_button->setInteractable(!full);
    if (priceText && !full) priceText->setText(TextExtension::FormatNumber(price, "#,##0"));
}

}  // namespace flipline
