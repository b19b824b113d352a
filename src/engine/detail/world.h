#pragma once
// Internal: owns every GameObject and drives the component lifecycle.
#include <map>
#include <memory>
#include <vector>

#include "engine/game_object.h"

namespace engine {

class World {
  public:
    World() = default;
    ~World();

    static World& Get();

    GameObject* Adopt(std::unique_ptr<GameObject> g);
    std::vector<GameObject*> AllObjects() const;
    std::vector<GameObject*> RootsOfScene(int sceneHandle) const;

    // Awake/OnEnable of components created inside a batch wait for the batch to end, so a
    // whole scene or template exists before any of it wakes up.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    int creationScene() const { return creationScene_; }
    void setCreationScene(int h) { creationScene_ = h; }

    void OnAttached(Component* c);
    void OnActiveChanged(GameObject* g, bool nowActive);
    void OnEnabledChanged(Behaviour* b);

    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void SendApplicationQuit();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    void RequestDestroy(Object* o, double atGameTime);
    void ProcessDueDestroys(double gameTime);
    void ProcessDestroyQueue();
    void DestroyNow(Object* o);
    void DestroyAll();
    void DestroySceneObjects(int sceneHandle);

  private:
    void Wake(Component* c);
    void Enable(Behaviour* b);
    void Disable(Behaviour* b);
    void QueueStart(Behaviour* b);
    void DestroyGameObject(GameObject* g);
    void DestroyComponent(Component* c, bool detach);
    template <class Fn>
    void ForEachLive(Fn&& fn);

    std::map<int, std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> updateList_;
    size_t liveInList_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::pair<double, Ref<Object>>> delayed_;
    int batchDepth_ = 0;
    int creationScene_ = -1;
    bool tearingDown_ = false;
};

}  // namespace engine
