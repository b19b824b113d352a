#pragma once
// What a tap on the garage's buy button does to a locked bike, rider or part, by its unlock
// type, and the one save that carries a purchase.
//
//   UnlockDecision d = DecideUnlock(bike, dm.gameData(), GarageItemKind::Bike);
//   if (d.step == UnlockStep::Obtain) {
//       bike.isOwner = true;          // what is bought first ...
//       PayAndSave(dm, d.payment);    // ... then paid for: the payment's save holds both
//   }
//
// Paying first and owning "at the next save" would lose the gold or the item to a kill in
// between; one save for both cannot.
#include <cstdint>
#include <string>

#include "game/data/item_catalogues.h"
#include "game/data/save_records.h"
#include "game/ui/localized_text.h"

namespace flipline {

class DataManager;

enum class GarageItemKind { Bike, Rider, Part };

enum class UnlockStep {
    Nothing,  // no unlock type: the button does nothing
    Obtain,   // owned now, after the payment
    WatchAd,  // a rewarded advertisement counts towards it
    Refuse,   // the toast says why
};

struct Payment {
    int32_t gold = 0;
    int32_t diamonds = 0;
};

struct UnlockDecision {
    UnlockStep step = UnlockStep::Nothing;
    Payment payment;
    Phrase toast;
};

// The error toasts of the garage.
namespace garage_text {
inline constexpr const char* kNoGold = "NOT ENOUGH MONEY!";
inline constexpr const char* kNoDiamonds = "NOT ENOUGH GOLD!";
}  // namespace garage_text

// `price` is what the item costs in its unlock type's unit (gold, diamonds, a level, watched
// advertisements, a calendar day); a part's price is its bike's, not its own.
UnlockDecision DecideUnlock(const ItemDataBase& item, int32_t price, const GameData& data,
                            GarageItemKind kind);
inline UnlockDecision DecideUnlock(const ItemDataBase& item, const GameData& data,
                                   GarageItemKind kind) {
    return DecideUnlock(item, item.unlockPrice, data, kind);
}

// Takes the payment (its currency operation saves) or, when there is nothing to pay, saves.
void PayAndSave(DataManager& dm, const Payment& payment);

}  // namespace flipline
