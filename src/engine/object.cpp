/*
 * Gives each object its id and a shared alive flag, and passes destruction on to World. The flag
 * is a separate heap bool, so a Ref that outlives the object can still read it.
 */
#include "engine/object.h"

#include "engine/detail/scene_system.h"
#include "engine/detail/world.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"

namespace engine {

Object::Object() : id_(Runtime::Current().NextInstanceId()), alive_(std::make_shared<bool>(true)) {}

Object::~Object() {
    *alive_ = false;
}

// Passes an absolute due time: at time 10 a delay of 2.5 gives 12.5, while a zero or negative
// delay gives 0.0.
void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    World::Get().RequestDestroy(obj, delay > 0.0f ? Time::timeAsDouble() + delay : 0.0);
}

void Object::DestroyImmediate(Object* obj) {
    if (obj) World::Get().DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    GameObject* g = dynamic_cast<GameObject*>(obj);
    if (!g)
        if (auto* c = dynamic_cast<Component*>(obj)) g = c->gameObject();
    if (!g) return;
    if (g->transform()->parent()) {
        // A child survives with its root; only a child of a scene object is worth a warning.
        if (!g->dontDestroyOnLoad())
            Debug::LogWarning("DontDestroyOnLoad only works for root objects; '" + g->name() +
                              "' keeps its scene");
        return;
    }
    g->sceneHandle_ = SceneSystem::kPersistentHandle;
}

}  // namespace engine
