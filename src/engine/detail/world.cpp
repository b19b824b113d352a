/*
 * Owns the game objects and drives their behaviours through waking, starting, updating and
 * destruction. Attached behaviours go into one update list; Wake and Enable lead to the start
 * queue, and the update passes call only those that have started and are enabled. Destruction is
 * requested first and carried out later by ProcessDestroyQueue, so pointers stay valid while
 * callbacks run. Callbacks may change the world at any point, which is why queues are moved out
 * before they are walked and flags are set before the call they describe.
 */
#include "engine/detail/world.h"

#include <algorithm>
#include <exception>

#include "engine/detail/routine_scheduler.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

namespace {

// A failing callback is logged and the frame carries on, as with any engine.
template <class Fn>
void Guarded(const Component* c, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(what) + " of '" + c->name() + "': " + e.what());
    }
}

}  // namespace

World::~World() {
    DestroyAll();
}

World& World::Get() {
    return Runtime::Current().world();
}

GameObject* World::Adopt(std::unique_ptr<GameObject> g) {
    GameObject* raw = g.get();
    objects_.emplace(raw->GetInstanceID(), std::move(g));
    return raw;
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& [id, g] : objects_)
        out.push_back(g.get());
    return out;
}

std::vector<GameObject*> World::RootsOfScene(int sceneHandle) const {
    std::vector<GameObject*> out;
    for (auto& [id, g] : objects_)
        if (!g->transform()->parent() && g->sceneHandle_ == sceneHandle) out.push_back(g.get());
    return out;
}

// Only the outermost batch wakes anything. Components destroyed meanwhile come back as null, and
// those on inactive objects are skipped; they wake when OnActiveChanged reports their object
// active.
void World::EndBatch() {
    if (--batchDepth_ > 0) return;
    while (!pendingAwake_.empty()) {
        auto batch = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (auto& ref : batch)
            if (Component* c = ref.get())
                if (c->gameObject()->activeInHierarchy()) Wake(c);
    }
}

void World::OnAttached(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    // The stored slot lets DestroyComponent clear this entry without a search, so it must match
    // the list position at all times.
    b->slot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(b);
    ++liveInList_;
    if (!c->gameObject()->activeInHierarchy()) return;
    if (batchDepth_ > 0)
        pendingAwake_.emplace_back(c);
    else
        Wake(c);
}

void World::Wake(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || b->awoken_) return;
    // Set before the call, so an Awake that switches its own object off and on is not run again.
    b->awoken_ = true;
    Guarded(b, "Awake", [&] { b->Awake(); });
    // Awake may have destroyed, disabled or deactivated the behaviour, so everything is checked
    // again before OnEnable.
    if (b->alive() && !b->destroyRequested() && b->enabled_ && b->gameObject()->activeInHierarchy())
        Enable(b);
}

// enabledCalled_ keeps OnEnable and OnDisable strictly alternating, however many paths report the
// same change.
void World::Enable(Behaviour* b) {
    if (b->enabledCalled_) return;
    b->enabledCalled_ = true;
    Guarded(b, "OnEnable", [&] { b->OnEnable(); });
    if (!b->started_) QueueStart(b);
}

void World::Disable(Behaviour* b) {
    if (!b->enabledCalled_) return;
    b->enabledCalled_ = false;
    Guarded(b, "OnDisable", [&] { b->OnDisable(); });
}

void World::QueueStart(Behaviour* b) {
    if (b->startQueued_) return;
    b->startQueued_ = true;
    pendingStart_.emplace_back(b);
}

// Walks by index because callbacks may add components and move the vector's storage.
void World::OnActiveChanged(GameObject* g, bool nowActive) {
    auto& comps = g->components_;
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (!b || b->destroyRequested()) continue;
        if (nowActive) {
            if (!b->awoken_) {
                if (batchDepth_ > 0)
                    pendingAwake_.emplace_back(b);
                else
                    Wake(b);
            } else if (b->enabled_) {
                Enable(b);
            }
        } else {
            Disable(b);
            // Deactivating the object stops its routines, whereas merely disabling the behaviour,
            // in OnEnabledChanged, leaves them running.
            RoutineScheduler::Get().StopAllOf(b);
        }
        // A callback may have switched the object back. The nested call has then dealt with the
        // components for the newer state, so this older pass must stop.
        if (!g->alive() || g->activeInHierarchy_ != nowActive) return;
    }
}

void World::OnEnabledChanged(Behaviour* b) {
    if (!b->gameObject()->activeInHierarchy() || !b->awoken_) return;
    if (b->enabled_)
        Enable(b);
    else
        Disable(b);
}

// A Start may enable further behaviours, whose own Start runs in the next pass. The limit of 16
// keeps an endless chain from hanging the frame; what remains stays queued for the next call.
void World::RunPendingStarts() {
    for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            b->startQueued_ = false;
            // A behaviour disabled before its turn loses its place here, but since startQueued_ is
            // already cleared, the next Enable can queue it again.
            if (b->started_ || !b->enabledCalled_ || b->destroyRequested()) continue;
            b->started_ = true;
            Guarded(b, "Start", [&] { b->Start(); });
        }
    }
}

template <class Fn>
void World::ForEachLive(Fn&& fn) {
    size_t n = updateList_.size();  // components added this frame wait for their Start
    for (size_t i = 0; i < n; ++i) {
        // The conditions are tested right before each call, so a behaviour disabled or marked for
        // destruction earlier in the same pass is skipped. Destroyed ones leave a null here, which
        // keeps the other slots in place.
        Behaviour* b = updateList_[i];
        if (!b || !b->started_ || !b->enabledCalled_ || b->destroyRequested() ||
            b->gameObject()->destroyRequested())
            continue;
        fn(b);
    }
}

void World::FixedUpdate() {
    ForEachLive([](Behaviour* b) { Guarded(b, "FixedUpdate", [&] { b->FixedUpdate(); }); });
}

void World::Update() {
    ForEachLive([](Behaviour* b) { Guarded(b, "Update", [&] { b->Update(); }); });
}

void World::LateUpdate() {
    ForEachLive([](Behaviour* b) { Guarded(b, "LateUpdate", [&] { b->LateUpdate(); }); });
}

// Reaches disabled behaviours too, as long as they have woken, unlike the pause and focus
// messages.
void World::SendApplicationQuit() {
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = updateList_[i]; b && b->awoken_)
            Guarded(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
}

void World::SendApplicationPause(bool paused) {
    ForEachLive([&](Behaviour* b) {
        Guarded(b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
    });
}

void World::SendApplicationFocus(bool focused) {
    ForEachLive([&](Behaviour* b) {
        Guarded(b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
    });
}

// `atGameTime` is a moment in game time, not a delay. Until then the object is unmarked and keeps
// running, and it can still be destroyed sooner by another request.
void World::RequestDestroy(Object* o, double atGameTime) {
    if (!o || !o->alive() || o->destroyRequested_) return;
    if (atGameTime > 0.0) {
        delayed_.emplace_back(atGameTime, Ref<Object>(o));
        return;
    }
    // The mark makes repeated requests harmless and takes the object out of updates before it is
    // freed.
    o->destroyRequested_ = true;
    destroyQueue_.emplace_back(o);
}

void World::ProcessDueDestroys(double gameTime) {
    std::vector<Ref<Object>> due;
    std::erase_if(delayed_, [&](auto& entry) {
        if (entry.first > gameTime) return false;
        due.push_back(entry.second);
        return true;
    });
    // Requests are made only after erase_if has finished, and with time 0 they go straight to the
    // destroy queue.
    for (auto& r : due)
        if (Object* o = r.get()) RequestDestroy(o, 0.0);
}

void World::ProcessDestroyQueue() {
    // OnDestroy may request more destruction, which the following passes pick up, up to 16 of
    // them.
    for (int pass = 0; pass < 16 && !destroyQueue_.empty(); ++pass) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : batch)
            if (Object* o = r.get()) DestroyNow(o);
    }
    // The list is compacted only once more than half of it is empty: of 100 slots, 49 live ones
    // trigger it and 50 do not. Every slot_ has to be renumbered afterwards.
    if (liveInList_ * 2 < updateList_.size()) {
        std::erase(updateList_, nullptr);
        for (size_t i = 0; i < updateList_.size(); ++i)
            updateList_[i]->slot_ = static_cast<int>(i);
    }
}

void World::DestroyNow(Object* o) {
    if (!o || !o->alive()) return;
    o->destroyRequested_ = true;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        DestroyGameObject(g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (c == c->gameObject()->transform()) {
            Debug::LogError("Can't destroy the Transform of '" + c->name() + "'");
            // The refused request is undone, otherwise the Transform would stay marked for
            // destruction while still in use.
            o->destroyRequested_ = false;
            return;
        }
        DestroyComponent(c, true);
    }
}

// With `detach` false the component stays in its object's list and is freed together with the
// object. A behaviour that never woke gets no OnDestroy.
void World::DestroyComponent(Component* c, bool detach) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->gameObject()->activeInHierarchy()) Disable(b);
        RoutineScheduler::Get().StopAllOf(b);
        if (b->awoken_) Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        RoutineScheduler::Get().StopAllOf(b);  // OnDestroy may have started one
        if (b->slot_ >= 0) {
            updateList_[static_cast<size_t>(b->slot_)] = nullptr;
            --liveInList_;
            b->slot_ = -1;
        }
    }
    c->markDestroyed();
    if (detach) {
        auto& comps = c->gameObject()->components_;
        auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
        if (it != comps.end()) {
            ++c->gameObject()->componentsVersion_;
            comps.erase(it);  // frees c
        }
    }
}

void World::DestroyGameObject(GameObject* g) {
    g->destroyRequested_ = true;
    // A copy, because each child detaches itself from this transform while the loop runs.
    std::vector<Transform*> kids = g->transform()->children();
    for (Transform* k : kids)
        if (k->alive()) DestroyGameObject(k->gameObject());
    auto& comps = g->components_;
    // Goes from last to first and checks the index again each time, since an OnDestroy callback
    // may have changed the list.
    for (size_t i = comps.size(); i-- > 0;)
        if (i < comps.size() && comps[i]->alive()) DestroyComponent(comps[i].get(), false);
    g->transform()->DetachFromParent();
    g->markDestroyed();
    objects_.erase(g->GetInstanceID());  // frees g and its components
}

void World::DestroySceneObjects(int sceneHandle) {
    // Roots are enough, as children are destroyed with their parent.
    for (GameObject* g : RootsOfScene(sceneHandle))
        if (g->alive()) DestroyGameObject(g);
}

void World::DestroyAll() {
    tearingDown_ = true;
    while (!objects_.empty()) {
        // Begins again from the map each round because callbacks can add or remove objects, and
        // climbs to the root so that a whole tree goes at once.
        GameObject* root = objects_.begin()->second.get();
        while (root->transform()->parent())
            root = root->transform()->parent()->gameObject();
        DestroyGameObject(root);
    }
    // The lists are emptied last, as the callbacks above may still have added to them.
    updateList_.clear();
    liveInList_ = 0;
    pendingStart_.clear();
    pendingAwake_.clear();
    destroyQueue_.clear();
    delayed_.clear();
}

}  // namespace engine
