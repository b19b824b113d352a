#pragma once
// Swaps the one content scene (the garage or a level) open beside the main scene.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace flipline {

class SceneHelper : public engine::Behaviour {
  public:
    using Callback = std::function<void(bool)>;

    static SceneHelper* instance() { return instance_; }

    // Starts the swap and returns at once; nothing without an instance.
    static void LoadScene(const std::string& sceneName, Callback callback);
    // The swap itself, for callers that wait on it: unload the scene at position 1, add the new
    // one, make it active. `callback` (may be empty) gets true on success.
    static engine::Routine DOLoadScene(std::string sceneName, Callback callback);
    static void Unload(int index);
    static engine::Routine DOUnload(int index);

    // How long the new scene may take to report itself loaded.
    static constexpr float kActivationTimeout = 3.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline thread_local SceneHelper* instance_ = nullptr;
    uint64_t loadedListener_ = 0, unloadedListener_ = 0;
};

}  // namespace flipline
