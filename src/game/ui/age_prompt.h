#pragma once
// The age prompt of the first start: the age between the arrows (13 to 35, shown as "<13" and
// ">35" past them), a native advertisement beside it, and a countdown after which the prompt
// closes and asks again at a later start. DONE appears with the first change; it keeps the
// answer (GameData.chooseAge, saved at once). The age itself is not kept.
#include "engine/object.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class AdNativePanel;

class PupAge : public PopupBase, public IAgePopup {
  public:
    // Scene data.
    engine::Ref<engine::Text> txtAge, txtAutoClose;
    engine::Ref<engine::GameObject> btnDone;
    engine::Ref<engine::Button> btnNext, btnPre;
    engine::Ref<AdNativePanel> nativeAds;
    float TimeAutoClose = 15.0f;
    // Keep counting down after a choice.
    bool ForceAutoClose = false;
    int defaultAge = 18;
    int minAge = 13, maxAge = 35;

    // State.
    int currentAge = 18;
    bool isSelected = false;
    float currentTime = 0.0f;

    // Bound by the scene to the arrows (-1, +1) and to DONE.
    void SetAge(int offset);
    void OnChooseAge();

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void ShowAge();
    void ShowCountdown(bool shown);
    bool closing_ = false;
};

// The prompt under the canvas root, hidden.
PupAge* MakeAgePrompt(engine::Transform* canvasRoot);

}  // namespace flipline
