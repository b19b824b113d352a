#pragma once
// Components: Component (data on an object), Behaviour (enabled flag, lifecycle, routines).
//
// Lifecycle of a Behaviour, in the engine's order:
//   Awake      when added to an active object, or when its object first becomes active
//   OnEnable   after Awake and whenever it becomes active and enabled
//   Start      once, before its first FixedUpdate/Update, if it is active and enabled then
//   FixedUpdate, Update, LateUpdate   every step / frame while active and enabled
//   OnDisable  when it stops being active and enabled (and before OnDestroy)
//   OnDestroy  at the end of the frame in which it (or its object) was destroyed
#include <string>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait. Refused (empty handle, logged) when the
    // object is inactive.
    Coroutine StartCoroutine(Routine r);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

    // Calls a member after `delay` seconds of game time, like a one-shot routine.
    void Invoke(std::function<void()> fn, float delay);

    bool started() const { return started_; }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

  private:
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    int slot_ = -1;  // position in the update list
};

using MonoBehaviour = Behaviour;

}  // namespace engine
