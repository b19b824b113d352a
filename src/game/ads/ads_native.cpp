// Native advertisements: the first-start one kept for the language and age prompts, and the
// general request that walks a unit list and hands what arrives to whoever draws it.
#include "game/ads/ads_controller.h"
#include "game/analytics/firebase_logger.h"

namespace flipline {

void AdsController::LoadNativeFirstOpen(bool reset) {
    LoadPromptNative(false, reset);
}

void AdsController::LoadNativeAge(bool reset) {
    LoadPromptNative(true, reset);
}

void AdsController::LoadPromptNative(bool age, bool reset) {
    // Without consent, or without a unit, nothing comes: the start-up does not wait for it.
    if (!CanRequestAds()) {
        adCount += 1;
        return;
    }
    AdUnitCursor& cursor = age ? nativeAgeRetry : nativeOpenRetry;
    // The age prompt's identifiers are used as they are written.
    std::optional<std::string> unit =
        cursor.Take(age ? setup.units.native_age : setup.units.native_open, reset, !age);
    Debug(age ? "Admob native age request" : "Admob native first open request");
    if (!unit) {
        adCount += 1;
        return;
    }
    FirebaseLogger::NativeCall(*unit);
    Relay main = MainThread();
    std::string id = *unit;
    services::AdNetwork::Get().LoadNative(id, [main, age, id](const services::NativeLoad& r) {
        main.Post([r, age, id](AdsController& ads) { ads.OnFirstOpenNativeAnswer(r, age, id); });
    });
}

void AdsController::OnFirstOpenNativeAnswer(const services::NativeLoad& r, bool age,
                                            const std::string& unit) {
    const std::string what = age ? "age" : "first open";
    if (!r.ad) {
        Debug("Native ad " + what + " load failed: " + r.error.message);
        FirebaseLogger::NativeCallFail(unit);
        AdUnitCursor& cursor = age ? nativeAgeRetry : nativeOpenRetry;
        if (!cursor.Advance()) {
            adCount += 1;
            return;
        }
        if (age)
            LoadNativeAge(false);
        else
            LoadNativeFirstOpen(false);
        return;
    }
    Debug("Native ad " + what + " load success");
    FirebaseLogger::NativeReady(unit);
    if (nativeAdOpen) nativeAdOpen->Destroy();
    nativeAdOpen = r.ad;
    adCount += 1;
    Relay main = MainThread();
    services::NativeAd::Listener l;
    l.impression = [main, unit, what] {
        main.Post([unit, what](AdsController& ads) {
            ads.Debug("Native ad " + what + " impression!!");
            FirebaseLogger::NativeImpression(unit);
        });
    };
    l.paid = [main](const services::AdValue& v) {
        main.Post([v](AdsController& ads) { ads.OnAdPaid(v); });
    };
    nativeAdOpen->SetListener(std::move(l));
}

void AdsController::RequestNativeAd(const AdUnitList& ids, NativeDrawer draw, bool reset) {
    if (!CanRequestAds()) return;
    std::optional<std::string> unit = currentNativeRetry.Take(ids, reset);
    if (!unit) return;
    Debug("Native ad call: " + *unit);
    FirebaseLogger::NativeCall(*unit);
    Relay main = MainThread();
    std::string id = *unit;
    services::AdNetwork::Get().LoadNative(id, [main, ids, draw, id](const services::NativeLoad& r) {
        main.Post([r, ids, draw, id](AdsController& ads) { ads.OnNativeAnswer(r, ids, draw, id); });
    });
}

void AdsController::OnNativeAnswer(const services::NativeLoad& r, const AdUnitList& ids,
                                   const NativeDrawer& draw, const std::string& unit) {
    if (!r.ad) {
        Debug("Native ads HandleAdFailedToLoad: " + r.error.message);
        FirebaseLogger::NativeCallFail(unit);
        if (currentNativeRetry.Advance()) RequestNativeAd(ids, draw, false);
        return;
    }
    Debug("Native ads loaded: " + unit);
    FirebaseLogger::NativeReady(unit);
    Relay main = MainThread();
    services::NativeAd::Listener l;
    l.clicked = [main] {
        main.Post([](AdsController& ads) {
            ads.Debug("Native ads clicked!!");
            ads.OnNativeClick.Invoke();
        });
    };
    l.impression = [main, unit] {
        main.Post([unit](AdsController& ads) {
            ads.Debug("Native ads impression!!");
            FirebaseLogger::NativeImpression(unit);
        });
    };
    l.paid = [main](const services::AdValue& v) {
        main.Post([v](AdsController& ads) { ads.OnAdPaid(v); });
    };
    r.ad->SetListener(std::move(l));
    // Drawn on the frame after it arrived, as the panel expects.
    std::shared_ptr<services::NativeAd> ad = r.ad;
    main.Post([ad, draw](AdsController& ads) {
        ads.Debug("GG mobile ads ExecuteInUpdate " + ad->unitId());
        if (draw) draw(ad);
        ads.OnNativeLoaded.Invoke();
    });
}

}  // namespace flipline
