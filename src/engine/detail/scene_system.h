/*
 * Declares the scene bookkeeping behind SceneManager. A build index names a registered scene that
 * can be loaded, while a handle names one opened copy of it, so the same build index can be open
 * under several handles. Calls that queue work return a shared AsyncOperation, which Step moves
 * forward as it is called once per frame.
 */
#pragma once
// Internal: registered scenes, open scenes and the queue of loads and unloads.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene_manager.h"

namespace engine {

class SceneSystem {
  public:
    // Equals 0, which nextHandle_ can't hand out because it starts at 1.
    static constexpr int kPersistentHandle = 0;

    struct Options {
        int loadFrames = 3;    // frames a load takes to reach 0.9
        int unloadFrames = 2;  // frames an unload takes
    };
    explicit SceneSystem(Options options);
    ~SceneSystem();
    static SceneSystem& Get();

    int Register(const std::string& name, SceneBuilder builder, int settleFrames = 0);
    int BuildIndexOf(const std::string& name) const;
    int buildCount() const { return static_cast<int>(registry_.size()); }

    std::shared_ptr<AsyncOperation> QueueLoad(int buildIndex, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> QueueUnload(int handle);
    bool LoadNow(int buildIndex, LoadSceneMode mode);
    // Advances the head of the queue by one frame.
    void Step();

    struct SceneData {
        std::string name;
        int buildIndex = -1;
        bool loaded = false;
        int settleFrames = 0;
    };
    // Null for an unknown handle. The pointer stays valid while other scenes open or close, since
    // map entries don't move, and ends with the scene's own unload.
    const SceneData* Find(int handle) const;
    const std::vector<int>& openScenes() const { return open_; }
    int activeHandle() const { return active_; }
    bool SetActive(int handle);
    void DestroyEverything();

    Event<Scene, LoadSceneMode> loaded;
    Event<Scene> unloaded;
    Event<Scene, Scene> activeChanged;

  private:
    // One queued request: a load uses buildIndex and mode, an unload uses handle.
    struct Op {
        bool isLoad;
        std::shared_ptr<AsyncOperation> op;
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        int handle = -1;
        // Steps already spent on the request, compared with loadFrames or unloadFrames.
        int frames = 0;
    };
    void StepLoad(Op& op);
    void StepUnload(Op& op);
    int Activate(int buildIndex, LoadSceneMode mode);
    void UnloadNow(int handle);
    static void SetProgress(AsyncOperation& op, float p);
    static void Complete(AsyncOperation& op);

    Options options_;
    struct Registered {
        std::string name;
        SceneBuilder builder;
        int settleFrames = 0;
    };
    std::vector<Registered> registry_;
    // Records by handle, including the persistent scene, which open_ leaves out.
    std::map<int, SceneData> scenes_;
    std::vector<int> open_;
    // -1 while no scene is active.
    int active_ = -1;
    int nextHandle_ = 1;
    std::deque<Op> queue_;
};

}  // namespace engine
