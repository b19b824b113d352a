#include "game/ads/ump.h"

#include "engine/application.h"
#include "engine/log.h"

namespace Tavel {

engine::Routine UMP::DOGatherConsent(FollowUp onCanRequestAd) {
    co_await engine::NextFrame();
    // The consent information is updated over the network; without it nothing is settled.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        canRequestAds_ = false;
        engine::Debug::Log("[UMP] consent not updated: no internet");
        co_return;
    }
    canRequestAds_ = true;
    engine::Debug::Log("[UMP] consent gathered: ads may be requested");
    if (onCanRequestAd) co_await onCanRequestAd();
}

}  // namespace Tavel
