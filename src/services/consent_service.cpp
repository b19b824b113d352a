/*
 * Keeps the player's consent status, choice and region in one mutex-guarded state, mirrors them to
 * a JSON file, and answers requests after a configurable latency. An update posts a job to the
 * state's worker, which changes the state, saves it and runs the callback. A form travels further:
 * the worker waits out the loading delay, the main-thread queue presents it, and the player's
 * answer goes back to the worker to be stored. Callbacks run with the mutex released, so they may
 * query the service. Consent becomes required only through a successful update or a stored status
 * that already says so.
 */
#include "services/consent_service.h"

#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/dispatcher.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "services/detail/run_clock_worker.h"

namespace services {

namespace {

// Error codes as the consent SDK numbers them.
constexpr int kInternalError = 1;
constexpr int kNetworkError = 2;
constexpr int kInvalidOperation = 3;

// Compares against ConsentStatusName, the same function SaveLocked writes with, so the stored
// spelling and the accepted one cannot drift apart. The match is case-sensitive, and any other
// text gives nullopt.
std::optional<ConsentStatus> StatusByName(const std::string& name) {
    for (ConsentStatus s : {ConsentStatus::Unknown, ConsentStatus::NotRequired,
                            ConsentStatus::Required, ConsentStatus::Obtained})
        if (name == ConsentStatusName(s)) return s;
    return std::nullopt;
}

bool Offline() {
    return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
}

}  // namespace

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

// These texts are also the stored form of the choice: Load compares against them, so changing one
// makes existing files lose their choice.
const char* ConsentChoiceName(ConsentChoice choice) {
    return choice == ConsentChoice::Personalized ? "personalized" : "non_personalized";
}

// Held by a shared_ptr so that queued forms and surface answers can keep weak references and
// notice when the service has gone.
struct ConsentService::State {
    // Guards settings, status, choice, region, surface and formShowing. It is not recursive, so
    // code holding it must not call the public getters. The path, mainThread and self fields are
    // set in the constructor and only read afterwards.
    mutable std::mutex mutex;
    ConsentSettings settings;
    ConsentStatus status = ConsentStatus::Unknown;
    std::optional<ConsentChoice> choice;
    // The region the last successful update found the player in.
    std::optional<ConsentRegion> region;
    // Not owned. Null means there is nowhere to draw, and Present then refuses the form.
    ConsentFormSurface* surface = nullptr;
    bool formShowing = false;
    std::string path;
    engine::DispatchQueue* mainThread = nullptr;
    // Lets code that holds only a raw State pointer, such as PresentLater, obtain a weak
    // reference.
    std::weak_ptr<State> self;
    // Declared last, so it is destroyed first, while the fields its jobs use still exist.
    detail::RunClockWorker worker{"flipline-consent"};

    void Load();
    // The caller must hold the mutex, since this reads status, choice and region without locking.
    void SaveLocked() const;
    double Latency() const {
        std::lock_guard lock(mutex);
        return settings.latency;
    }
    // Posts even an immediate answer to the worker, so the callback arrives on the same thread as
    // a delayed one. An empty callback is accepted.
    void Answer(const Answer& done, std::optional<FormError> error) {
        worker.Post(0.0, [done, error] {
            if (done) done(error);
        });
    }
    // Main thread: puts the form up and keeps the player's answer.
    static void Present(const std::shared_ptr<State>& state, ConsentFormKind kind,
                        const ConsentService::Answer& dismissed);
    // From the worker: the form goes up on the main thread, if the service is still there.
    static void PresentLater(State* state, ConsentFormKind kind, ConsentService::Answer dismissed);
    // After the load latency: the form, or the error that stops it.
    void LoadForm(ConsentFormKind kind, std::optional<FormError> error,
                  ConsentService::Answer dismissed);
};

void ConsentService::State::PresentLater(State* state, ConsentFormKind kind,
                                         ConsentService::Answer dismissed) {
    // Weak: a queued form must not keep a finished run's service alive.
    std::weak_ptr<State> weak = state->self;
    state->mainThread->Push([weak, kind, dismissed] {
        if (auto s = weak.lock()) Present(s, kind, dismissed);
    });
}

// Runs only from the constructor, before any job is posted, and therefore takes no lock. A missing
// file leaves the defaults: status Unknown, no choice and no region.
void ConsentService::State::Load() {
    auto text = engine::files::ReadText(path);
    if (!text) return;
    try {
        auto j = nlohmann::json::parse(*text);
        if (auto s = StatusByName(j.value("status", std::string()))) status = *s;
        std::string c = j.value("choice", std::string());
        if (c == ConsentChoiceName(ConsentChoice::Personalized))
            choice = ConsentChoice::Personalized;
        if (c == ConsentChoiceName(ConsentChoice::NonPersonalized))
            choice = ConsentChoice::NonPersonalized;
        region = ConsentRegionByName(j.value("region", std::string()));
    } catch (const std::exception& e) {
        // A damaged store is what a fresh install has: nothing settled.
        engine::Debug::LogWarning("[Consent] " + path + " is damaged and was ignored: " + e.what());
        // Parsing may fail after some fields were already assigned, for example when the status is
        // fine but the choice is not a string, so all three are cleared together.
        status = ConsentStatus::Unknown;
        choice.reset();
        region.reset();
    }
}

void ConsentService::State::SaveLocked() const {
    nlohmann::ordered_json j;
    j["status"] = ConsentStatusName(status);
    // An unsettled choice or region is left out of the file rather than written as a placeholder.
    if (choice) j["choice"] = ConsentChoiceName(*choice);
    if (region) j["region"] = ConsentRegionName(*region);
    engine::files::EnsureDirectory(path.substr(0, path.find_last_of('/')));
    std::string error;
    // A failed write is only logged. The new consent still holds in memory for this run.
    if (!engine::files::AtomicWrite(path, j.dump(1) + "\n", &error))
        engine::Debug::LogWarning("[Consent] could not keep the consent: " + error);
}

ConsentService& ConsentService::Get() {
    return engine::Runtime::Current().Service<ConsentService>();
}

ConsentService::ConsentService() : state_(std::make_shared<State>()) {
    state_->path = engine::files::Join(
        engine::files::Join(engine::Application::persistentDataPath(), "ads"), "consent.json");
    state_->mainThread = &engine::Runtime::Current().dispatcher();
    // The path and self must be in place before Load and before any form is requested: Load reads
    // the path, and PresentLater depends on self.
    state_->self = state_;
    state_->Load();
}

ConsentService::~ConsentService() = default;

void ConsentService::Configure(ConsentSettings settings) {
    std::lock_guard lock(state_->mutex);
    state_->settings = std::move(settings);
}

ConsentSettings ConsentService::settings() const {
    std::lock_guard lock(state_->mutex);
    return state_->settings;
}

void ConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                              Answer done) {
    // Reachability and settings are sampled at the call, not when the job runs, so a change during
    // the latency does not affect this update.
    const bool offline = Offline();
    ConsentSettings s = settings();
    ConsentRegion region = s.region;
    // A debug geography overrides the configured region; Disabled leaves it as it is.
    if (parameters.debugGeography == DebugGeography::Eea) region = ConsentRegion::Required;
    if (parameters.debugGeography == DebugGeography::NotEea) region = ConsentRegion::NotRequired;
    State* state = state_.get();  // the worker is the state's own, so the state outlives it
    state_->worker.Post(s.latency, [state, offline, s, region, done = std::move(done)] {
        std::optional<FormError> error;
        if (offline)
            error = FormError{kNetworkError,
                              "Network error: the consent information could not "
                              "be updated"};
        else if (s.updateError)
            error = FormError{kInternalError, *s.updateError};
        // A failed update leaves the status, the region and the file untouched, so consent settled
        // earlier keeps counting while offline.
        if (!error) {
            std::lock_guard lock(state->mutex);
            state->region = region;
            // Obtained survives an update in a region that requires consent, but not one in a
            // region that does not. A player who goes from Obtained to NotRequired and back ends
            // at Required and is asked again, although the earlier choice is still stored.
            if (region == ConsentRegion::NotRequired)
                state->status = ConsentStatus::NotRequired;
            else if (state->status != ConsentStatus::Obtained)
                state->status = ConsentStatus::Required;
            state->SaveLocked();
        }
        // The lock above has ended here, so the callback can already read the new status.
        if (done) done(error);
    });
}

ConsentStatus ConsentService::consentStatus() const {
    std::lock_guard lock(state_->mutex);
    return state_->status;
}

bool ConsentService::CanRequestAds() const {
    ConsentStatus s = consentStatus();
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

PrivacyOptionsRequirement ConsentService::privacyOptionsRequirementStatus() const {
    std::lock_guard lock(state_->mutex);
    // Follows the region, not the status: a player who has answered still gets Required and can
    // reopen the form. Unknown lasts until an update succeeds or a stored region is loaded.
    if (!state_->region) return PrivacyOptionsRequirement::Unknown;
    return *state_->region == ConsentRegion::Required ? PrivacyOptionsRequirement::Required
                                                      : PrivacyOptionsRequirement::NotRequired;
}

std::optional<ConsentChoice> ConsentService::choice() const {
    std::lock_guard lock(state_->mutex);
    return state_->choice;
}

void ConsentService::State::Present(const std::shared_ptr<State>& state, ConsentFormKind kind,
                                    const ConsentService::Answer& dismissed) {
    std::optional<FormError> refused;
    ConsentFormSurface* target;
    std::optional<ConsentChoice> current;
    {
        // Checking formShowing and setting it under one lock keeps two queued forms from both
        // being presented.
        std::lock_guard lock(state->mutex);
        target = state->surface;
        current = state->choice;
        if (!target)
            refused = FormError{kInternalError, "Nothing to show the consent form on"};
        else if (state->formShowing)
            refused = FormError{kInvalidOperation, "A consent form is already on screen"};
        else
            state->formShowing = true;
    }
    if (refused) return state->Answer(dismissed, refused);
    std::weak_ptr<State> weak = state;
    // Called without the mutex, so the surface may query the service while it sets up the form.
    target->PresentConsentForm(kind, current, [weak, dismissed](ConsentChoice answer) {
        auto s = weak.lock();
        if (!s) return;
        // The SDK takes the answer on its own thread: the status changes together with the
        // dismissal it reports.
        State* raw = s.get();
        s->worker.Post(0.0, [raw, answer, dismissed] {
            {
                std::lock_guard lock(raw->mutex);
                // A repeated answer, or one arriving after the surface was removed, finds the flag
                // cleared: it changes nothing and does not run the callback.
                if (!raw->formShowing) return;
                raw->formShowing = false;
                raw->status = ConsentStatus::Obtained;
                raw->choice = answer;
                raw->SaveLocked();
            }
            if (dismissed) dismissed(std::nullopt);
        });
    });
}

void ConsentService::LoadAndShowConsentFormIfRequired(Answer dismissed) {
    // Unknown, NotRequired and Obtained all answer without an error, so a missing error does not
    // by itself mean advertisements may be requested; CanRequestAds tells that.
    if (consentStatus() != ConsentStatus::Required) return state_->Answer(dismissed, std::nullopt);
    std::optional<FormError> error;
    if (Offline())
        error = FormError{kNetworkError, "Network error: the consent form could not be loaded"};
    state_->LoadForm(ConsentFormKind::Consent, error, std::move(dismissed));
}

void ConsentService::ShowPrivacyOptionsForm(Answer dismissed) {
    std::optional<FormError> error;
    // The requirement is tested before the network, so a player outside a consent region gets the
    // invalid-operation error even when offline.
    if (privacyOptionsRequirementStatus() != PrivacyOptionsRequirement::Required)
        error = FormError{kInvalidOperation, "Privacy options are not required here"};
    else if (Offline())
        error = FormError{kNetworkError, "Network error: the privacy options could not be loaded"};
    state_->LoadForm(ConsentFormKind::PrivacyOptions, error, std::move(dismissed));
}

void ConsentService::State::LoadForm(ConsentFormKind kind, std::optional<FormError> error,
                                     ConsentService::Answer dismissed) {
    ConsentSettings s;
    {
        std::lock_guard lock(mutex);
        s = settings;
    }
    // An error found by the caller takes precedence over the injected one.
    if (!error && s.formError) error = FormError{kInternalError, *s.formError};
    if (error) {
        // A failure takes the same latency as a successful load.
        worker.Post(s.latency, [dismissed, error] {
            if (dismissed) dismissed(error);
        });
        return;
    }
    // The form loads on the worker and goes up on the main thread.
    State* state = this;
    worker.Post(s.latency,
                [state, kind, dismissed] { State::PresentLater(state, kind, dismissed); });
}

// Settings, surface and formShowing stay as they are; only the stored consent is dropped, from
// memory and from disk.
void ConsentService::Reset() {
    std::lock_guard lock(state_->mutex);
    state_->status = ConsentStatus::Unknown;
    state_->choice.reset();
    state_->region.reset();
    std::remove(state_->path.c_str());
}

void ConsentService::SetFormSurface(ConsentFormSurface* surface) {
    std::lock_guard lock(state_->mutex);
    state_->surface = surface;
    // Without a surface no answer is expected. If the flag stayed set, the next surface would be
    // refused every form as already on screen.
    if (!surface) state_->formShowing = false;
}

bool ConsentService::formShowing() const {
    std::lock_guard lock(state_->mutex);
    return state_->formShowing;
}

const std::string& ConsentService::storagePath() const {
    // Returned by reference without a lock because the path does not change after construction.
    return state_->path;
}

}  // namespace services
