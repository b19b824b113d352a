#pragma once
// Three statistic bars, each filling to value / its maximum in 0.5 s whenever they are shown
// or given new values. The bike screen shows brake, acceleration and top speed (first to
// third); the rider screen rotation, skill and health.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace flipline {

class BikeInfor : public engine::Behaviour {
  public:
    static constexpr float kFillSeconds = 0.5f;

    // Scene data.
    engine::Ref<engine::Slider> firstSlider, secondSlider, thirdSlider;
    // The numbers beside the bars (optional).
    engine::Ref<engine::Text> firstValue, secondValue, thirdValue;
    float maxtFirstValue = 300.0f, maxtSecondValue = 200.0f, maxtThirdValue = 200.0f;
    float currentFirtValue = 200.0f, currentSecondValue = 100.0f, currentThirdValue = 100.0f;
    // How the numbers are written (a number format, TextExtension::FormatNumber).
    std::string valueFormat = "0";

    void SetMaxima(float first, float second, float third);
    void SetNewValue(float first, float second, float third);
    // Empties the bars and fills each to its value.
    void UpdateValue();
    // 1: the third bar, 2: the second, 3: the first; other indices nothing.
    void UpdateValueByIndex(int index, float newValue);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Bar {
        engine::Slider* slider;
        engine::Text* value;
        float current;
        float maximum;
    };
    std::array<Bar, 3> Bars() const;
    void Fill(const Bar& bar);
};

}  // namespace flipline
