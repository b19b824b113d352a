/*
 * Each counter's text runs from the value last set to the new one over kCountSeconds, while the
 * stored value jumps to the target at once.
 */
#include "game/ui/ui_currency.h"

#include "game/core/text_extension.h"

namespace flipline {

void UICurrency::setCurrentGold(int value) {
    // Must come before the assignment, as the old value is the start of the count.
    TextExtension::DONumber(goldValueText, kCountSeconds, float(_currentGold), float(value));
    _currentGold = value;
}

void UICurrency::setCurrentDiamond(int value) {
    TextExtension::DONumber(diaMondVaueText, kCountSeconds, float(_currentDiamond), float(value));
    _currentDiamond = value;
}

void UICurrency::UpdateGoldValue(int value) {
    if (value != _currentGold) setCurrentGold(value);
}

void UICurrency::UpdateDiamondValue(int value) {
    if (value != _currentDiamond) setCurrentDiamond(value);
}

void UICurrency::ResetValue() {
    setCurrentGold(0);
    setCurrentDiamond(0);
}

}  // namespace flipline
