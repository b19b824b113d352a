#pragma once
// A short notice at the top of the screen that hides itself after a few seconds of game
// time. A new notice while one is up restarts the wait. Error notices buzz the device.
#include <string>

#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/routine.h"
#include "game/core/enums.h"
#include "game/ui/localized_text.h"
#include "game/ui/popup_base.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace flipline {

class UIToast : public PopupBase {
  public:
    // The notice panel of the running game (set when it is created).
    static UIToast* Instance();

    // Scene data.
    engine::Image* icon = nullptr;
    engine::Text* message = nullptr;
    // Blocks touches on everything below while it is active.
    engine::GameObject* disableTouch = nullptr;
    engine::Image* backGround = nullptr;
    // The notice's strip: in the garage `usualTop` reference pixels below the screen's top
    // edge (under the header) and `usualHeight` tall; over the race's screens and the options,
    // whose titles stand where the header would be, at `edgeTop`, `edgeHeight` tall.
    engine::RectTransform* bar = nullptr;
    float usualTop = 0.0f, usualHeight = 0.0f;
    float edgeTop = 0.0f, edgeHeight = 0.0f;
    engine::Color colorPositve = engine::Color::FromHex(0x2E9E5B);
    engine::Color colorNegative = engine::Color::FromHex(0xC8402F);

    float elapsedTime = 0.0f;

    static constexpr float kDefaultDuration = 3.0f;
    static constexpr int kErrorVibrationMs = 200;

    // `text` is shown in the player's language.
    void Toast(const Phrase& text, bool positive = true, ToastType type = ToastType::Notice,
               bool autoHide = true, float durationAutoHide = kDefaultDuration,
               bool disableTouchWhileShown = false, engine::SpritePtr iconSprite = nullptr);
    // The notice up now stands `top` reference pixels below the screen's top edge (clear of a
    // card that fills the middle), as tall as usual; the next notice is in its usual place.
    void StandAt(float top);
    // Whether notices stand under the garage's header now (else at the screen's top edge).
    static bool UnderHeader();

  protected:
    void Awake() override;

  private:
    void Place(float top, float height);
    engine::Routine AutoHide(float seconds);
    engine::Coroutine autoHide_;
    float iconSide_ = 0.0f;       // the icon's built size
    float messageInset_ = -1.0f;  // the text's built margins, above and below together
};

}  // namespace flipline
