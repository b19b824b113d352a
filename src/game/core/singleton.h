#pragma once
// The three ways a manager makes itself reachable as one instance.
//
//   StaticInstance<T>      Instance() is the latest object created (until it is destroyed).
//   Singleton<T>           the first object wins; a later one destroys its own object.
//   PersistentSingleton<T> a Singleton whose object survives scene loads.
//
// Subtypes that override Awake call the base first and stop when !IsRegistered().
#include "engine/component.h"
#include "engine/game_object.h"

namespace flipline {

template <class T>
class StaticInstance : public engine::Behaviour {
  public:
    static T* Instance() { return instance_; }
    bool IsRegistered() const { return instance_ == this; }

  protected:
    void Awake() override { instance_ = static_cast<T*>(this); }
    void OnDestroy() override { Release(); }
    void OnApplicationQuit() override {
        if (!IsRegistered()) return;
        Release();
        engine::Object::Destroy(gameObject());
    }

  private:
    void Release() {
        if (!IsRegistered()) return;
        StopAllCoroutines();
        instance_ = nullptr;
    }
    // One per manager type and thread (a run has its thread); cleared when its object goes, so
    // it never outlives a run.
    static inline thread_local T* instance_ = nullptr;
};

template <class T>
class Singleton : public StaticInstance<T> {
  protected:
    void Awake() override {
        T* current = StaticInstance<T>::Instance();
        if (current && current != this) {
            engine::Object::Destroy(this->gameObject());
            return;
        }
        StaticInstance<T>::Awake();
    }
};

template <class T>
class PersistentSingleton : public Singleton<T> {
  protected:
    void Awake() override {
        Singleton<T>::Awake();
        if (this->IsRegistered()) engine::Object::DontDestroyOnLoad(this->gameObject());
    }
};

}  // namespace flipline
