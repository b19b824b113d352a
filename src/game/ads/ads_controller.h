#pragma once
// The one place the game talks to the ad network. Until the ad network arrives this is its
// least form: nothing loads, the start-up milestone count never rises, no advertisement is
// ever shown, and every request completes as "not shown". A rewarded request pays out only
// where the real controller would without an advertisement: with rewarded ads switched off.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "game/core/enums.h"

namespace flipline {

// Where a medium rectangle sits on the screen; None: its configured place.
enum class RectanglePosition : int32_t {
    None = 0,
    Center = 1,
    Left = 2,
    Right = 3,
    Top = 4,
    Bottom = 5,
    TopLeft = 6,
    TopRight = 7,
    BottomLeft = 8,
    BottomRight = 9,
};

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
    // `place` names the asking screen. With rewarded ads switched off the reward is raised at
    // once (granted without an advertisement); with them on nothing is loaded, so nothing is
    // raised and the asking screen stays as it was.
    void ShowReward(const std::string& place, RewardType type);
    bool OpenAdsReady() const { return false; }
    void ShowAdmobOpenAds() {}
    // Native advertisements: none to request yet.
    void RequestNativeDefault() {}
    // The medium rectangle under the result and pause screens: none is loaded, so there is
    // nothing to place or take away.
    void ShowMrecDefault(RectanglePosition) {}
    void HideMrecDefault() {}

    // The last rewarded request.
    const std::string& currentPlacement() const { return currentPlacement_; }
    RewardType currentRewardType() const { return currentRewardType_; }

    engine::Event<bool, RewardType> OnRewardComplete;
    engine::Event<> OnRewardLoaded;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline AdsController* instance_ = nullptr;
    std::string currentPlacement_ = "start";
    RewardType currentRewardType_ = RewardType::None;
};

}  // namespace flipline
