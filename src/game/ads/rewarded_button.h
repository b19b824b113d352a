#pragma once
// A button that pays for a rewarded advertisement must never be a dead press, nor pay on a
// guess. RewardedButton, on the button, shows it as unavailable (a grey face and a "NO VIDEO"
// tag) while no advertisement is ready; RequestReward, in the button's handler, asks the
// controller for the advertisement and, when none is ready, tells the player so with a notice
// (the controller meanwhile asks for one to load). The reward itself only comes through
// AdsController::OnRewardComplete.
//
//   button->AddComponent<RewardedButton>();                 // when the screen is built
//   RequestReward(gameObject()->name(), RewardType::X3Gold);  // when it is pressed
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "game/core/enums.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace flipline {

inline constexpr const char* kNoVideoMessage = "No video ready. Try again soon!";

// True when a press would show an advertisement, or pay without one because rewarded
// advertisements are switched off remotely.
bool RewardedAdAvailable();

// Asks for the advertisement; false (and a notice) when none could be shown.
bool RequestReward(const std::string& place, RewardType type);

class RewardedButton : public engine::Behaviour {
  public:
    // Scene data: the button's face and its "NO VIDEO" tag (both found or made when unset).
    engine::Ref<engine::Image> face;
    engine::Ref<engine::GameObject> unavailableTag;

    bool showsAvailable() const { return shown_ == Shown::Available; }

  protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class Shown { Unknown, Available, Unavailable };
    void Show(bool available);

    engine::SpritePtr readyFace_, greyFace_;
    Shown shown_ = Shown::Unknown;
};

}  // namespace flipline
