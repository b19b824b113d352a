// Interstitials: the default one, paced by time; the splash one at the end of the start-up
// loading screen; the start one (loaded and shown by nothing in the game).
#include <cstdio>

#include "engine/time.h"
#include "game/ads/ads_controller.h"
#include "game/analytics/firebase_logger.h"

namespace flipline {

namespace {

// The cast cuts toward zero, so 2.9 seconds are written as "2". The buffer holds more characters
// than an int can need, and snprintf is bounded by its size.
std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", int(seconds));
    return text;
}

}  // namespace

// Both limits are fetched again on every call, so a changed setting counts from the next check on.
bool AdsController::IsDuration() {
    return pacing.IsDuration(TimeFirstInter(), DurationBetweenAds());
}

// ---- default interstitial ------------------------------------------------------------------

void AdsController::LoadAdmobInter(bool reset) {
    DebugAd(inter_default, " load");
    // Done before the request, because OnInterLoaded stores the answer in this same member.
    Drop(inter);
    // A false return ends the load here: no call is logged and the load timer is left alone.
    if (!RequestFullScreen(services::AdFormat::Interstitial, setup.units.inter, interDefaultRetry,
                           reset, [](const services::FullScreenLoad& r) {
                               // The answer can come after the controller is gone, so the callback
                               // captures nothing and looks the instance up when it runs.
                               if (AdsController* ads = Instance()) ads->OnInterLoaded(r);
                           }))
        return;
    FirebaseLogger::InterCall(admob);
    // Start of the span that the success line in OnInterLoaded prints.
    timeLoadInter_ = engine::Time::unscaledTimeAsDouble();
}

// Takes the answer of LoadAdmobInter. A failure goes back there for another try; a success stores
// the advertisement and attaches the callbacks that end the flow begun by ShowInter.
void AdsController::OnInterLoaded(const services::FullScreenLoad& r) {
    if (!r.ad) {
        DebugAd(inter_default, " load fail: ", r.error.message);
        FirebaseLogger::InterCallFail(admob, r.error.code);
        // Passing false carries the walk on from the place Advance moved to; true would begin it
        // again. The chain of retries stops when Advance returns false.
        if (interDefaultRetry.Advance()) LoadAdmobInter(false);
        return;
    }
    DebugAd(inter_default,
            " load success: ", SecondsText(engine::Time::unscaledTimeAsDouble() - timeLoadInter_));
    FirebaseLogger::InterReady(admob);
    inter = r.ad;
    // The three callbacks are, in order, shown, closed and failed to show. The last two share one
    // ending, told apart by its first argument.
    Listen(inter, {[this] {
                       DebugAd(inter_default, " show success");
                       MuteGameSound();
                   },
                   [this] { OnInterClosedOrFailed(false, {}); },
                   [this](const services::AdError& e) { OnInterClosedOrFailed(true, e); }});
}

// Whatever happens, onSuccess is run: after the close or the failed show when an advertisement is
// started, otherwise before this method returns. Callers can therefore put their next step in it
// without asking whether anything was shown. An empty function is accepted.
void AdsController::ShowInter(const std::string& place, bool force,
                              std::function<void()> onSuccess) {
    // Kept in a member because the close or failure is logged later, when the argument is gone.
    currentPlacement = place;
    std::string message;
    // Tested ahead of force, so force passes over the pacing but not over this switch.
    if (DisableInter()) {
        message = "Remote config not show interstitial";
    } else if (IsDuration() || force) {
        // Logged before readiness is known, so it counts attempts; an attempt with nothing ready
        // gets the not-ready event as well.
        FirebaseLogger::InterShow(admob, place, CurrentLevel(), CurrentMode());
        if (inter && inter->CanShow()) {
            isShowingAds = true;
            // The callback is moved out here, so this branch has to return before the call at the
            // end of the method.
            OnInterComplete = std::move(onSuccess);
            inter->Show();
            return;
        }
        FirebaseLogger::InterShowNotReady(admob, place, CurrentLevel(), CurrentMode());
        // Asks for an advertisement for a later attempt; the present one does not wait for it.
        LoadAdmobInter(true);
        message = "Don't have interstitial - don't use reward";
    } else {
        message = "Time less than duration config";
    }
    Debug(message);
    if (onSuccess) onSuccess();
}

// The single ending of a default interstitial: log, sound, flag, waiting callback, then the next
// load.
void AdsController::OnInterClosedOrFailed(bool failed, const services::AdError& error) {
    if (failed) {
        DebugAd(inter_default, " show fail, error: ", error.message);
        FirebaseLogger::InterShowFail(admob, currentPlacement, CurrentLevel(), CurrentMode(),
                                      error.code);
    } else {
        DebugAd(inter_default, " close");
        FirebaseLogger::InterShowSuccess(admob, currentPlacement, CurrentLevel(), CurrentMode());
        // Only a real close is reported to the pacing, so a failed show does not put off the next
        // interstitial.
        pacing.InterstitialClosed();
    }
    OpenGameSound();
    // A failed show ends the flow as a close does, so Home still goes home and a later
    // app-open advertisement is not held back.
    isShowingAds = false;
    // Taken into a local and the member cleared before the call, because the callback may itself
    // call ShowInter and store a new one. Clearing afterwards would wipe that out.
    std::function<void()> done = std::move(OnInterComplete);
    OnInterComplete = nullptr;
    if (done) done();
    // An interstitial can be shown once, so the next is requested after a close and after a
    // failure alike.
    LoadAdmobInter(true);
}

// ---- splash interstitial -------------------------------------------------------------------

void AdsController::LoadInterSplash(bool reset) {
    DebugAd(inter_splash, " load");
    Drop(interSplash);
    if (!RequestFullScreen(services::AdFormat::Interstitial, setup.units.inter_splash,
                           interSplashRetry, reset, [](const services::FullScreenLoad& r) {
                               if (AdsController* ads = Instance()) ads->OnSplashLoaded(r);
                           })) {
        // Nothing can come: the start-up must not wait for it.
        adCount += 1;
        // The other advertisements are loaded behind the splash one, so this way out has to start
        // them too.
        LoadAdmobAds();
        return;
    }
    FirebaseLogger::InterCall(inter_splash);
    timeLoadInter_ = engine::Time::unscaledTimeAsDouble();
}

// LoadAdmobAds is held back until the splash request is settled: it runs after a success, or after
// a failure once Advance has no further try to offer. A failure with a try left goes back to
// LoadInterSplash instead.
void AdsController::OnSplashLoaded(const services::FullScreenLoad& r) {
    if (!r.ad) {
        adCount += 1;
        DebugAd(inter_splash, " load fail: ", r.error.message);
        FirebaseLogger::InterCallFail(admob, r.error.code);
        if (interSplashRetry.Advance())
            LoadInterSplash(false);
        else
            LoadAdmobAds();
        return;
    }
    DebugAd(inter_splash,
            " load success: ", SecondsText(engine::Time::unscaledTimeAsDouble() - timeLoadInter_));
    FirebaseLogger::InterReady(inter_splash);
    adCount += 1;
    if (OnSplashLoad) OnSplashLoad();
    interSplash = r.ad;
    LoadAdmobAds();
    // One ending for both outcomes. It is copied into the close and failure callbacks below, so it
    // outlives this method.
    auto finish = [this](bool failed, const services::AdError& e) {
        if (failed) {
            DebugAd(inter_splash, " show fail, error: ", e.message);
            FirebaseLogger::InterShowFail(admob, inter_splash, CurrentLevel(), CurrentMode(),
                                          e.code);
        } else {
            DebugAd(inter_splash, " show success");
            FirebaseLogger::InterShowSuccess(admob, inter_splash, CurrentLevel(), CurrentMode());
        }
        OpenGameSound();
        isShowingAds = false;
        // Closed or failed, whoever waits for the splash goes on.
        std::function<void()> done = std::move(OnSplashComplete);
        // Cleared before the call, so that a callback which sets a new OnSplashComplete keeps it.
        OnSplashComplete = nullptr;
        if (done) done();
    };
    Listen(interSplash, {[this] {
                             DebugAd(inter_splash, " show");
                             FirebaseLogger::InterShow(admob, inter_splash, CurrentLevel(),
                                                       CurrentMode());
                             MuteGameSound();
                         },
                         [finish] { finish(false, {}); },
                         [finish](const services::AdError& e) { finish(true, e); }});
}

// True only while an advertisement is held and it still reports that it can be shown; having been
// loaded is not enough.
bool AdsController::IsInterSplashReady() const {
    return interSplash && interSplash->CanShow();
}

// Calls onComplete at once when nothing can be shown; otherwise keeps it for the ending set up in
// OnSplashLoaded. The start-up can thus hang its next step on it in both cases.
void AdsController::ShowInterSplash(std::function<void()> onComplete) {
    if (!DisableInter() && IsInterSplashReady()) {
        OnSplashComplete = std::move(onComplete);
        interSplash->Show();
        return;
    }
    if (onComplete) onComplete();
}

// ---- start interstitial --------------------------------------------------------------------

void AdsController::LoadInterStart(bool reset) {
    DebugAd(inter_start, " load");
    Drop(interStart);
    if (!RequestFullScreen(services::AdFormat::Interstitial, setup.units.inter_start,
                           interStartRetry, reset, [](const services::FullScreenLoad& r) {
                               if (AdsController* ads = Instance()) ads->OnStartLoaded(r);
                           }))
        return;
    FirebaseLogger::InterCall(inter_start);
}

// Follows the same retry pattern with its own cursor, but holds no completion callback and starts
// no other load.
void AdsController::OnStartLoaded(const services::FullScreenLoad& r) {
    if (!r.ad) {
        DebugAd(inter_start, " load fail: ", r.error.message);
        FirebaseLogger::InterCallFail(inter_start, r.error.code);
        if (interStartRetry.Advance()) LoadInterStart(false);
        return;
    }
    DebugAd(inter_start, " load success");
    FirebaseLogger::InterReady(inter_start);
    interStart = r.ad;
    // Unlike the default interstitial's ending, this one requests no replacement.
    auto finish = [this](bool failed, const services::AdError& e) {
        if (failed) {
            DebugAd(inter_start, " show fail, error: ", e.message);
            FirebaseLogger::InterShowFail(inter_start, "Start_Level", CurrentLevel(), CurrentMode(),
                                          e.code);
        } else {
            DebugAd(inter_start, " show success");
            FirebaseLogger::InterShowSuccess(inter_start, "Start_Level", CurrentLevel(),
                                             CurrentMode());
        }
        OpenGameSound();
        isShowingAds = false;
    };
    Listen(interStart, {[this] {
                            DebugAd(inter_start, " show");
                            FirebaseLogger::InterShow(inter_start, "Start_Level", CurrentLevel(),
                                                      CurrentMode());
                            MuteGameSound();
                        },
                        [finish] { finish(false, {}); },
                        [finish](const services::AdError& e) { finish(true, e); }});
}

// Does nothing when interstitials are disabled or none is ready, and the caller is not told which
// it was.
void AdsController::ShowInterStart() {
    if (!DisableInter() && interStart && interStart->CanShow()) interStart->Show();
}

}  // namespace flipline
