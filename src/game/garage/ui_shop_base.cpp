/*
 * Runs a strip of parts for the current bike, the same way for paint, rims and wheels; a ShopKind
 * supplies the catalogue list, the bike's fields, the price and the preview call. OnInit builds
 * the thumbnails once, and OnShow ties them to the bike's saved entries before selecting the
 * fitted part. Selecting previews a part and fits it if owned. Buying goes by gold or by counted
 * advertisements, and both end in GetItem. OnHide selects the fitted part again, which takes a
 * locked preview off the model.
 */
#include "game/garage/ui_shop_base.h"

#include "engine/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/ads/rewarded_button.h"
#include "game/audio/sound_fx.h"
#include "game/core/helpers.h"
#include "game/data/data_manager.h"
#include "game/garage/gara_controller.h"
#include "game/garage/garage_notices.h"
#include "game/garage/reward_listener.h"
#include "game/garage/ui_item_shop_base.h"
#include "game/garage/ui_select_bike.h"
#include "game/garage/unlock_rules.h"

namespace flipline {

namespace {

constexpr float kScrollSeconds = 0.5f;

// Gives addresses of the elements, not copies, so the vector must not grow or be reordered while
// thumbnails hold them.
template <class Model>
std::vector<ItemDataBase*> Pointers(std::vector<Model>& models) {
    std::vector<ItemDataBase*> out;
    for (Model& m : models)
        out.push_back(&m);
    return out;
}

// Part indexes start at 1: with 4 entries, 4 gives entries[3], while 0 and 5 give null.
template <class Save>
ItemSavebase* At(std::vector<Save>& entries, int32_t index) {
    if (index < 1 || index > static_cast<int32_t>(entries.size())) return nullptr;
    return &entries[static_cast<size_t>(index - 1)];
}

}  // namespace

void UIShopBase::OnInit(DataManager* dm, UISelectBike* screen) {
    UICustomizeBase::OnInit(dm, screen);
    if (!dm || !_uIItemBaseList.empty() || !ItemTemplate || !Content) return;
    for (ItemDataBase* part : kind_.parts(*dm)) {
        UIItemShopBase* item = ItemTemplate(Content.get());
        item->OnInitData(part, this);
        // Strip order follows the catalogue, as ResetToCurrentItem finds the fitted part by
        // position.
        _uIItemBaseList.emplace_back(item);
    }
}

void UIShopBase::OnShow() {
    DataManager* dm = dataManager.get();
    if (!dm) return;
    _bikeModel = &dm->currentBike();
    UICustomizeBase::OnShow();
    for (auto& item : _uIItemBaseList) {
        if (!item || !item->data) continue;
        item->saveData = kind_.entry(*_bikeModel, item->data->index);
        // The catalogue part is shared between bikes, so its count is replaced with the one this
        // bike has saved.
        if (item->saveData) item->data->adsCount = item->saveData->adsCount;
        item->FillData();
    }
    // Comes after the entries are attached, since selecting reads ownership from saveData.
    ResetToCurrentItem();
}

void UIShopBase::ResetToCurrentItem() {
    if (!_bikeModel) return;
    int32_t fitted = (*_bikeModel).*kind_.fitted;
    if (fitted >= 1 && fitted <= static_cast<int32_t>(_uIItemBaseList.size()))
        OnSelectItem(_uIItemBaseList[static_cast<size_t>(fitted - 1)].get());
}

void UIShopBase::OnSelectItem(UIItemShopBase* item) {
    if (!item || !item->data) return;
    UIItemShopBase* old = _currentItem.get();
    if (old && old->data && old->data->index == item->data->index) return;
    if (old) old->DeActive();
    item->Active();
    _currentItem = item;
    Helpers::BringChildIntoView(static_cast<engine::RectTransform*>(item->transform()),
                                contentPanel.get(), viewport.get(), scrollRect.get(),
                                kScrollSeconds);
    OnItemChanged();
}

// Gold parts cost what this bike charges for the kind; others use priceDefault. With a bike price
// of 500, a gold part costs 500 and an advertisement part set to 3 still needs 3.
int32_t UIShopBase::PriceOf(const UIItemShopBase& item) const {
    bool gold = item.data && item.data->unlockType == UnlockType::SoftCurrency;
    return gold && _bikeModel ? BikePrice(*_bikeModel) : item.priceDefault;
}

void UIShopBase::OnItemChanged() {
    UIItemShopBase* item = _currentItem.get();
    if (!item || !item->data || !_bikeModel) return;
    ItemDataBase& part = *item->data;
    bool owned = item->saveData && item->saveData->isOwner;
    // An owned part is fitted as soon as it is selected; a locked one is merely shown on the
    // model.
    if (owned) (*_bikeModel).*kind_.fitted = part.index;
    if (GaraController* gara = GaraController::Instance()) kind_.showOnModel(*gara, part);
    // Overwrites the catalogue's price whatever the unlock type; the original lives on in
    // priceDefault, which OnInitData took earlier.
    part.unlockPrice = BikePrice(*_bikeModel);
    if (kind_.takesAdsCount && item->saveData) part.adsCount = item->saveData->adsCount;
    if (UISelectBike* screen = selectBike.get()) screen->RaceOrBuy(owned, &part, PriceOf(*item));
}

void UIShopBase::OnBuyItem() {
    UIItemShopBase* item = _currentItem.get();
    DataManager* dm = dataManager.get();
    if (!item || !item->data || !dm || !_bikeModel) return;
    if (item->saveData && item->saveData->isOwner) return;
    const ItemDataBase& part = *item->data;
    // Nothing is obtained yet: OnClaimAdsReward counts the advertisement when its reward arrives.
    if (part.unlockType == UnlockType::Reward) {
        RequestReward(name(), RewardType::ClaimItemCustomize);
        return;
    }
    if (part.unlockType != UnlockType::SoftCurrency) return;
    UnlockDecision d =
        DecideUnlock(part, BikePrice(*_bikeModel), dm->gameData(), GarageItemKind::Part);
    if (d.step == UnlockStep::Refuse) {
        GarageErrorToast(d.toast);
        engine::Ref<UIItemShopBase> held(item);
        BikeData* bike = _bikeModel;
        // The answer can come later, so the thumbnail is tested and must still belong to this shop
        // before GetItem runs.
        OfferItem(part, [this, held, bike] {
            if (held && held->shopControl.get() == this) GetItem(*held, *bike, {});
        });
        return;
    }
    if (d.step == UnlockStep::Obtain) GetItem(*item, *_bikeModel, d.payment);
}

void UIShopBase::OnGetItem() {
    if (UIItemShopBase* item = _currentItem.get())
        if (_bikeModel) GetItem(*item, *_bikeModel, {});
}

// Owned and fitted first, then paid for: the payment's save holds the part too.
void UIShopBase::GetItem(UIItemShopBase& item, BikeData& bike, const Payment& payment) {
    DataManager* dm = dataManager.get();
    if (!item.data || !dm) return;
    bike.*kind_.fitted = item.data->index;
    item.OnBuyItemSucess();
    PayAndSave(*dm, payment);
    if (SoundFX* fx = SoundFX::Instance()) fx->UnlockSound();
    if (GaraController* gara = GaraController::Instance()) gara->BuyItemEffect();
    if (UISelectBike* screen = selectBike.get()) {
        screen->RaceOrBuy(true, nullptr, 0);
        screen->UpdateTopBarUI();
    }
}

void UIShopBase::OnClaimAdsReward() {
    UIItemShopBase* item = _currentItem.get();
    if (item && item->data && item->saveData && !item->saveData->isOwner &&
        item->data->unlockType == UnlockType::Reward) {
        // The saved count belongs to the bike and the other to the shared catalogue part, so they
        // rise together.
        item->saveData->adsCount += 1;
        item->data->adsCount += 1;
        if (UISelectBike* screen = selectBike.get())
            screen->UpdateAdsCountProgress(item->saveData->adsCount, item->priceDefault);
        // With 3 needed and 2 saved, this advertisement makes 3 and the part is obtained; going
        // from 1 to 2 falls through to the base.
        if (item->saveData->adsCount >= item->priceDefault && _bikeModel) {
            GetItem(*item, *_bikeModel, {});
            return;
        }
    }
    UICustomizeBase::OnClaimAdsReward();
}

void UIShopBase::OnHide() {
    // Reselecting the fitted part replaces a locked preview. The selection is then cleared, or the
    // next OnShow could stop at the same-index test in OnSelectItem.
    ResetToCurrentItem();
    if (UIItemShopBase* item = _currentItem.get()) item->DeActive();
    _currentItem.reset();
    // Comes after the reselection above, which can start a scroll of its own.
    StopScrolling();
    UICustomizeBase::OnHide();
}

void UIShopBase::OnDisable() {
    StopScrolling();
}

void UIShopBase::StopScrolling() {
    if (engine::RectTransform* content = contentPanel.get()) engine::DOTween::Kill(content);
    if (engine::ScrollRect* scroll = scrollRect.get()) scroll->StopMovement();
}

namespace {

// The cast in the preview call holds because this kind's parts come from colorList alone.
const ShopKind kColorShop{[](DataManager& dm) { return Pointers(dm.colorList.listItem); },
                          [](BikeData& bike, int32_t i) { return At(bike.color, i); },
                          &BikeData::currentColorIndex,
                          &BikeItemPrice::colorPrice,
                          [](GaraController& gara, const ItemDataBase& part) {
                              gara.OnSelectColor(static_cast<const ColorModel*>(&part));
                          },
                          false};
const ShopKind kRimShop{[](DataManager& dm) { return Pointers(dm.rimList.listItem); },
                        [](BikeData& bike, int32_t i) { return At(bike.rim, i); },
                        &BikeData::currentRimIndex,
                        &BikeItemPrice::rimPrice,
                        [](GaraController& gara, const ItemDataBase& part) {
                            gara.OnSelectRim(static_cast<const RimModel*>(&part));
                        },
                        false};
// The closing true makes OnItemChanged copy the saved advertisement count again at a selection;
// paint and rims take it in OnShow.
const ShopKind kWheelShop{[](DataManager& dm) { return Pointers(dm.wheelList.listItem); },
                          [](BikeData& bike, int32_t i) { return At(bike.wheel, i); },
                          &BikeData::currentWheelIndex,
                          &BikeItemPrice::wheelPrice,
                          [](GaraController& gara, const ItemDataBase& part) {
                              gara.OnSelectWheel(static_cast<const WheelModel*>(&part));
                          },
                          true};

}  // namespace

ColorShop::ColorShop() : UIShopBase(kColorShop) {}
RimShop::RimShop() : UIShopBase(kRimShop) {}
WheelShop::WheelShop() : UIShopBase(kWheelShop) {}

}  // namespace flipline
