/*
 * Keeps a single controller alive across scenes and answers ad requests without an ad network:
 * interstitial requests go straight to their completion, if there is one. The level and the config
 * switches are read from DataManager on every call, falling back to 0 or false while there is no
 * manager.
 */
#include "game/ads/ads_controller.h"

#include "engine/game_object.h"
#include "game/data/data_manager.h"

namespace flipline {

void AdsController::Awake() {
    if (instance_ && instance_ != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void AdsController::OnDestroy() {
    // A duplicate destroyed by Awake() also ends up here; the check keeps it from clearing the
    // surviving controller's pointer.
    if (instance_ == this) instance_ = nullptr;
}

int AdsController::CurrentLevel() const {
    DataManager* dm = DataManager::Instance();
    LevelData* level = dm ? dm->currentLevel() : nullptr;
    return level ? level->index : 0;
}

bool AdsController::UseAdmobInter() const {
    return DataManager::Instance() && DataManager::Instance()->gameConfig().UseAdmobInter;
}
bool AdsController::UseAdmobReward() const {
    return DataManager::Instance() && DataManager::Instance()->gameConfig().UseAdmobReward;
}
bool AdsController::UseAdmobBanner() const {
    return DataManager::Instance() && DataManager::Instance()->gameConfig().UseAdmobBanner;
}

void AdsController::InitSplashInter(std::function<void()>) {}
void AdsController::InitGoogleAds() {}

void AdsController::ShowInter(const std::string&, bool, std::function<void()> onCompleted) {
    if (onCompleted) onCompleted();
}

void AdsController::ShowInterSplash(std::function<void()> onCompleted) {
    if (onCompleted) onCompleted();
}

void AdsController::ShowReward(const std::string& place, RewardType type) {
    // Stored before the event is raised, so listeners that read the placement or type see this
    // request.
    currentPlacement_ = place;
    currentRewardType_ = type;
    if (!UseAdmobReward()) OnRewardComplete.Invoke(true, type);
}

}  // namespace flipline
