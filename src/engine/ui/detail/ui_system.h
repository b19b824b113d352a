#pragma once
// Internal: the UI of one run. Knows the enabled canvases, event systems, layout controllers
// and selectables; once a frame it sends pointer events (right after input), and before
// drawing it advances cross-fades, refreshes widget states, fits canvases to the screen,
// rebuilds layouts and draws the canvases in the Presentation's UI pass. Without a
// Presentation everything but the drawing still runs.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/ui/detail/ui_pictures.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {
class Canvas;
class Component;
class EventSystem;
class Graphic;
class GraphicsDevice;
class Presentation;
class RectTransform;
class Selectable;
}  // namespace engine

namespace engine::detail {

class UiSystem final : public FrameSystem {
  public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem& Get();
    // Null when the run has no UI yet (and while it is being torn down).
    static UiSystem* Find();

    // After input (-50), before anything else reads the frame.
    int order() const override { return -40; }
    void BeginFrame() override;
    void Render() override;

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    // Enabled root canvases in drawing order.
    std::vector<Canvas*> RootCanvasesInOrder() const;

    void AddEventSystem(EventSystem* e);
    void RemoveEventSystem(EventSystem* e);
    EventSystem* currentEventSystem() const;
    EventSystem* EnsureEventSystem();

    // Layouts are rebuilt when something they depend on was marked or their subtree changed
    // shape (objects switched on or off, reordered, added or removed).
    void MarkLayoutDirty() { layoutDirty_ = true; }
    void AddLayoutController(Component* c);
    void RemoveLayoutController(Component* c);
    void AddSelectable(Selectable* s);
    void RemoveSelectable(Selectable* s);
    void StartFade(Graphic* g);

    // Fits root canvases to the screen and rebuilds layouts.
    void UpdateCanvases();
    // Everything that has to be current before drawing; once per frame.
    void PrepareFrame();
    void Draw(GraphicsDevice& device);
    // Raycast-target graphics under a screen point, topmost first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) const;

    int lastDrawCalls() const { return lastDrawCalls_; }

  private:
    void HookPresentation();
    void RebuildLayouts();

    std::vector<Canvas*> canvases_;
    std::vector<EventSystem*> eventSystems_;
    Ref<EventSystem> made_;
    std::vector<Component*> layoutControllers_;
    bool layoutDirty_ = true;
    std::map<RectTransform*, uint64_t> layoutShapes_;
    std::vector<Selectable*> selectables_;
    std::vector<Ref<Graphic>> fading_;
    Presentation* hooked_ = nullptr;
    std::shared_ptr<UiSystem*> token_;
    long preparedFrame_ = -1;
    bool updating_ = false;
    int lastDrawCalls_ = 0;
    UiPictures pictures_;
};

}  // namespace engine::detail
