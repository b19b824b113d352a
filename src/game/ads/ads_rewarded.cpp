// Rewarded advertisements: the payout is raised once the viewer has watched to the end, while
// the advertisement is still on screen; closing it earlier pays nothing.
#include "game/ads/ads_controller.h"
#include "game/analytics/firebase_logger.h"

namespace flipline {

void AdsController::LoadAdmobReward(bool reset) {
    Debug("Admob reward load");
    Drop(rewardedAd);
    // When no request could be made, the call is not logged and no answer is awaited.
    if (!RequestFullScreen(services::AdFormat::Rewarded, setup.units.reward, rewardDefaultRetry,
                           reset, [](const services::FullScreenLoad& r) {
                               if (AdsController* ads = Instance()) ads->OnRewardLoadAnswer(r);
                           }))
        return;
    FirebaseLogger::RewardCall(admob);
}

// A failure retries through LoadAdmobReward while Advance allows it. A success stores the
// advertisement and attaches its callbacks before anyone is told of it.
void AdsController::OnRewardLoadAnswer(const services::FullScreenLoad& r) {
    if (!r.ad) {
        Debug("Admob reward load fail, message: " + r.error.message);
        FirebaseLogger::RewardCallFail(admob, r.error.code);
        if (rewardDefaultRetry.Advance()) LoadAdmobReward(false);
        return;
    }
    Debug("Admob reward load success");
    rewardedAd = r.ad;
    Listen(rewardedAd, {[this] {
                            // Logged when the advertisement opens, so it counts showings, not
                            // payouts.
                            FirebaseLogger::RewardShowSuccess(admob, currentPlacement,
                                                              CurrentLevel(), CurrentMode());
                            Debug("Admob reward open: " + currentPlacement);
                            MuteGameSound();
                        },
                        [this] {
                            // Closing never raises OnRewardComplete; the payout comes only from
                            // the callback given to Show.
                            Debug("Admob reward close: " + currentPlacement);
                            isShowingAds = false;
                            LoadAdmobReward(true);
                            OpenGameSound();
                        },
                        [this](const services::AdError& e) {
                            Debug("Admob reward show fail, message: " + e.message);
                            FirebaseLogger::RewardShowFail(admob, currentPlacement, CurrentLevel(),
                                                           CurrentMode(), e.code);
                            OpenGameSound();
                            // Nothing is on screen any more: the next advertisement (an
                            // app-open one too) may come, and the used one is replaced.
                            isShowingAds = false;
                            LoadAdmobReward(true);
                        }});
    // Raised after the advertisement is stored and listened to, so a handler can query
    // IsRewardReady or show it straight away.
    OnRewardLoaded.Invoke();
    FirebaseLogger::RewardReady(admob);
}

// False also when rewarded advertisements are switched off, although ShowReward then still pays
// out.
bool AdsController::IsRewardReady() const {
    return UseAdmobReward() && rewardedAd && rewardedAd->CanShow();
}

// Has three outcomes: switched off, the reward is paid at once; ready, it is paid when the network
// reports it earned; not ready, nothing is paid and a new load begins.
void AdsController::ShowReward(const std::string& place, RewardType type) {
    currentPlacement = place;
    // The payout below reads this member when it runs, so it must be set before Show.
    currentRewardType = type;
    if (!UseAdmobReward()) {
        // Rewarded advertisements are switched off remotely: the reward comes without one.
        OnRewardComplete.Invoke(true, type);
        return;
    }
    std::string typeName(EnumName(type));
    FirebaseLogger::RewardShow(admob, typeName, CurrentLevel(), CurrentMode());
    if (rewardedAd && rewardedAd->CanShow()) {
        // Cleared again by the close and failure callbacks attached in OnRewardLoadAnswer.
        isShowingAds = true;
        Relay main = MainThread();
        rewardedAd->Show([main](const services::AdReward&) {
            // Posted through the relay, so the handlers of OnRewardComplete run with a controller
            // handed to them and not inside the network's callback.
            main.Post([](AdsController& ads) {
                ads.OnRewardComplete.Invoke(true, ads.currentRewardType);
            });
        });
        return;
    }
    FirebaseLogger::RewardShowNotReady(admob, typeName, CurrentLevel(), CurrentMode());
    LoadAdmobReward(true);
}

}  // namespace flipline
