// App-open advertisements, shown when the player comes back to the game from the background.
#include "game/ads/ads_controller.h"
#include "game/analytics/firebase_logger.h"
#include "game/core/game_manager.h"

namespace flipline {

// Adds the useAppOpen switch to the test in IsAppOpenAvailable. The handle is checked first
// because openAd is empty while a load is running.
bool AdsController::OpenAdsReady() const {
    return setup.useAppOpen && openAd && openAd->CanShow();
}

void AdsController::OnAppStateChanged(bool foreground) {
    if (!foreground) {
        appPause = true;
        return;
    }
    // Only a return that follows a recorded pause counts, and it counts once: a second foreground
    // report finds appPause false and does nothing.
    if (!appPause) return;
    appPause = false;
    // hideApp spares a single return. It is used up here, so the next return may show an
    // advertisement again.
    if (hideApp) {
        hideApp = false;
        return;
    }
    // Without consent nothing could load, so the player is not kept waiting for it.
    if ((loadOpenAd && !setup.preloadAdOpen) || isShowingAppOpen || isShowingAds ||
        !setup.useAppOpen || !CanRequestAds())
        return;
    if (openAd && openAd->CanShow()) {
        ShowAdmobOpenAds();
        return;
    }
    if (setup.preloadAdOpen) return;
    // Raised before LoadAdOpen, which lowers it again when nothing can be requested. Set
    // afterwards it would stay true and, without preloading, make the test above turn away later
    // returns.
    loadOpenAd = true;
    if (GameManager* gm = GameManager::Instance()) gm->WaitAdsOpen();
    LoadAdOpen(true);
}

void AdsController::LoadAdOpen(bool reset) {
    if (!GameManager::gameLoaded) {
        loadOpenAd = false;
        return;
    }
    Debug("Admob openads load");
    Drop(openAd);
    if (!RequestFullScreen(services::AdFormat::AppOpen, setup.units.openad, openAdsRetry, reset,
                           [](const services::FullScreenLoad& r) {
                               if (AdsController* ads = Instance()) ads->OnOpenAdLoaded(r);
                           })) {
        // Nothing will come, so nobody should wait for it.
        loadOpenAd = false;
        return;
    }
    FirebaseLogger::OpenadsCall();
}

void AdsController::OnOpenAdLoaded(const services::FullScreenLoad& r) {
    if (!r.ad) {
        Debug("Admob load openads fail, reason: " + r.error.message);
        FirebaseLogger::OpenadsFail(r.error.code);
        // With three identifiers that all fail, the reset load asks for the first, Advance leads
        // to the second and third, and the third failure lowers loadOpenAd.
        if (openAdsRetry.Advance())
            LoadAdOpen(false);
        else
            loadOpenAd = false;
        return;
    }
    Debug("Admob load openads success");
    FirebaseLogger::OpenadsReady();
    openAd = r.ad;
    // Closing and failing to show both end here, so the game hears ShowAdsOpenDone either way. The
    // used advertisement is let go before a new one is requested.
    auto done = [this] {
        openAd.reset();
        isShowingAppOpen = false;
        if (setup.preloadAdOpen) LoadAdOpen(true);
        if (GameManager* gm = GameManager::Instance()) gm->ShowAdsOpenDone();
    };
    Listen(openAd, {[this] {
                        Debug("Admob show openads success");
                        // While this is set, OnAppStateChanged ignores a return to the game, so a
                        // pause during the advertisement does not start a second one.
                        isShowingAppOpen = true;
                        FirebaseLogger::OpenadsShowSuccess();
                    },
                    [this, done] {
                        Debug("Admob openads close");
                        done();
                    },
                    [this, done](const services::AdError& e) {
                        FirebaseLogger::OpenadsShowFail(e.code);
                        Debug("Admob show openads fail, reason: " + e.message);
                        done();
                    }});
}

void AdsController::ShowAdmobOpenAds() {
    Debug(std::string("Admob show open ads: ") + (isShowingAds ? "False" : "True"));
    FirebaseLogger::OpenadsShow();
    if (openAd && openAd->CanShow()) {
        openAd->Show();
        return;
    }
    FirebaseLogger::OpenadsNotReady();
    // Without preloading no replacement is asked for here; the next return to the game requests
    // one.
    if (setup.preloadAdOpen) LoadAdOpen(true);
}

}  // namespace flipline
