// The ad controller's life, its start-up, the tuning values, the hand-over of the network's
// answers to the main thread, sound and time around full-screen advertisements and the revenue
// report. The formats live in ads_interstitials.cpp, ads_rewarded.cpp, ads_app_open.cpp,
// ads_banners.cpp and ads_native.cpp.
#include "game/ads/ads_controller.h"

#include <cstdio>

#include "engine/application.h"
#include "engine/audio/audio_listener.h"
#include "engine/dispatcher.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "game/ads/ump.h"
#include "game/data/data_manager.h"
#include "services/consent_service.h"
#include "services/social_service.h"

namespace flipline {

namespace {

// Null without a DataManager. The getters below turn that into their fallbacks, so they can be
// called at any point of the start-up.
const GameConfig* Config() {
    DataManager* dm = DataManager::Instance();
    return dm ? &dm->gameConfig() : nullptr;
}

constexpr const char* kVolumeFadeId = "SetVolumeFade";

}  // namespace

// ---- life ----------------------------------------------------------------------------------

void AdsController::Awake() {
    // A second controller removes its own object and returns before it registers for pause
    // changes, so the first one stays the only listener.
    if (instance_ && instance_ != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    pacing.Restart();
    appStateListener_ = engine::Application::pauseChanged().Add(
        [this](bool paused) { OnAppStateChanged(!paused); }, this);
}

void AdsController::OnDestroy() {
    // A duplicate turned away in Awake also ends here. Without this test it would clear the
    // pointer to the living controller.
    if (instance_ != this) return;
    // Cleared before the handles are dropped, so an answer that looks up Instance() from now on
    // finds nothing.
    instance_ = nullptr;
    engine::Application::pauseChanged().Remove(appStateListener_);
    for (AdHandle* ad : {&inter, &interSplash, &interStart, &rewardedAd, &openAd})
        Drop(*ad);
    for (BannerHandle* view : {&banner, &bannerLanguage, &bannerSmall})
        Drop(*view);
    if (nativeAdOpen) nativeAdOpen->Destroy();
}

void AdsController::Drop(AdHandle& ad) {
    if (ad) ad->Destroy();
    ad.reset();
}

void AdsController::Drop(BannerHandle& view) {
    if (view) view->Destroy();
    view.reset();
}

// ---- tuning values -------------------------------------------------------------------------

bool AdsController::UseAdmobInter() const {
    return Config() && Config()->UseAdmobInter;
}
bool AdsController::UseAdmobReward() const {
    return Config() && Config()->UseAdmobReward;
}
bool AdsController::UseAdmobBanner() const {
    return Config() && Config()->UseAdmobBanner;
}
// Without a DataManager this is false like the switches above, although it is phrased the other
// way round: a missing configuration does not disable interstitials.
bool AdsController::DisableInter() const {
    return Config() && !Config()->ShowInter;
}
float AdsController::DurationBetweenAds() const {
    return Config() ? Config()->DurationBetweenAds : defaultDuration;
}
float AdsController::TimeFirstInter() const {
    return Config() ? Config()->TimeFirstInter : 1.0f;
}

// 0 also stands for having no current level, so callers cannot tell that from a level whose index
// is 0.
int AdsController::CurrentLevel() const {
    DataManager* dm = DataManager::Instance();
    LevelData* level = dm ? dm->currentLevel() : nullptr;
    return level ? level->index : 0;
}

bool AdsController::IsAppOpenAvailable() const {
    return openAd && openAd->CanShow();
}

// Consent is asked for on each call and not stored, so a withdrawal stops the next request.
bool AdsController::CanRequestAds() const {
    return sdkStarted_ && services::ConsentService::Get().CanRequestAds();
}

// ---- debug lines and the main thread -------------------------------------------------------

void AdsController::Debug(std::string_view text) const {
    if (!setup.logDebug) return;
    std::string line(logPrefix);
    line += text;
    engine::Debug::Log(line);
}

// The parts are joined without spaces, so a suffix brings its own: mrec_default with " hide" gives
// "[AdsController] Admob mrec_default hide".
void AdsController::DebugAd(std::string_view name, std::string_view suffix,
                            std::string_view value) const {
    std::string text = "Admob ";
    text.append(name).append(suffix).append(value);
    Debug(text);
}

// The Relay carries a reference to the controller because instance_ is thread_local: on the
// network's thread Instance() would not find the one set here.
AdsController::Relay AdsController::MainThread() {
    return Relay{&engine::Runtime::Current().dispatcher(), engine::Ref<AdsController>(this)};
}

void AdsController::Relay::Post(std::function<void(AdsController&)> f) const {
    // The reference is copied into the queued function and tested only when that runs, so a
    // controller destroyed in between is skipped.
    queue->Push([self = self, f = std::move(f)] {
        if (AdsController* ads = self.get()) f(*ads);
    });
}

// False means that `answered` will never run, so the caller must undo its own waiting state, as
// LoadAdOpen does. True means only that the request was sent; a failed load still arrives as an
// answer without an ad. Consent is tested before Take, so a refusal leaves the cursor untouched.
bool AdsController::RequestFullScreen(
    services::AdFormat format, const AdUnitList& list, AdUnitCursor& cursor, bool reset,
    std::function<void(const services::FullScreenLoad&)> answered) {
    if (!CanRequestAds()) {
        Debug(std::string("no request before consent allows: ") + services::AdFormatName(format));
        return false;
    }
    std::optional<std::string> unit = cursor.Take(list, reset);
    if (!unit) {
        Debug(std::string("no ad unit to load: ") + services::AdFormatName(format));
        return false;
    }
    Relay main = MainThread();
    services::AdNetwork::Get().LoadFullScreen(
        format, *unit, [main, answered](const services::FullScreenLoad& r) {
            main.Post([answered, r](AdsController&) { answered(r); });
        });
    return true;
}

// Needs a handle that is not empty. A handler left out stays unset in the listener, while payments
// are passed on in every case.
void AdsController::Listen(const AdHandle& ad, Handlers h) {
    Relay main = MainThread();
    auto relayed = [main](std::function<void()> f) -> std::function<void()> {
        if (!f) return nullptr;
        return [main, f] { main.Post([f](AdsController&) { f(); }); };
    };
    services::FullScreenAd::Listener l;
    l.opened = relayed(h.opened);
    l.closed = relayed(h.closed);
    if (auto failed = h.failed)
        l.failedToShow = [main, failed](const services::AdError& e) {
            main.Post([failed, e](AdsController&) { failed(e); });
        };
    l.paid = [main](const services::AdValue& v) {
        main.Post([v](AdsController& ads) { ads.OnAdPaid(v); });
    };
    ad->SetListener(std::move(l));
}

// ---- start-up ------------------------------------------------------------------------------

void AdsController::InitSplashInter(std::function<void()> onLoaded) {
    OnSplashLoad = std::move(onLoaded);
    std::string name(inter_splash);
    Debug("Admob first init " + name);
    Relay main = MainThread();
    services::AdNetwork::Get().Initialize([main, name] {
        main.Post([name](AdsController& self) {
            AdsController* ads = &self;
            // Must come before the loads below: CanRequestAds is false until it is set, and they
            // would be turned away.
            ads->sdkStarted_ = true;
            ads->Debug("Admob first init " + name + " success");
            const GameConfig* config = Config();
            if (config && config->UseAdmobInter && config->UseInterSplash) {
                ads->LoadInterSplash(true);
            } else {
                // The splash and the prompt's advertisement stand for one milestone each. With no
                // splash to load and both prompts answered, adCount goes from 0 to 1 here and to 2
                // below, which lets the loading screen end early.
                ads->adCount += 1;
                ads->LoadAdmobAds();
            }
            DataManager* dm = DataManager::Instance();
            if (!dm) return;
            GameData& g = dm->gameData();
            if (g.chooseLang && g.chooseAge) {
                ads->adCount += 1;
            } else if (ads->setup.UseMrecOpen) {
                ads->LoadMrecOpen(true);
            } else if (!g.firstOpen) {
                ads->LoadNativeAge(true);
            } else {
                // Lowered so that the next pass through this choice takes LoadNativeAge; the
                // first-start advertisement is asked for once.
                g.firstOpen = false;
                ads->LoadNativeFirstOpen(true);
            }
        });
    });
}

void AdsController::InitGoogleAds() {
    Relay main = MainThread();
    services::AdNetwork::Get().Initialize([main] {
        main.Post([](AdsController& ads) {
            ads.sdkStarted_ = true;
            ads.LoadAdmobAds();
        });
    });
}

void AdsController::LoadAdmobAds() {
    // Both start-up paths can lead here, and the flag lets only the first call through. It is set
    // whatever becomes of the loads, so call this only after the network has started.
    if (loadAllAds) return;
    loadAllAds = true;
    if (setup.useAppOpen && setup.preloadAdOpen) LoadAdOpen(true);
    if (UseAdmobInter()) LoadAdmobInter(true);
    if (UseAdmobReward()) LoadAdmobReward(true);
    if (setup.useMrecDefault) LoadMrecDefault(true);
    if (UseAdmobBanner()) LoadSmallBanner(true);
}

// ---- sound and time ------------------------------------------------------------------------

void AdsController::SetVolumeFade(float endValue, float duration) {
    engine::Debug::Log("[AdsManager] SetVolumeFade");
    // Ends a running fade first, found by its id, so that two fades never pull the volume in
    // different directions.
    engine::DOTween::Kill(engine::TweenId(kVolumeFadeId), true);
    // SetUpdate(true) makes the fade run on unscaled time. MuteGameSound sets the time scale to 0
    // right after starting one, and a scaled fade would stand still.
    engine::DOTween::To<float>([] { return engine::AudioListener::volume(); },
                               [](float v) { engine::AudioListener::setVolume(v); }, endValue,
                               duration)
        .SetId(engine::TweenId(kVolumeFadeId))
        .SetUpdate(true);
}

void AdsController::MuteGameSound() {
    SetVolumeFade(0.0f, 0.25f);
    engine::Time::setTimeScale(0.0f);
}

void AdsController::OpenGameSound() {
    // Sets 1 outright and does not restore an earlier value, so a slow motion or pause from before
    // the advertisement is lost.
    engine::Time::setTimeScale(1.0f);
    SetVolumeFade(1.0f, 1.0f);
}

// ---- revenue -------------------------------------------------------------------------------

void AdsController::OnAdPaid(const services::AdValue& value) {
    if (setup.logDebug) {
        char line[96];
        std::snprintf(line, sizeof line, "Rewarded ad paid %lld %s.",
                      static_cast<long long>(value.valueMicros), value.currencyCode.c_str());
        engine::Debug::Log(line);
    }
    services::AdRevenue report;
    report.network = std::string(admob);
    report.mediation = "none";
    // The value comes in millionths of the currency unit: 12500 becomes 0.0125. It is made a
    // double before the division, so the fraction is kept, and the currency is passed on without
    // conversion.
    report.revenue = double(value.valueMicros) / microValue;
    report.currency = value.currencyCode;
    services::AttributionService::Get().ReportAdRevenue(report);
}

}  // namespace flipline
