#pragma once
// What the garage tells the player beyond its own buttons: the names it shows, the error
// toasts of a refused unlock and the reward popup's offers when gold is short.
#include <functional>
#include <string>

#include "game/data/item_catalogues.h"
#include "game/ui/localized_text.h"

namespace flipline {

// The name a bike or rider is shown by: its look's label in capitals ("ROOKIE"), else its
// catalogue name.
std::string ShownName(const std::string& name, const nlohmann::json& look);
// "3 / 8".
std::string PageText(int index, int count);

// An error notice for 3 seconds (with the error buzz).
void GarageErrorToast(const Phrase& text);
// The reward popup's offer of the part, or of one upgrade level (`icon` names the line's
// picture); `onGet` grants it. Logged when no reward popup is there.
void OfferItem(const ItemDataBase& item, std::function<void()> onGet);
void OfferUpgrade(const std::string& icon, std::function<void()> onGet);

}  // namespace flipline
