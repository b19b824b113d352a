#pragma once
// Turns touches and the mouse into pointer events on UI elements, once a frame right after
// input is read. Each touch is its own pointer (several at once); the mouse is pointer 0, the
// same id Input gives it as a touch, so it hovers when no button is held. The target is the
// topmost raycast-target graphic under the pointer: higher canvas sortingOrder first, then
// later in tree order; CanvasGroups that do not block raycasts and RectMask2D clipping let
// points through.
//
// Press, click, drag and scroll go to the nearest handler up the tree. A click is a press and
// a release on the same element; once the pointer moves beyond the drag threshold and some
// element takes the drag, the press is released without a click.
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class EventSystem : public UIBehaviour {
  public:
    EventSystem();
    ~EventSystem() override;

    // The enabled event system (the latest enabled one); one is made, and kept across scene
    // loads, when there is none.
    static EventSystem* current();

    // Screen pixels a pointer has to move before a drag begins.
    int pixelDragThreshold() const { return dragThreshold_; }
    void setPixelDragThreshold(int px) { dragThreshold_ = px; }

    // Is pointer 0 (the mouse, or the first touch) over a UI element?
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(0); }
    bool IsPointerOverGameObject(int pointerId) const;
    // Every raycast-target element under the event's position, topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // The state of a pointer seen this frame (null when there is none).
    const PointerEventData* GetPointerData(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = go; }

    // Reads input and sends this frame's events (the UI system calls it).
    void Process();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Pointers;
    std::unique_ptr<Pointers> pointers_;
    int dragThreshold_ = 10;
    Ref<GameObject> selected_;
};

}  // namespace engine
