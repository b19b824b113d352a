#pragma once
// A clickable widget: onClick runs when a press and a release land on it (without the press
// being taken over by a drag), while it is active and interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it as a tap would (does nothing when inactive or not interactable).
    void Press();
};

}  // namespace engine
