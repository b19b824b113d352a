#pragma once
// The privacy consent that must come before any advertisement is requested. Until the consent
// form arrives, consent is gathered at once and allows advertisements whenever the consent
// information can be updated (the device is online).
#include <functional>

#include "engine/routine.h"
#include "game/core/singleton.h"

namespace Tavel {

class UMP : public flipline::Singleton<UMP> {
  public:
    using FollowUp = std::function<engine::Routine()>;

    // Gathers consent; then runs the follow-up routine (if any) and waits for it.
    engine::Routine DOGatherConsent(FollowUp onCanRequestAd = {});
    bool CanRequestAds() const { return canRequestAds_; }

  private:
    bool canRequestAds_ = false;
};

}  // namespace Tavel
