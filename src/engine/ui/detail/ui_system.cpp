/*
 * Runs the UI of one run in two steps per frame. BeginFrame brings canvases and layouts up to date
 * and then lets the current event system send its events; later Render or Draw, whichever comes
 * first, runs PrepareFrame, which updates them again so that changes made by event handlers reach
 * the screen. Drawing and raycasting walk the same sorted canvases, so hit order follows drawing
 * order. Canvases, event systems, layout controllers and selectables are held as raw pointers and
 * must be removed before they die.
 */
#include "engine/ui/detail/ui_system.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/detail/canvas_drawer.h"
#include "engine/ui/detail/canvas_walk.h"
#include "engine/ui/detail/font_library.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::detail {

namespace {

template <class T>
void AddOnce(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}

// A fingerprint of a subtree's shape: which objects, in which order, switched on or off, with
// how many components.
void MixShape(const Transform* t, uint64_t& h) {
    // Multiplying after each xor makes the result depend on order, so two swapped siblings change
    // the fingerprint.
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    const GameObject* g = t->gameObject();
    mix(reinterpret_cast<uintptr_t>(t));
    mix(g->activeSelf() ? 1 : 2);
    mix(g->components().size());
    for (const Transform* c : t->children())
        MixShape(c, h);
    // Marks the end of the children. Without it, C as a child of B and C as the next sibling of B
    // would feed in the same sequence of values.
    mix(0xFFu);
}

}  // namespace

// The token holds this object's address for callbacks that may outlive it; the destructor nulls
// it.
UiSystem::UiSystem() : token_(std::make_shared<UiSystem*>(this)) {
    EnsureInputSystem();
    Runtime::Current().AddSystem(this);
}

UiSystem::~UiSystem() {
    *token_ = nullptr;
    if (auto* rt = Runtime::TryCurrent()) rt->RemoveSystem(this);
}

UiSystem& UiSystem::Get() {
    return Runtime::Current().Service<UiSystem>();
}

UiSystem* UiSystem::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->FindService<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas* c) {
    AddOnce(canvases_, c);
}
void UiSystem::RemoveCanvas(Canvas* c) {
    std::erase(canvases_, c);
}
// Adding one again moves it to the back, which is the place currentEventSystem reads.
void UiSystem::AddEventSystem(EventSystem* e) {
    std::erase(eventSystems_, e);
    eventSystems_.push_back(e);
}
void UiSystem::RemoveEventSystem(EventSystem* e) {
    std::erase(eventSystems_, e);
}
EventSystem* UiSystem::currentEventSystem() const {
    return eventSystems_.empty() ? nullptr : eventSystems_.back();
}
void UiSystem::AddLayoutController(Component* c) {
    AddOnce(layoutControllers_, c);
    layoutDirty_ = true;
}
void UiSystem::RemoveLayoutController(Component* c) {
    std::erase(layoutControllers_, c);
    layoutDirty_ = true;
}
void UiSystem::AddSelectable(Selectable* s) {
    AddOnce(selectables_, s);
}
void UiSystem::RemoveSelectable(Selectable* s) {
    std::erase(selectables_, s);
}

// A graphic is listed once however often its fade restarts; a second entry would step it twice in
// a frame.
void UiSystem::StartFade(Graphic* g) {
    for (auto& r : fading_)
        if (r.get() == g) return;
    fading_.emplace_back(g);
}

EventSystem* UiSystem::EnsureEventSystem() {
    if (EventSystem* e = currentEventSystem()) return e;
    // Made inside a scene or template batch it wakes later; hand out the same one meanwhile.
    if (EventSystem* e = made_.get(); e && !e->destroyRequested()) return e;
    GameObject* go = GameObject::Create("EventSystem");
    Object::DontDestroyOnLoad(go);
    EventSystem* e = go->AddComponent<EventSystem>();
    made_ = e;
    return e;
}

std::vector<Canvas*> UiSystem::RootCanvasesInOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Equal sorting orders fall back to instance id: (order 5, id 9), (0, 12), (0, 3) come out as
    // ids 3, 12, 9.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

// Called every frame, since a Presentation may appear later; remembering the hooked one keeps the
// pass from being added twice.
void UiSystem::HookPresentation() {
    Presentation* p = Presentation::Instance();
    if (!p || p == hooked_) return;
    hooked_ = p;
    // The pass captures only a weak token, so it does nothing once this system is gone.
    std::weak_ptr<UiSystem*> token = token_;
    p->AddPass(Presentation::kUi, [token](GraphicsDevice& device) {
        auto live = token.lock();
        if (live && *live) (*live)->Draw(device);
    });
}

void UiSystem::BeginFrame() {
    HookPresentation();
    if (!canvases_.empty()) EnsureEventSystem();
    UpdateCanvases();
    if (EventSystem* e = currentEventSystem(); e && e->isActiveAndEnabled()) e->Process();
}

void UiSystem::Render() {
    // With a Presentation the UI pass has already prepared and drawn this frame.
    PrepareFrame();
}

void UiSystem::PrepareFrame() {
    long frame = Time::frameCount();
    if (frame == preparedFrame_) return;
    // Set before the work, so a nested call in the same frame returns at once.
    preparedFrame_ = frame;
    float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
    // Moved out so that fades started while stepping go into a fresh list; finished fades and
    // vanished graphics are not put back.
    std::vector<Ref<Graphic>> fading = std::move(fading_);
    fading_.clear();
    for (auto& r : fading)
        if (Graphic* g = r.get(); g && g->StepFade(dt, udt)) fading_.push_back(r);
    // RefreshState may add or remove selectables, so the loop runs over a copy and looks each one
    // up before touching it.
    std::vector<Selectable*> selectables = selectables_;
    for (Selectable* s : selectables)
        if (std::find(selectables_.begin(), selectables_.end(), s) != selectables_.end())
            s->RefreshState();
    UpdateCanvases();
}

void UiSystem::UpdateCanvases() {
    // Ignores calls made from within a running update, such as from a layout callback.
    if (updating_) return;
    updating_ = true;
    int w = Screen::width(), h = Screen::height();
    for (Canvas* c : RootCanvasesInOrder()) {
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            scaler->Apply();
        c->FitToScreen(w, h);
    }
    RebuildLayouts();
    updating_ = false;
}

void UiSystem::RebuildLayouts() {
    if (layoutControllers_.empty()) {
        layoutDirty_ = false;
        return;
    }
    // Rebuild from each topmost controller; the ones below are reached from it.
    std::vector<GameObject*> owners;
    for (Component* c : layoutControllers_)
        owners.push_back(c->gameObject());
    std::vector<RectTransform*> roots;
    for (GameObject* g : owners) {
        if (!g->activeInHierarchy()) continue;
        // The walk goes on to the root and keeps the last owner met: with controllers on A and C
        // in A > B > C, C resolves to A although B has none. AddOnce then leaves one rebuild for
        // both.
        GameObject* top = g;
        for (Transform* p = g->transform()->parent(); p; p = p->parent())
            if (std::find(owners.begin(), owners.end(), p->gameObject()) != owners.end())
                top = p->gameObject();
        if (auto* rt = dynamic_cast<RectTransform*>(top->transform())) AddOnce(roots, rt);
    }
    std::map<RectTransform*, uint64_t> shapes;
    for (RectTransform* rt : roots) {
        uint64_t shape = 1469598103934665603ull;
        MixShape(rt, shape);
        shapes[rt] = shape;
        auto it = layoutShapes_.find(rt);
        // The dirty flag rebuilds every root; otherwise only new roots or those with a changed
        // fingerprint.
        if (layoutDirty_ || it == layoutShapes_.end() || it->second != shape)
            LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    }
    // Replacing the whole map also forgets roots that are no longer laid out.
    layoutShapes_ = std::move(shapes);
    // What the rebuild itself moved needs no second one.
    layoutDirty_ = false;
}

void UiSystem::Draw(GraphicsDevice& device) {
    PrepareFrame();
    CanvasDrawer drawer(device, float(Screen::width()), float(Screen::height()), &pictures_);
    for (Canvas* c : RootCanvasesInOrder())
        WalkCanvas(c->rectTransform(), [&](Graphic* g, const WalkState& s) { drawer.Add(g, s); });
    drawer.Finish();
    // A glyph new this frame may have replaced the atlas page that earlier batches drew from.
    FontLibrary::Get().atlas().ReleaseRetired();
    pictures_.EndFrame();
    lastDrawCalls_ = drawer.drawCalls();
}

void UiSystem::Raycast(Vector2 p, std::vector<RaycastResult>& out) const {
    size_t first = out.size();
    int depth = 0;
    for (Canvas* c : RootCanvasesInOrder()) {
        int order = c->sortingOrder();
        WalkCanvas(c->rectTransform(), [&](Graphic* g, const WalkState& s) {
            // Counted before the filters and across canvases, so depth is the place in the overall
            // walk and hits may leave gaps.
            int d = depth++;
            if (!g->raycastTarget() || !s.raycasts) return;
            if (s.clipped && !(p.x >= s.clip.xMin() && p.x <= s.clip.xMax() &&
                               p.y >= s.clip.yMin() && p.y <= s.clip.yMax()))
                return;
            if (!g->Raycast(p)) return;
            out.push_back({g->gameObject(), g, order, d, p});
        });
    }
    // Hits were added bottom to top. Only the new tail is turned round: with two results already
    // in the list, depths 0, 3, 5 become 5, 3, 0 after them.
    std::reverse(out.begin() + long(first), out.end());
}

}  // namespace engine::detail
