/*
 * Keeps three maps of configuration text: the defaults, the last fetched values, and the active
 * values that reads prefer to the defaults. FetchAsync has Plan choose between an answer known at
 * once and a read of the source, then posts the outcome to the worker, where ReadSource or Finish
 * records it and completes the promise. ActivateAsync copies the fetched map to the active one on
 * the same worker. State::mutex guards the maps, options and fetch info shared by callers and
 * worker.
 */
#include "services/remote_config_service.h"

#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "services/detail/config_file.h"
#include "services/detail/delayed_worker.h"
#include "services/detail/fetch_throttle.h"

namespace services {

namespace {

// The engine is asked for its data folder only when no path is given, so a service with its own
// source path can be built without a Runtime.
std::string ResolveSourcePath(const std::string& given) {
    if (!given.empty()) return given;
    if (!engine::Runtime::TryCurrent())
        throw std::logic_error("RemoteConfigService needs a running Runtime or a source path");
    return engine::files::Join(engine::Application::persistentDataPath(), "remote_config.json");
}

// Without a Runtime there is nothing to ask, and the device counts as online.
bool DeviceOffline() {
    return engine::Runtime::TryCurrent() &&
           engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
}

FetchResult Failed(FetchFailureReason reason) {
    FetchResult r;
    r.failureReason = reason;
    return r;
}

}  // namespace

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::NoFetchYet:
            return "NoFetchYet";
        case LastFetchStatus::Pending:
            return "Pending";
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
    }
    // Reached only by a value outside the enumerators. The switch has no default case, so
    // compilers can warn when a new enumerator lacks a name.
    return "NoFetchYet";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::None:
            return "None";
        case FetchFailureReason::Invalid:
            return "Invalid";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
    }
    return "None";
}

// What a fetch request turns into: an answer known at once, or a read of the source.
struct FetchPlan {
    bool readSource = false;
    FetchResult answer;
    std::chrono::milliseconds delay{0};
    std::string path;
};

// Everything the service shares with its worker. Methods ending in Locked expect the caller to
// hold mutex; the others take it themselves, and since it is not recursive they must not be called
// with it held.
struct RemoteConfigService::State {
    mutable std::mutex mutex;
    Options options;
    std::string sourcePath;
    std::unique_ptr<detail::FetchThrottle> throttle;
    std::mt19937 latencyRandom{std::random_device{}()};
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    bool fetchedOnce = false;
    ConfigInfo info;
    // Last member, so it stops (answering what still waits) while the rest is alive.
    detail::DelayedWorker worker{"flipline-config"};

    void Apply(Options o) {
        // Resolved before the lock and before any change, so if it throws, the previous settings
        // stay whole.
        std::string path = ResolveSourcePath(o.sourcePath);
        std::lock_guard lock(mutex);
        options = std::move(o);
        sourcePath = std::move(path);
        throttle =
            std::make_unique<detail::FetchThrottle>(options.throttleLimit, options.throttleWindow);
    }

    // options.now runs with mutex held, so a custom clock must not call back into this service.
    ConfigClock::time_point NowLocked() const {
        return options.now ? options.now() : ConfigClock::now();
    }

    // Both ends are included: 150 and 400 give 150 to 400 ms. A maximum below the minimum is
    // raised to it, so 500 and 400 give 500 ms; the distribution requires lo <= hi.
    std::chrono::milliseconds LatencyLocked() {
        auto lo = options.minLatency.count();
        auto hi = std::max(lo, options.maxLatency.count());
        if (lo == hi) return std::chrono::milliseconds(lo);
        std::uniform_int_distribution<long long> pick(lo, hi);
        return std::chrono::milliseconds(pick(latencyRandom));
    }

    FetchPlan Plan(std::chrono::seconds expiration);
    void ReadSource(const Promise<FetchResult>& promise, const std::string& path);
    void Finish(const Promise<FetchResult>& promise, const FetchResult& result);
};

// Decides in a fixed order: invalid argument, cache, offline, quota, read. A cached answer
// therefore works offline, and none of the cases before the quota check uses up a fetch.
FetchPlan RemoteConfigService::State::Plan(std::chrono::seconds expiration) {
    const bool offline = DeviceOffline();  // at the time of asking, as a real request would
    std::lock_guard lock(mutex);
    // Stays Pending until Finish runs on the worker, which happens for immediate answers too.
    info.lastFetchStatus = LastFetchStatus::Pending;
    FetchPlan plan;
    if (expiration.count() < 0) {
        plan.answer = Failed(FetchFailureReason::Invalid);
        return plan;
    }
    const auto now = NowLocked();
    // With a 12-hour expiration and a fetch at 09:00, a request at 20:59 is served from the cache
    // and one at 21:00 goes on. fetchedOnce is needed because fetchTime means nothing before the
    // first success.
    if (fetchedOnce && now - info.fetchTime < expiration) {
        plan.answer.succeeded = true;
        plan.answer.fromCache = true;
        return plan;
    }
    if (offline) {
        // The request goes out and times out: it costs the latency but no quota.
        plan.answer = Failed(FetchFailureReason::Error);
        plan.delay = LatencyLocked();
        return plan;
    }
    // The quota is taken here, when the fetch is asked for, so a read that later fails has still
    // used one.
    if (auto end = throttle->TryAcquire(now)) {
        info.throttledEndTime = *end;
        plan.answer = Failed(FetchFailureReason::Throttled);
        plan.answer.throttledEndTime = *end;
        return plan;
    }
    plan.readSource = true;
    plan.delay = LatencyLocked();
    // Copied into the plan, so a Configure during the delay does not redirect a read already on
    // its way.
    plan.path = sourcePath;
    return plan;
}

// Runs on the worker and reads the file without holding mutex, so GetValue is not blocked by the
// disk. A failed read leaves the earlier fetched values and fetchTime as they were.
void RemoteConfigService::State::ReadSource(const Promise<FetchResult>& promise,
                                            const std::string& path) {
    detail::ConfigFileContent content = detail::ReadConfigFile(path);
    if (!content.ok) {
        engine::Debug::LogWarning("[RemoteConfig] fetch failed: " + path + " " + content.problem);
        Finish(promise, Failed(FetchFailureReason::Error));
        return;
    }
    {
        std::lock_guard lock(mutex);
        fetched = std::move(content.values);
        fetchedOnce = true;
        // Taken after the read, so the cache period excludes the simulated latency.
        info.fetchTime = NowLocked();
    }
    FetchResult ok;
    ok.succeeded = true;
    Finish(promise, ok);
}

// The common end of every fetch. The status is stored before the promise completes, so whoever
// waits on the task finds it already updated in info(), unless another fetch has changed it since.
void RemoteConfigService::State::Finish(const Promise<FetchResult>& promise,
                                        const FetchResult& result) {
    {
        std::lock_guard lock(mutex);
        info.lastFetchStatus =
            result.succeeded ? LastFetchStatus::Success : LastFetchStatus::Failure;
        // A success does not reset the reason, so lastFailureReason keeps the latest failure.
        if (!result.succeeded) info.lastFailureReason = result.failureReason;
    }
    // Outside the lock: a continuation running here could call GetValue or info(), which lock the
    // same mutex.
    promise.Complete(result);
}

RemoteConfigService& RemoteConfigService::Get() {
    return engine::Runtime::Current().Service<RemoteConfigService>();
}

RemoteConfigService::RemoteConfigService() : RemoteConfigService(Options{}) {}

RemoteConfigService::RemoteConfigService(Options options) : state_(std::make_unique<State>()) {
    state_->Apply(std::move(options));
}

// Defined here because unique_ptr needs the complete State to delete it.
RemoteConfigService::~RemoteConfigService() = default;

void RemoteConfigService::Configure(Options options) {
    state_->Apply(std::move(options));
}

Task<void> RemoteConfigService::SetDefaultsAsync(const ConfigDefaults& defaults) {
    {
        std::lock_guard lock(state_->mutex);
        // A full replacement: a key absent from the new defaults loses its old one.
        state_->defaults.clear();
        for (const auto& [key, value] : defaults)
            state_->defaults.emplace(key, value.text());
    }
    Promise<void> promise;
    state_->worker.Post(std::chrono::milliseconds(0), [promise] { promise.Complete(); });
    return promise.task();
}

Task<FetchResult> RemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration) {
    Promise<FetchResult> promise;
    FetchPlan plan = state_->Plan(cacheExpiration);
    // The jobs hold a plain pointer. The worker is State's last member and so is destroyed first,
    // while the members the jobs use still exist.
    State* state = state_.get();
    // Answers known at once also go through the worker, so the task does not complete inside this
    // call.
    if (plan.readSource)
        state->worker.Post(
            plan.delay, [state, promise, path = plan.path] { state->ReadSource(promise, path); });
    else
        state->worker.Post(
            plan.delay, [state, promise, answer = plan.answer] { state->Finish(promise, answer); });
    return promise.task();
}

Task<bool> RemoteConfigService::ActivateAsync() {
    Promise<bool> promise;
    State* state = state_.get();
    state->worker.Post(std::chrono::milliseconds(0), [state, promise] {
        bool changed = false;
        {
            std::lock_guard lock(state->mutex);
            changed = state->active != state->fetched;
            // Copied, not moved: an emptied `fetched` would make the next activation wipe the
            // active values. If speed goes from 12 to 15, the first call answers true, and a
            // second without a new fetch answers false.
            state->active = state->fetched;
        }
        promise.Complete(changed);
    });
    return promise.task();
}

ConfigValue RemoteConfigService::GetValue(std::string_view key) const {
    std::lock_guard lock(state_->mutex);
    // The maps compare std::string keys and cannot look up a string_view directly.
    std::string k(key);
    if (auto it = state_->active.find(k); it != state_->active.end())
        return ConfigValue(it->second, ValueSource::Remote);
    if (auto it = state_->defaults.find(k); it != state_->defaults.end())
        return ConfigValue(it->second, ValueSource::Default);
    return ConfigValue();
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::lock_guard lock(state_->mutex);
    // The set merges keys found in both maps and sorts them. Values fetched but not yet activated
    // are left out.
    std::set<std::string> keys;
    for (const auto& [k, v] : state_->active)
        keys.insert(k);
    for (const auto& [k, v] : state_->defaults)
        keys.insert(k);
    return {keys.begin(), keys.end()};
}

ConfigInfo RemoteConfigService::info() const {
    std::lock_guard lock(state_->mutex);
    return state_->info;
}

}  // namespace services
