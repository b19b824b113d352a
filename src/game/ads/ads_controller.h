#pragma once
// The one place the game talks to the ad network. Until the ad network arrives this is its
// least form: nothing loads, the start-up milestone count never rises, no advertisement is
// ever shown, and every request completes as "not shown".
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "game/core/enums.h"

namespace flipline {

class AdsController : public engine::Behaviour {
  public:
    static AdsController* Instance() { return instance_; }

    // Start-up milestones reached (read by the loading screen).
    int adCount = 0;
    bool loadOpenAd = false;
    bool hideApp = false;
    bool appPause = false;

    int CurrentLevel() const;
    int CurrentMode() const { return 1; }
    bool UseAdmobInter() const;
    bool UseAdmobReward() const;
    bool UseAdmobBanner() const;

    void InitSplashInter(std::function<void()> onLoaded);
    void InitGoogleAds();
    // Nothing is loaded, so the completion runs at once.
    void ShowInter(const std::string& place, bool force, std::function<void()> onCompleted);
    void ShowInterSplash(std::function<void()> onCompleted);
    // Nothing is loaded: no reward is raised.
    void ShowReward(RewardType type, const std::string& place);
    bool OpenAdsReady() const { return false; }
    void ShowAdmobOpenAds() {}
    // Native advertisements: none to request yet.
    void RequestNativeDefault() {}

    engine::Event<bool, RewardType> OnRewardComplete;
    engine::Event<> OnRewardLoaded;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline AdsController* instance_ = nullptr;
};

}  // namespace flipline
