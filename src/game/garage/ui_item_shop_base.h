#pragma once
// One part's thumbnail in a shop strip: locked while the shown bike does not own it; a tap
// previews it.
#include <cstdint>

#include "engine/object.h"
#include "game/garage/ui_thumbnail.h"

namespace flipline {

struct ItemDataBase;
struct ItemSavebase;
class UIShopBase;

class UIItemShopBase : public UIThumbnail {
  public:
    ItemDataBase* data = nullptr;
    // The shown bike's entry for this part.
    ItemSavebase* saveData = nullptr;
    engine::Ref<UIShopBase> shopControl;
    // The part's own unlock price (the number of advertisements for a Reward part).
    int32_t priceDefault = 1;

    void OnInitData(ItemDataBase* part, UIShopBase* shop);
    void FillData();
    void OnBuyItemSucess();

  protected:
    void Start() override;
};

}  // namespace flipline
