#pragma once
// Asks for a store rating after the fourth level. Without an in-app review service on this
// platform, rating opens the game's store page; either answer then puts up the result screen.
#include <string>

#include "game/ui/message_popup.h"
#include "game/ui/screen_contracts.h"

namespace flipline {

class UIPopupRate : public MessagePopup, public IRatePopup {
  public:
    // The app's store identifier (scene data).
    std::string bundle_android;

    void OnClickRate();
    void OnClickIgnore();
    static std::string StorePage(const std::string& bundle);

  protected:
    void Awake() override;
};

}  // namespace flipline
