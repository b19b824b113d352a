#pragma once
// Asks for a store rating once, after the fourth level is won. RATE asks the in-app review
// service (services/review_service.h) for a review flow and launches it; when the flow cannot
// be had the store's page of the game opens instead. The rating bonus (GameConfig.BonusRate)
// is paid when RATE is pressed. Either answer, and the close button, put up the result screen
// of the level just won.
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"
#include "game/ui/message_popup.h"
#include "game/ui/screen_contracts.h"

namespace engine {
class Button;
}

namespace flipline {

class UIPopupRate : public MessagePopup, public IRatePopup {
  public:
    // Scene data: RATE, LATER and the close button, and the app's store identifier.
    engine::Ref<engine::Button> rateBtn, ignoreBtn, closeBtn;
    std::string appID_ios;
    std::string bundle_android;

    void OnClickRate();
    void OnClickIgnore();
    // Requests a review flow and launches it; `onDone` hears whether the flow succeeded. Runs
    // on the flow manager, so hiding the prompt does not stop it.
    engine::Routine RequestReview(std::function<void(bool)> onDone);
    static std::string StorePage(const std::string& bundle);

  protected:
    void Awake() override;
    void OnEnable() override;
};

// The prompt under the canvas root, hidden.
UIPopupRate* MakeRatePrompt(engine::Transform* canvasRoot);

}  // namespace flipline
