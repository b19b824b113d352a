/*
 * Keeps an object's components in one list and answers typed lookups on it with dynamic_cast, so a
 * lookup type may also be a base class or interface. Lookups on children and parents repeat that
 * search along the Transform tree, filtering on the cached active flag. The Component lookup
 * templates are defined here too, since they need the complete GameObject. Scene-wide searches get
 * their objects through detail::AllObjects, which spares this header the world's declaration.
 */
#pragma once
// An object in a scene: a name, tag, layer, active flag, one Transform and its components.
// The world owns every GameObject; objects own their components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace engine {

class Component;

// The constructor is private, so other code makes objects through Create or CreateWith, which pass
// ownership to the world and return a plain pointer.
class GameObject final : public Object {
  public:
    // Creates an object in the scene being built or else the active scene, under `parent` when
    // given (its local pose is kept as given, so it starts at the parent's origin).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // The same with a Transform subtype (e.g. a RectTransform for UI).
    template <class TTransform>
    static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr) {
        return CreateWithTransform(name, parent, std::make_unique<TTransform>());
    }

    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    // Reads a cached flag that RefreshActiveInHierarchy maintains; it is true only when this
    // object and its ancestors are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene scene() const;

    // The component's constructor runs before Attach sets its object, so it cannot use gameObject_
    // or the lookups built on it. The returned pointer does not own the component.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // Returns the first match in the order of attachment, with the Transform ahead of the rest.
    // Disabled components count as matches.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Searches depth first, this object before its children: with children A and B, and A1 under
    // A, the order is this, A, A1, B. An inactive object ends its whole branch, since nothing
    // below it can be active.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(includeInactive, out);
        return out;
    }
    // Starts at this object and returns the nearest match. An inactive object is skipped but the
    // climb goes on, because its parent may still be active.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->parentObject())
            if (includeInactive || g->activeInHierarchy_)
                if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* g = this; g; g = g->parentObject())
            if (includeInactive || g->activeInHierarchy_)
                for (T* t : g->GetComponents<T>())
                    out.push_back(t);
        return out;
    }

    // Adding a component can reallocate this vector, so do not call AddComponent while iterating
    // over the reference.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Grows whenever a component is added or removed, for lookups kept between frames.
    uint64_t componentsVersion() const { return componentsVersion_; }

    // Searches every loaded scene and the persistent objects, in creation order.
    static GameObject* Find(const std::string& name);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    static GameObject* FindWithTag(const std::string& tag);

    bool dontDestroyOnLoad() const;

  private:
    friend class World;
    friend class Transform;
    friend class Object;
    GameObject(std::string name, std::unique_ptr<Transform> t);
    static GameObject* CreateWithTransform(const std::string& name, Transform* parent,
                                           std::unique_ptr<Transform> t);
    void Attach(std::unique_ptr<Component> c);
    GameObject* parentObject() const;
    void RefreshActiveInHierarchy();
    // Fills one shared vector through the whole recursion, in the same order and with the same
    // pruning as GetComponentInChildren.
    template <class T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(includeInactive, out);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Equals activeSelf_ combined with the parent's own cached value, so a refresh must reach
    // parents before children.
    bool activeInHierarchy_ = true;
    int sceneHandle_ = 0;  // for roots; children report their root's scene
    // Not owning: it points at the first entry of components_ and is valid as long as that entry.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsVersion_ = 0;
};

// Finds components of a type on every object of the loaded scenes and the persistent ones.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
// Gathers every match before taking the first, so it costs as much as FindObjectsOfType. Null when
// there is none.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

namespace detail {
std::vector<GameObject*> AllObjects();
}

// gameObject_ is used without a check, so this and the two lookups below need a component that is
// already attached.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

// Results follow the object list, then each object's order of attachment. By default an object
// must be active in the hierarchy.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* g : detail::AllObjects()) {
        if (!includeInactive && !g->activeInHierarchy()) continue;
        for (T* t : g->GetComponents<T>()) {
            // The enabled check compiles only for types derived from Behaviour. With T = Component
            // it is left out, so disabled behaviours are returned as well.
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !t->enabled()) continue;
            }
            out.push_back(t);
        }
    }
    return out;
}

}  // namespace engine
