#pragma once
// Base of everything that lives in a scene. Destruction is deferred to the end of the frame;
// Ref<T> is the safe way to keep a pointer across frames.
#include <memory>
#include <string>

namespace engine {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return id_; }
    // True from creation until the object has actually been destroyed.
    bool alive() const { return *alive_; }
    // True once Destroy() was called (the object still lives until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }
    const std::shared_ptr<bool>& lifetimeToken() const { return alive_; }

    virtual const std::string& name() const = 0;

    // Deferred destruction: at the end of this frame, or after `delay` seconds of game time.
    static void Destroy(Object* obj, float delay = 0.0f);
    // Destroys at once; only for teardown and tools.
    static void DestroyImmediate(Object* obj);
    // Moves the object's root into the scene that survives scene loads.
    static void DontDestroyOnLoad(Object* obj);

  protected:
    friend class World;
    void markDestroyed() { *alive_ = false; }
    bool destroyRequested_ = false;

  private:
    int id_;
    std::shared_ptr<bool> alive_;
};

// Non-owning handle that turns null once the object is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    Ref(T* p) : ptr_(p), alive_(p ? p->lifetimeToken() : nullptr) {}  // NOLINT
    template <class U>
    Ref(const Ref<U>& o) : Ref(o.get()) {}  // NOLINT

    T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
