#pragma once
// The one place the game talks to the ad network (services/ad_network.h). Screens ask it for an
// interstitial at a named place (ShowInter), a rewarded advertisement for a RewardType
// (ShowReward) and hear the payout on OnRewardComplete; the flow manager starts it once consent
// allows (InitSplashInter, InitGoogleAds) and waits for app-open advertisements.
//
// Nothing is requested before the network has been started after consent. The network answers
// on its own thread; every answer and notification is handed to the main thread, so game
// state, the time scale and the volume are only touched there. While a full-screen
// advertisement is on screen the game is muted and its time scale is 0.
//
// The formats' lists of ad unit identifiers and the banner places come from
// assets/data/ads.json (game/ads/ads_setup.h). docs/ads.md describes the whole flow.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/component.h"
#include "engine/dispatcher.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "game/ads/ad_pacing.h"
#include "game/ads/ad_unit_cursor.h"
#include "game/ads/ads_setup.h"
#include "game/ads/rectangle_position.h"
#include "game/core/enums.h"
#include "services/ad_network.h"

namespace flipline {

class AdNativePanel;

class AdsController : public engine::Behaviour {
  public:
    static AdsController* Instance() { return instance_; }

    // Constant texts.
    static constexpr std::string_view logPrefix = "[AdsController] ";
    static constexpr std::string_view admob = "admob";
    static constexpr std::string_view inter_default = "inter_default";
    static constexpr std::string_view inter_splash = "inter_splash";
    static constexpr std::string_view inter_start = "inter_start";
    static constexpr std::string_view mrec_default = "mrec_default";
    static constexpr std::string_view mrec_open = "lang_banner";
    static constexpr std::string_view small_banner = "small_banner";
    static constexpr double microValue = 1000000.0;
    static constexpr float defaultDuration = 5.0f;

    // Scene data: the unit lists, switches and banner places (assets/data/ads.json).
    AdsSetup setup;

    // Run-time state.
    bool loadAllAds = false;
    // Start-up milestones reached; the loading screen ends early at 2.
    int adCount = 0;
    AdPacing pacing;
    // An interstitial or rewarded advertisement started by ShowInter/ShowReward is up.
    bool isShowingAds = false;
    bool hideApp = false;
    bool appPause = false;
    bool loadOpenAd = false;
    bool isShowingAppOpen = false;
    std::string currentPlacement = "start";
    RewardType currentRewardType = RewardType::None;

    using AdHandle = std::shared_ptr<services::FullScreenAd>;
    AdHandle inter, interSplash, interStart, rewardedAd, openAd;
    AdUnitCursor interDefaultRetry, interSplashRetry, interStartRetry, rewardDefaultRetry,
        openAdsRetry;

    std::function<void()> OnSplashLoad;
    std::function<void()> OnSplashComplete;
    std::function<void()> OnInterComplete;
    // The accepted flag is always true; every subscriber hears every payout and acts on its
    // own RewardType only.
    engine::Event<bool, RewardType> OnRewardComplete;
    engine::Event<> OnRewardLoaded;

    // Banners and medium rectangles.
    using BannerHandle = std::shared_ptr<services::BannerView>;
    BannerHandle banner, bannerLanguage, bannerSmall;
    bool lastShowBanner = false, showLangBanner = false, showSmallBanner = false;
    AdUnitCursor mrecDefaultRetry, mrecOpenRetry, smallBannerRetry;

    // Native advertisements, drawn into the game's own panels (AdNativePanel).
    static constexpr float bannerSizeW = 2500.0f;
    static constexpr float bannerSizeH = 240.0f;
    static constexpr int iconSizeW = 140;
    std::shared_ptr<services::NativeAd> nativeAdOpen;
    AdUnitCursor nativeOpenRetry, nativeAgeRetry;
    // The prompt panel that last asked for the first-start advertisement.
    engine::Ref<AdNativePanel> nativeFirstOpen;
    // Where the native interstitial is made (the advertisements' canvas).
    engine::Ref<engine::Transform> MainCanvas;
    // Shown when an advertisement brings no icon.
    engine::SpritePtr adIconSprite;
    // Set once the player has tapped a native banner (AdNativePanel::OnClickBanner).
    bool firstClickNative = false;
    // The advertisement whose click was reported last.
    std::shared_ptr<services::NativeAd> lastClickedNative;
    engine::Event<> OnNativeLoaded;
    engine::Event<> OnNativeClick;

    // Tuning values (GameConfig, or the stated fallbacks without a DataManager).
    bool UseAdmobInter() const;
    bool UseAdmobReward() const;
    bool UseAdmobBanner() const;
    bool DisableInter() const;
    float DurationBetweenAds() const;
    float TimeFirstInter() const;
    int CurrentLevel() const;
    int CurrentMode() const { return 1; }
    bool RemoveAds() const { return false; }
    bool IsAppOpenAvailable() const;
    // The network was started after consent, and consent still allows requests.
    bool CanRequestAds() const;
    bool sdkStarted() const { return sdkStarted_; }

    // Start-up.
    void InitSplashInter(std::function<void()> onLoaded);
    void InitGoogleAds();
    void LoadAdmobAds();

    // Interstitials. `onSuccess` runs when the flow is over: at once when nothing is shown,
    // else when the interstitial closes or fails to show.
    void ShowInter(const std::string& place, bool force, std::function<void()> onSuccess);
    bool IsDuration();
    void ShowInterSplash(std::function<void()> onComplete);
    bool IsInterSplashReady() const;
    void ShowInterStart();
    void LoadAdmobInter(bool reset);
    void LoadInterSplash(bool reset);
    void LoadInterStart(bool reset);

    // Rewarded advertisements. `place` names the asking screen.
    void ShowReward(const std::string& place, RewardType type);
    bool IsRewardReady() const;
    void LoadAdmobReward(bool reset);

    // App-open advertisements.
    bool OpenAdsReady() const;
    void ShowAdmobOpenAds();
    void OnAppStateChanged(bool foreground);
    void LoadAdOpen(bool reset);

    // Sound and time around full-screen advertisements.
    static void SetVolumeFade(float endValue, float duration);
    void MuteGameSound();
    void OpenGameSound();
    // The revenue report of every format.
    void OnAdPaid(const services::AdValue& value);

    // Banners and medium rectangles.
    void LoadMrecDefault(bool reset);
    void ShowMrecDefault(RectanglePosition showPos);
    void HideMrecDefault();
    void LoadMrecOpen(bool reset);
    void ShowMrecOpen();
    void HideMrecOpen();
    void LoadSmallBanner(bool reset);
    void ShowSmallBanner();
    void HideSmallBanner();
    void ShowGiftBanner();
    void HideGiftBanner();
    void SetBannerPos(services::BannerView* view, RectanglePosition position, AdOffset offset);
    void SetSmallBannerPos(services::BannerView* view);

    // Native advertisements. The first-start one is kept in nativeAdOpen for the prompts.
    void LoadNativeFirstOpen(bool reset);
    void LoadNativeAge(bool reset);
    // Loads one native advertisement from `ids` (walking the list on failures, each request on
    // its own) and, on the frame after it arrives, draws it into `panel` (if it still exists)
    // and raises OnNativeLoaded.
    void RequestNativeAd(const AdUnitList& ids, AdNativePanel* panel, bool reset);
    // The game screens' native banner; with UseAdmobBanner off the panel is switched off.
    void RequestNativeDefault(AdNativePanel* panel);
    void RequestNativeLevel(AdNativePanel* panel);
    void RequestNativeDaily(AdNativePanel* panel);
    // A native interstitial over everything: muted while up; `OnSuccess` after it closed.
    AdNativePanel* LoadNativeInter(std::function<void()> OnSuccess);
    // Draws the first-start advertisement into a prompt's panel (nothing before it loaded).
    void SetNativeOpen(AdNativePanel* adNativePanel);
    // Draws an advertisement into a panel and registers its parts; nothing without either.
    void SetNativeAds(const std::shared_ptr<services::NativeAd>& ad, AdNativePanel* panel);
    // The native banner's tap area: its base height, and the share of it kept after the first
    // tap (GameConfig.BannerSizeScale, 0.75 without a DataManager).
    float GetBannerSize() const;
    float BannerSizeScale() const;
    // The size an icon is shown at: scaled to iconSizeW high when larger than that.
    static std::pair<int, int> ShownIconSize(int width, int height);
    // A picture scaled to a new size (area-averaged when smaller).
    static services::AdPicture Resize(const services::AdPicture& picture, int newWidth,
                                      int newHeight);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Debug lines, written when setup.logDebug is set.
    void Debug(std::string_view text) const;
    // logPrefix + "Admob " + name + suffix (+ value).
    void DebugAd(std::string_view name, std::string_view suffix, std::string_view value = {}) const;
    // The way back to the main thread for the network's answers. Made on the main thread when
    // something is asked, so an answer never reaches a later run; its Post may be called from
    // any thread and runs `f` at the start of the next frame, if the controller still lives.
    struct Relay {
        engine::DispatchQueue* queue = nullptr;
        engine::Ref<AdsController> self;
        void Post(std::function<void(AdsController&)> f) const;
    };
    Relay MainThread();

    // Asks the network for a full-screen advertisement of `list` at `cursor`. False (nothing
    // asked) before consent allows, or when the list has no identifier there.
    bool RequestFullScreen(services::AdFormat format, const AdUnitList& list, AdUnitCursor& cursor,
                           bool reset,
                           std::function<void(const services::FullScreenLoad&)> answered);
    // The handle's notifications, on the main thread; paid always goes to OnAdPaid.
    struct Handlers {
        std::function<void()> opened, closed;
        std::function<void(const services::AdError&)> failed;
    };
    void Listen(const AdHandle& ad, Handlers handlers);
    void ListenBanner(const BannerHandle& view, std::function<void()> loaded,
                      std::function<void(const services::AdError&)> failed);
    BannerHandle MakeBanner(const std::string& unit, services::AdSize size);
    static void Drop(AdHandle& ad);
    static void Drop(BannerHandle& view);

    // Notifications of each format.
    void OnInterLoaded(const services::FullScreenLoad& r);
    void OnSplashLoaded(const services::FullScreenLoad& r);
    void OnStartLoaded(const services::FullScreenLoad& r);
    void OnRewardLoadAnswer(const services::FullScreenLoad& r);
    void OnOpenAdLoaded(const services::FullScreenLoad& r);
    void OnInterClosedOrFailed(bool failed, const services::AdError& error);
    void LoadPromptNative(bool age, bool reset);
    void OnFirstOpenNativeAnswer(const services::NativeLoad& r, bool age, const std::string& unit);
    void OnMrecDefaultFailed(const services::AdError& error);
    void OnMrecOpenFailed(const services::AdError& error);
    void OnSmallBannerFailed(const services::AdError& error);
    struct NativeRequest;
    void NextNative(const std::shared_ptr<NativeRequest>& request, bool reset);
    void OnNativeAnswer(const services::NativeLoad& r,
                        const std::shared_ptr<NativeRequest>& request, const std::string& unit);
    static void PanelText(AdNativePanel* panel, const std::string& text);
    // Request numbers of the advertisements whose payments are reported already.
    std::set<uint64_t> paidReported_;

    static inline thread_local AdsController* instance_ = nullptr;
    bool sdkStarted_ = false;
    double timeLoadInter_ = 0.0;  // run time when the last default or splash load began
    engine::Event<bool>::Id appStateListener_ = 0;
};

}  // namespace flipline
