/*
 * Holds at most one subscription to the reward event, keeping the controller and the id together
 * so that Stop removes exactly that one.
 */
#include "game/garage/reward_listener.h"

#include "game/ads/ads_controller.h"

namespace flipline {

void RewardListener::Start(Handler handler) {
    Stop();
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    ads_ = ads;
    id_ = ads->OnRewardComplete.Add(std::move(handler));
}

void RewardListener::Stop() {
    if (AdsController* ads = ads_.get()) ads->OnRewardComplete.Remove(id_);
    ads_.reset();
    id_ = 0;
}

}  // namespace flipline
