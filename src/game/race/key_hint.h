#pragma once
// The line of keyboard keys under the race controls. It is a reminder for the first races of
// a player, not a fixture: it shows as each of the first kRaces races starts, fades out after
// kShownSeconds, and goes at once (never to return) when a race key or the pad is first used.
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class CanvasGroup;
}

namespace flipline {

class LevelController;

class KeyHint : public engine::Behaviour {
  public:
    static constexpr int kRaces = 3;
    static constexpr float kShownSeconds = 6.0f;
    static constexpr float kFadeSeconds = 0.6f;
    // Stored setting: races that have shown the hint (kRaces once a key was used).
    static constexpr const char* kShownRacesKey = "KeyHintRaces";

    // Showing now (fully or fading).
    bool showing() const { return state_ != State::Gone; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    enum class State { Gone, Shown, Fading };

    void OnNewRace();
    void StartFading();
    void SetAlpha(float alpha);

    engine::Ref<LevelController> race_;
    engine::CanvasGroup* group_ = nullptr;
    State state_ = State::Gone;
    float clock_ = 0.0f;
};

}  // namespace flipline
