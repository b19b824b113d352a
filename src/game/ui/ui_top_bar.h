#pragma once
// The garage's header: player level and name, gold and diamonds (counted to each new value,
// with the coin sound when one rose, grouped as the result screens write them: "12,500"),
// and the daily, spin and settings buttons.
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace flipline {

class DataManager;
class PopupBase;
class UIManager;

class UITopBar : public engine::Behaviour {
  public:
    static constexpr float kCountSeconds = 0.5f;
    static constexpr const char* kNumberFormat = "#,##0";

    // Scene data.
    engine::Text* levelText = nullptr;
    engine::Text* playerName = nullptr;
    engine::Text* softText = nullptr;
    engine::Text* hardText = nullptr;
    engine::Button* spinBtn = nullptr;
    engine::Button* settingBtn = nullptr;
    engine::Button* dailyBtn = nullptr;

    // The values shown last.
    int lastSoftCur = 0;
    int lastHardCur = 0;

    engine::Ref<DataManager> dataManager;
    engine::Ref<PopupBase> garaManager;
    engine::Ref<UIManager> uiManager;

    // Called by the garage screen.
    void Init(DataManager* dataManager, UIManager* uiManager, PopupBase* gara);
    void UpdateTopBar();
    // The record's values at once, without counting (as the garage comes up).
    void ShowNow();
    void OnDailyRewardClick();
    void OnSpinClick();
    void OnSettingClick();

  protected:
    void Start() override;
};

}  // namespace flipline
