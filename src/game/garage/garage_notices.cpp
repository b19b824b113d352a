/*
 * Formats the names and page numbers the garage shows and passes its messages to the toast and the
 * reward popup. Both are looked up at each call, so a screen that is absent costs only the
 * message.
 */
#include "game/garage/garage_notices.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_toast.h"

namespace flipline {

namespace {

IRewardPopup* RewardPopup() {
    UIManager* ui = UIManager::Instance();
    return ui ? dynamic_cast<IRewardPopup*>(ui->popupReward.get()) : nullptr;
}

}  // namespace

std::string ShownName(const std::string& name, const nlohmann::json& look) {
    std::string label = look.is_object() ? look.value("label", name) : name;
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    std::transform(label.begin(), label.end(), label.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return label;
}

// Prints `index` unchanged, so callers count pages from 1.
std::string PageText(int index, int count) {
    std::string text = std::to_string(index);
    text += " / ";
    text += std::to_string(count);
    return text;
}

void GarageErrorToast(const Phrase& text) {
    if (UIToast* toast = UIToast::Instance())
        toast->Toast(text, false, ToastType::Error, true, UIToast::kDefaultDuration);
}

void OfferItem(const ItemDataBase& item, std::function<void()> onGet) {
    if (IRewardPopup* popup = RewardPopup()) {
        popup->ShowItemSuggest(item, std::move(onGet), nullptr);
        return;
    }
    // `onGet` is dropped here without being called: with no popup, nothing is granted.
    engine::Debug::LogWarning("[Garage] no reward popup to offer " + item.name);
}

void OfferUpgrade(const std::string& icon, std::function<void()> onGet) {
    if (IRewardPopup* popup = RewardPopup()) {
        popup->ShowUpgradeSuggest(icon, std::move(onGet), nullptr);
        return;
    }
    engine::Debug::LogWarning("[Garage] no reward popup to offer an upgrade (" + icon + ")");
}

}  // namespace flipline
