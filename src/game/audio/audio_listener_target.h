#pragma once
// Carries the audio listener along with a moving object (the rider, the garage camera).
#include "engine/component.h"

namespace engine {
class Transform;
}

namespace flipline {

class AudioListenerTarget : public engine::Behaviour {
  public:
    static constexpr const char* kTemplate = "AudioListener";
    // Adds the "AudioListener" template (the engine's listener with this component) to the
    // run's templates, once.
    static void RegisterTemplate();
    // Makes one from the "AudioListener" template when there is none; true when one exists.
    static bool IsExist();
    // Parents the listener to the target at its origin.
    static void LookTarget(engine::Transform* target);
    static AudioListenerTarget* Current() { return current_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline thread_local AudioListenerTarget* current_ = nullptr;
};

}  // namespace flipline
