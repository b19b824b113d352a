/*
 * Runs the consent gathering as a coroutine that sends a service request and then checks once a
 * frame whether the wait is over. Answers write the atomic flags of the shared state at once and
 * push the rest to the main thread, where OnUpdateAnswered starts the follow-up or opens the form,
 * and OnFormDismissed reports how the form ended. In that shared state isChecking holds the wait
 * open, and the gathering number tells a current answer from an abandoned one.
 */
#include "game/ads/ump.h"

#include <algorithm>
#include <cctype>

#include "engine/dispatcher.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/analytics/firebase_logger.h"

namespace Tavel {

namespace {

std::string Status() {
    return services::ConsentStatusName(services::ConsentService::Get().consentStatus());
}

// Log lines show the status in capitals.
std::string STATUS() {
    std::string s = Status();
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char may hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

std::string Prefixed(const std::string& text) {
    return std::string(UMP::logPrefix) + text;
}

void Event(const std::string& name) {
    flipline::FirebaseLogger::RegularEvent(name);
}

}  // namespace

struct UMP::FollowUpOnce {
    FollowUp make;
    bool started = false;
};

// The shared pointer is taken by value so that the coroutine keeps `make` alive: a follow-up
// written as a capturing lambda reads its captures from there while it is suspended. A null
// pointer, an empty function or a second call ends at once.
engine::Routine UMP::RunOnce(std::shared_ptr<FollowUpOnce> followUp) {
    if (!followUp || followUp->started || !followUp->make) co_return;
    // Set before the wait, so a second RunOnce that arrives while the follow-up is suspended finds
    // it taken.
    followUp->started = true;
    co_await followUp->make();
}

void UMP::Awake() {
    Singleton<UMP>::Awake();
    if (engine::Button* b = buttonReset.get())
        b->onClick.AddListener([this] { ResetConsentInformation(); });
}

bool UMP::CanRequestAds() const {
    return services::ConsentService::Get().CanRequestAds();
}

bool UMP::HasUnknownError() const {
    return shared_->hasUnknownError;
}

bool UMP::isChecking() const {
    return shared_->isChecking;
}

void UMP::ResetConsentInformation() {
    Event("ump_reset");
    services::ConsentService::Get().Reset();
}

engine::Routine UMP::DOGatherConsent(FollowUp onCanRequestAd) {
    UMP* self = Instance();
    if (!self) {
        // Logged, never thrown: start-up goes on without advertising.
        engine::Debug::LogError(Prefixed("AdmobConsentController NULL"));
        co_return;
    }
    std::shared_ptr<Shared> shared = self->shared_;
    // One gathering at a time: a call made during another returns without waiting, and its
    // onCanRequestAd is not kept.
    if (shared->isChecking) {
        engine::Debug::LogError(Prefixed(STATUS() + " CHECKING"));
        co_return;
    }
    shared->isChecking = true;
    // Each answer carries this number and counts only while it is still the current one. If
    // gathering 1 times out, the counter goes to 2 and the answer of 1 is dropped; the next
    // gathering is 3.
    const int gathering = ++shared->gathering;
    std::shared_ptr<FollowUpOnce> followUp;
    if (onCanRequestAd) followUp = std::make_shared<FollowUpOnce>(FollowUpOnce{onCanRequestAd});
    if (followUp) {
        self->ResetConsentInformation();
        Event("ump_check_again");
    } else {
        Event("ump_check");
    }

    services::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    if (self->debugGeography != services::DebugGeography::Disabled) {
        parameters.debugGeography = self->debugGeography;
        parameters.testDeviceHashedIds = self->testDeviceIds;
    }
    services::ConsentService& consent = services::ConsentService::Get();
    engine::Debug::Log(Prefixed(STATUS() + " --> UPDATE"));
    // Fetched here because the answer may come on the service's thread. The UMP may be gone by
    // then, so its Ref is tested again on the main thread.
    engine::DispatchQueue* main = &engine::Runtime::Current().dispatcher();
    engine::Ref<UMP> ump(self);
    services::ConsentService* service = &consent;
    consent.RequestConsentInfoUpdate(parameters,
                                     [shared, main, ump, gathering, followUp,
                                      service](const std::optional<services::FormError>& error) {
                                         if (shared->gathering != gathering) return;
                                         // Only the flags are written here; the rest happens on the
                                         // main thread.
                                         if (error) {
                                             // The error goes in before isChecking is cleared, so
                                             // whoever sees the check finished also sees the
                                             // error. With no error and no permission yet,
                                             // isChecking stays true for the form's answer to
                                             // clear.
                                             shared->hasUnknownError = true;
                                             shared->isChecking = false;
                                         } else if (service->CanRequestAds()) {
                                             shared->isChecking = false;
                                         }
                                         main->Push([ump, error, gathering, followUp] {
                                             if (UMP* u = ump.get())
                                                 u->OnUpdateAnswered(error, gathering, followUp);
                                         });
                                     });
    engine::Debug::Log(Prefixed(STATUS() + " --> WAIT!"));

    double waited = 0.0;
    auto stillWaiting = [&] {
        services::ConsentStatus s = consent.consentStatus();
        return shared->isChecking &&
               (s == services::ConsentStatus::Required || s == services::ConsentStatus::Unknown);
    };
    while (stillWaiting()) {
        co_await engine::NextFrame();
        // Checked again after the frame, so an answer that came during it is not turned into a
        // timeout by that frame's time.
        if (!stillWaiting()) break;
        if (!consent.formShowing()) waited += engine::Time::unscaledDeltaTime();
        // With a limit of 10 and frames of 0.5 s, the 20th frame brings exactly 10.0 and the wait
        // goes on; the 21st gives 10.5 and ends it.
        if (waited > double(self->answerTimeLimit)) {
            engine::Debug::LogError(Prefixed(STATUS() + " --> TIMEOUT"));
            Event("ump_timeout");
            ++shared->gathering;  // a late answer is no longer this gathering's
            shared->hasUnknownError = true;
            shared->isChecking = false;
            break;
        }
    }
    Event("ump_status_" + Status());
    engine::Debug::Log(Prefixed(STATUS()));
    // Reached after a timeout or an error too: the service's own permission decides, not
    // hasUnknownError.
    if (!consent.CanRequestAds() || !followUp) co_return;
    co_await RunOnce(followUp);
}

// Main thread.
void UMP::OnUpdateAnswered(const std::optional<services::FormError>& error, int gathering,
                           std::shared_ptr<FollowUpOnce> followUp) {
    services::ConsentService& consent = services::ConsentService::Get();
    if (error) {
        engine::Debug::LogError(Prefixed(STATUS() + " --> " + error->message));
        Event("ump_update_error_" + Status());
        return;
    }
    if (consent.CanRequestAds()) {
        engine::Debug::Log(Prefixed("Update " + STATUS() +
                                    " -- Consent has already been gathered or not required"));
        Event("ump_update_success_" + Status());
        // Queued because this is a plain function and cannot await. DOGatherConsent may try the
        // same follow-up at its end, and RunOnce lets only the first one through.
        if (followUp) engine::MainThreadDispatcher::Enqueue(RunOnce(followUp));
        return;
    }
    engine::Debug::Log(Prefixed(STATUS() + " --> LOAD AND SHOW ConsentForm If Required"));
    Event("ump_loadshow");
    std::shared_ptr<Shared> shared = shared_;
    engine::DispatchQueue* main = &engine::Runtime::Current().dispatcher();
    engine::Ref<UMP> ump(this);
    consent.LoadAndShowConsentFormIfRequired(
        [shared, main, ump, gathering](const std::optional<services::FormError>& e) {
            if (shared->gathering != gathering) return;
            if (e) shared->hasUnknownError = true;
            shared->isChecking = false;
            main->Push([ump, e, gathering] {
                if (UMP* u = ump.get()) u->OnFormDismissed(e, gathering);
            });
        });
}

void UMP::OnFormDismissed(const std::optional<services::FormError>& error, int) {
    if (error) {
        engine::Debug::LogError(Prefixed(STATUS() + " --> " + error->message));
        Event("ump_loadshow_error");
        return;
    }
    engine::Debug::Log(Prefixed(STATUS() + " --> LOAD AND SHOW SUCCESS"));
    Event("ump_loadshow_success");
}

// Independent of DOGatherConsent: no shared flag is read or written. The button is held by a Ref,
// as it may be gone when the form closes; onComplete is called even then. On an error the button
// keeps its state.
void UMP::ShowPrivacyOptionsForm(engine::Button* privacyButton,
                                 std::function<void(const std::string&)> onComplete) {
    engine::Debug::Log(Prefixed("Showing privacy options form..."));
    Event("ump_option_show");
    engine::DispatchQueue* main = &engine::Runtime::Current().dispatcher();
    engine::Ref<engine::Button> button(privacyButton);
    services::ConsentService::Get().ShowPrivacyOptionsForm(
        [main, button, onComplete](const std::optional<services::FormError>& e) {
            main->Push([button, onComplete, e] {
                if (e) {
                    engine::Debug::LogError(
                        Prefixed("Showing privacy options form - ERROR " + e->message));
                    if (onComplete) onComplete(e->message);
                    Event("ump_option_show_error");
                    return;
                }
                if (engine::Button* b = button.get())
                    b->setInteractable(
                        services::ConsentService::Get().privacyOptionsRequirementStatus() ==
                        services::PrivacyOptionsRequirement::Required);
                engine::Debug::Log(Prefixed("Showing privacy options form - SUCCESS"));
                if (onComplete) onComplete("");
                Event("ump_option_show_success");
            });
        });
}

void ATTHelper::Awake() {
    if (checkAtAwake) StartCoroutine(WaitForFrameEnd());
}

// Nothing follows the wait, so running it changes no state.
engine::Routine ATTHelper::WaitForFrameEnd() {
    co_await engine::WaitForEndOfFrame();
}

}  // namespace Tavel
