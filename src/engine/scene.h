#pragma once
// A value handle to a scene; it stays safe to hold after the scene is unloaded.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
  public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    int buildIndex() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    bool operator==(const Scene&) const = default;

  private:
    int handle_ = -1;
};

}  // namespace engine
