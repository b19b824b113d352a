/*
 * Animates three statistic bars from stored values and maxima. SetMaxima and SetNewValue only
 * store numbers; nothing moves until UpdateValue, UpdateValueByIndex or enabling the component
 * runs Fill. Bars gathers each row's widgets and numbers so that the other methods can treat the
 * rows alike, and disabling empties the bars for the next showing.
 */
#include "game/garage/bike_infor.h"

#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/text_extension.h"

namespace flipline {

// The numbers are copies, so this must be called again after a value changes.
std::array<BikeInfor::Bar, 3> BikeInfor::Bars() const {
    return {{{firstSlider.get(), firstValue.get(), currentFirtValue, maxtFirstValue},
             {secondSlider.get(), secondValue.get(), currentSecondValue, maxtSecondValue},
             {thirdSlider.get(), thirdValue.get(), currentThirdValue, maxtThirdValue}}};
}

void BikeInfor::SetMaxima(float first, float second, float third) {
    maxtFirstValue = first;
    maxtSecondValue = second;
    maxtThirdValue = third;
}

void BikeInfor::SetNewValue(float first, float second, float third) {
    currentFirtValue = first;
    currentSecondValue = second;
    currentThirdValue = third;
}

void BikeInfor::Fill(const Bar& bar) {
    if (bar.value) bar.value->setText(TextExtension::FormatNumber(bar.current, valueFormat));
    engine::Slider* slider = bar.slider;
    if (!slider) return;
    // Ends an earlier fill of this slider first; two running together would both write its value.
    engine::DOTween::Kill(slider);
    // 150 of 300 fills half the bar; a maximum of 0 or less leaves it empty instead of dividing by
    // it.
    float goal = bar.maximum > 0 ? bar.current / bar.maximum : 0.0f;
    engine::Ref<engine::Slider> held(slider);
    engine::DOVirtual::Float(slider->value(), goal, kFillSeconds,
                             [held](float v) {
                                 // The fill runs on after this call, and the slider may be
                                 // destroyed before it ends.
                                 if (held) held->SetValueWithoutNotify(v);
                             })
        .SetTarget(slider)
        .SetUpdate(true);
}

void BikeInfor::UpdateValue() {
    for (const Bar& bar : Bars()) {
        // Starts from empty, whereas UpdateValueByIndex lets its bar move on from where it stands.
        if (bar.slider) bar.slider->SetValueWithoutNotify(0.0f);
        Fill(bar);
    }
}

void BikeInfor::UpdateValueByIndex(int index, float newValue) {
    if (index < 1 || index > 3) return;
    float& value = index == 1   ? currentThirdValue
                   : index == 2 ? currentSecondValue
                                : currentFirtValue;
    value = newValue;
    // Indices run against the array: 1 is Bars()[2] and 3 is Bars()[0]. Bars is called after the
    // assignment, so it picks up the new value.
    Fill(Bars()[static_cast<size_t>(3 - index)]);
}

void BikeInfor::OnEnable() {
    UpdateValue();
}

void BikeInfor::OnDisable() {
    for (const Bar& bar : Bars()) {
        if (!bar.slider) continue;
        // Stopped before the reset, or the running fill would write over the zero.
        engine::DOTween::Kill(bar.slider);
        bar.slider->SetValueWithoutNotify(0.0f);
    }
}

}  // namespace flipline
