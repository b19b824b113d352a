/*
 * Starts analytics and remote config and publishes how far each has come as two statuses that
 * belong to the run, not to the manager. InitFirebase checks the dependencies; when they are
 * available, a main-thread continuation marks analytics ready, sets the defaults and starts a
 * fetch. A good fetch is activated, and SetAllKeys then runs from the main queue, writes the
 * values into the game's config and calls OnRemoteSuccess. Awake has to come before InitFirebase,
 * since it puts both statuses back to Initialing.
 */
#include "game/analytics/firebase_manager.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>

#include "engine/dispatcher.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/transform.h"
#include "game/analytics/firebase_logger.h"
#include "game/analytics/remote_tuning.h"
#include "game/data/data_manager.h"
#include "services/analytics_service.h"
#include "services/remote_config_service.h"

namespace flipline {

namespace {

// Shared with the service threads, which may answer after the manager is gone.
struct StatusPair {
    std::atomic<FirebaseStatus> analytic{FirebaseStatus::Initialing};
    // Atomic because FetchComplete writes it on the worker thread while the main thread may be
    // reading it.
    std::atomic<FirebaseStatus> remote{FirebaseStatus::Initialing};
};

// This run's statuses.
struct FirebaseRun {
    std::shared_ptr<StatusPair> statuses = std::make_shared<StatusPair>();
};

// Returned as a shared pointer, so a continuation that holds it can still store its result after
// the manager has gone.
std::shared_ptr<StatusPair> Statuses() {
    return engine::Runtime::Current().Service<FirebaseRun>().statuses;
}

// What the fetch continuation needs, captured on the main thread.
struct FetchContext {
    std::shared_ptr<StatusPair> statuses;
    services::RemoteConfigService* config = nullptr;
    engine::DispatchQueue* mainThread = nullptr;
    engine::Ref<FirebaseManager> manager;
};

std::string UtcText(services::ConfigClock::time_point when) {
    std::time_t seconds = services::ConfigClock::to_time_t(when);
    std::tm utc{};
    // gmtime_r fills the caller's own buffer; this runs on the worker thread, where gmtime's
    // shared one could be overwritten. The epoch gives "1970-01-01T00:00:00Z", 20 characters in a
    // buffer of 32.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// On the service's worker thread. The outcome lines are written whatever logDebug says.
void FetchComplete(const FetchContext& context) {
    services::ConfigInfo info = context.config->info();
    switch (info.lastFetchStatus) {
        // A good fetch leaves `remote` as it is: Initialized is set only by SetAllKeys, once the
        // values have been applied.
        case services::LastFetchStatus::Success:
            context.config->ActivateAsync().ContinueWith([context](bool) {
                // Applied between frames, never while the game reads the values.
                context.mainThread->Push([manager = context.manager] {
                    if (FirebaseManager* m = manager.get()) m->SetAllKeys();
                });
            });
            return;
        case services::LastFetchStatus::Pending:
            context.statuses->remote = FirebaseStatus::Pending;
            engine::Debug::Log("[Firebase Remote] Latest Fetch call still pending.");
            return;
        case services::LastFetchStatus::Failure:
            context.statuses->remote = FirebaseStatus::UnkownError;
            if (info.lastFailureReason == services::FetchFailureReason::Throttled)
                engine::Debug::Log("[Firebase Remote] Fetch throttled until " +
                                   UtcText(info.throttledEndTime));
            else if (info.lastFailureReason == services::FetchFailureReason::Error)
                engine::Debug::Log("[Firebase Remote] Fetch failed for unknown reason");
            return;
        case services::LastFetchStatus::NoFetchYet:
            context.statuses->remote = FirebaseStatus::UnkownError;
            return;
    }
}

}  // namespace

// Reads the manager's own `status` field, which is separate from the two run statuses; with no
// manager it answers Faulted, and SetStatus does nothing.
FirebaseStatus FirebaseManager::Status() {
    FirebaseManager* m = Instance();
    return m ? m->status : FirebaseStatus::Faulted;
}

void FirebaseManager::SetStatus(FirebaseStatus value) {
    if (FirebaseManager* m = Instance()) m->status = value;
}

FirebaseStatus FirebaseManager::AnalyticStatus() {
    // Statuses() needs a current Runtime; without one the answer is Initialing, which keeps the
    // logger from sending.
    if (!engine::Runtime::TryCurrent()) return FirebaseStatus::Initialing;
    return Statuses()->analytic.load();
}

FirebaseStatus FirebaseManager::RemoteStatus() {
    if (!engine::Runtime::TryCurrent()) return FirebaseStatus::Initialing;
    return Statuses()->remote.load();
}

void FirebaseManager::Awake() {
    StaticInstance<FirebaseManager>::Awake();
    // Under a persistent parent (the main scene's managers) it already survives scene loads.
    if (!transform()->parent()) engine::Object::DontDestroyOnLoad(gameObject());
    // The pair may still hold an earlier manager's results from the same run, so a new manager
    // starts both over.
    auto statuses = Statuses();
    statuses->analytic = FirebaseStatus::Initialing;
    statuses->remote = FirebaseStatus::Initialing;
}

void FirebaseManager::InitFirebase(std::function<void()> onSuccess) {
    // Kept after use: SetAllKeys calls it each time the keys are applied without a problem, so a
    // later FetchFireBase can call it again.
    OnRemoteSuccess = std::move(onSuccess);
    if (!remoteConfigPath.empty()) {
        services::RemoteConfigService::Options options;
        options.sourcePath = remoteConfigPath;
        services::RemoteConfigService::Get().Configure(std::move(options));
    }
    services::AnalyticsService::Get().CheckDependenciesAsync().ContinueOnMainThread(
        [manager = engine::Ref<FirebaseManager>(this),
         statuses = Statuses()](services::DependencyStatus answer) {
            FirebaseManager* m = manager.get();
            if (answer != services::DependencyStatus::Available) {
                statuses->analytic = FirebaseStatus::UnkownError;
                if (m && m->logDebug)
                    engine::Debug::Log(
                        std::string("[Firebase] Could not resolve all Firebase dependencies: ") +
                        services::DependencyStatusName(answer));
                return;
            }
            // Has to come before InitializeFirebase, whose event is sent only when analytics is
            // Initialized.
            statuses->analytic = FirebaseStatus::Initialized;
            if (!m) return;
            if (m->logDebug) engine::Debug::Log("[Firebase] Init firebase successful");
            m->InitializeFirebase();
        });
}

void FirebaseManager::InitializeFirebase() {
    Statuses()->remote = FirebaseStatus::Initialing;
    // The defaults are built from the game's present config, or from a default GameConfig when
    // there is no DataManager.
    DataManager* data = DataManager::Instance();
    GameConfig current = data ? data->gameConfig() : GameConfig{};
    // Not awaited: the defaults hold from this call on.
    services::RemoteConfigService::Get().SetDefaultsAsync(RemoteTuningDefaults(current));
    FetchDataAsync();
    // Marks the request, not its outcome.
    FirebaseLogger::RegularEvent("Remote_fetch_success");
}

// Fetches again without going back to Initialing: `remote` keeps its last value until the new
// result is handled.
void FirebaseManager::FetchFireBase() {
    FetchDataAsync();
}

void FirebaseManager::FetchDataAsync() {
    FetchContext context;
    context.statuses = Statuses();
    context.config = &services::RemoteConfigService::Get();
    context.mainThread = &engine::Runtime::Current().dispatcher();
    context.manager = this;
    context.config->FetchAsync(std::chrono::seconds(0))
        .ContinueWith([context](const services::FetchResult&) { FetchComplete(context); });
}

void FirebaseManager::SetAllKeys() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    // Works on a copy and stores it before looking at the problem, so whatever ApplyRemoteTuning
    // had changed in it when it stopped is kept. In that case `remote` keeps its earlier value and
    // OnRemoteSuccess is not called.
    GameConfig config = data->gameConfig();
    std::optional<RemoteTuningProblem> problem =
        ApplyRemoteTuning(services::RemoteConfigService::Get(), config);
    data->setGameConfig(config);
    if (problem) {
        std::string line =
            "[Firebase Remote] SetAllKeys stopped at \"" + problem->key + "\": " + problem->reason;
        if (problem->outOfRange)
            engine::Debug::LogWarning(line + "; refused");
        else
            engine::Debug::LogException(line);
        return;
    }
    // Set before the callback, so OnRemoteSuccess already finds the status Initialized.
    Statuses()->remote = FirebaseStatus::Initialized;
    if (OnRemoteSuccess) OnRemoteSuccess();
}

}  // namespace flipline
