#pragma once
// Templates: object trees made on demand, from a registered factory function or from a data
// description, and created under a parent. The caller owns (and destroys) what it creates.
//
// Data description (JSON):
//   {"name": "Crate", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//    "components": [{"type": "Registered", ...its fields}], "children": [ ...same shape ]}
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class GameObject;
class Transform;

struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Component types that data descriptions may name.
class ComponentTypes {
  public:
    // Adds the component to the object and applies the fields; throws TemplateError on bad
    // fields. The object is still being built (Awake has not run).
    using Factory = std::function<Component*(GameObject&, const nlohmann::json& fields)>;
    static void Register(const std::string& type, Factory factory);
    static bool Has(const std::string& type);
    static Component* Create(const std::string& type, GameObject& g, const nlohmann::json& fields);
};

class ObjectTemplate {
  public:
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate() = default;
    static ObjectTemplate FromFactory(std::string name, Builder build);
    // Checks the shape and the component types at once; throws TemplateError naming the object.
    static ObjectTemplate FromDescription(nlohmann::json description);

    bool valid() const { return static_cast<bool>(build_) || !description_.is_null(); }
    const std::string& name() const { return name_; }

    // The whole tree exists before any of its components wakes up.
    GameObject* Instantiate(Transform* parent = nullptr) const;

  private:
    std::string name_;
    Builder build_;
    nlohmann::json description_;
};

// Templates by name, for code that refers to them by name (levels, screens).
class TemplateLibrary {
  public:
    static void Add(const std::string& name, ObjectTemplate t);
    static const ObjectTemplate* Find(const std::string& name);
};

}  // namespace engine
