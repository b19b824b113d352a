#pragma once
// A pair of currency counters (gold and diamonds) that count to each new value.
#include "engine/component.h"

namespace engine {
class Text;
}

namespace flipline {

class UICurrency : public engine::Behaviour {
  public:
    static constexpr float kCountSeconds = 0.25f;

    // Scene data.
    engine::Text* goldValueText = nullptr;
    engine::Text* diaMondVaueText = nullptr;

    int currentGold() const { return _currentGold; }
    // Counts the text from the value shown to `value`.
    void setCurrentGold(int value);
    int currentDiamond() const { return _currentDiamond; }
    void setCurrentDiamond(int value);

    // Only when the value differs from the one shown.
    void UpdateGoldValue(int value);
    void UpdateDiamondValue(int value);
    // Counts both down to 0.
    void ResetValue();

  private:
    int _currentGold = 0;
    int _currentDiamond = 0;
};

}  // namespace flipline
