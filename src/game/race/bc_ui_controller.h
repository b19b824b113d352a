#pragma once
// One on-screen hold button (gas, brake, rotate left, rotate right): pressed while a pointer is
// down on it, also when a held finger slides onto it; released when the pointer goes up or
// leaves. Not interactable or disabled, it is released.
#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
class GameObject;
class Selectable;
}  // namespace engine

namespace flipline {

class BC_UIController : public engine::UIBehaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
  public:
    // Scene data: the pressed and released looks (optional).
    engine::Ref<engine::GameObject> ImgPress;
    engine::Ref<engine::GameObject> ImgRelease;
    // The button on the same object, found when the controller wakes.
    engine::Ref<engine::Selectable> button;
    bool pressing = false;

    void OnPress(bool isPressed);
    // Shows the pressed look while the control is held some other way (keys, gamepad).
    void SetLit(bool lit);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    bool Usable() const;
    void Show(bool pressed);

    bool lit_ = false;
};

}  // namespace flipline
