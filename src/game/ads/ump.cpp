#include "game/ads/ump.h"

#include "engine/log.h"

namespace Tavel {

engine::Routine UMP::DOGatherConsent(FollowUp onCanRequestAd) {
    co_await engine::NextFrame();
    canRequestAds_ = true;
    engine::Debug::Log("[UMP] consent gathered: ads may be requested");
    if (onCanRequestAd) co_await onCanRequestAd();
}

}  // namespace Tavel
