/*
 * Decides what a tap on a locked item leads to, and takes the payment. DecideUnlock only reads the
 * item and the game data; the caller marks the item as owned and then hands the returned payment
 * to PayAndSave.
 */
#include "game/garage/unlock_rules.h"

#include "game/data/data_manager.h"

namespace flipline {

namespace {

UnlockDecision Refuse(Phrase toast) {
    UnlockDecision d;
    d.step = UnlockStep::Refuse;
    d.toast = std::move(toast);
    return d;
}

Phrase DayText(GarageItemKind kind, int32_t day) {
    // The rider's text is spelled in English as the game has always shown it.
    return {kind == GarageItemKind::Rider ? "CLAIM THIS CHARATER AT DAY {0}!"
                                          : "CLAIM THIS BIKE AT DAY {0}!",
            {std::to_string(day)}};
}

}  // namespace

UnlockDecision DecideUnlock(const ItemDataBase& item, int32_t price, const GameData& data,
                            GarageItemKind kind) {
    UnlockDecision d;
    switch (item.unlockType) {
        case UnlockType::SoftCurrency:
            // Only a shortfall refuses: at a price of 500, 500 gold obtains the item and 499 does
            // not.
            if (data.softCurrency < price) return Refuse(garage_text::kNoGold);
            d.step = UnlockStep::Obtain;
            d.payment.gold = price;
            return d;
        case UnlockType::HardCurrency:
            if (data.hardCurrency < price) return Refuse(garage_text::kNoDiamonds);
            d.step = UnlockStep::Obtain;
            d.payment.diamonds = price;
            return d;
        case UnlockType::Level: {
            // The comparison is strict: a price of 5 is refused at currentLevelIndex 5 and
            // obtained at 6. The payment stays zero, so PayAndSave only saves.
            if (price < data.currentLevelIndex) {
                d.step = UnlockStep::Obtain;
                return d;
            }
            return Refuse({"REACH LEVEL {0} TO UNLOCK", {std::to_string(price)}});
        }
        case UnlockType::Reward:
            // The price is not looked at here; the advertisements are counted against it
            // elsewhere.
            d.step = UnlockStep::WatchAd;
            return d;
        case UnlockType::DailyLogin:
            return Refuse(DayText(kind, price));
        case UnlockType::None:
            break;
    }
    return d;
}

void PayAndSave(DataManager& dm, const Payment& payment) {
    // Without a currency operation nothing else would save, so a free unlock is saved here.
    if (payment.gold == 0 && payment.diamonds == 0) {
        dm.Save();
        return;
    }
    if (payment.gold != 0) dm.OnSoftCurrencyChanged(-payment.gold);
    if (payment.diamonds != 0) dm.OnHardCurrencyChanged(-payment.diamonds, true);
}

}  // namespace flipline
