#pragma once
// The local remote-configuration service: registered defaults, values fetched from a JSON file
// standing in for the server, and typed reads (conversions in services/config_value.h).
//
//   auto& config = services::RemoteConfigService::Get();      // on the main thread
//   config.SetDefaultsAsync({{"bike_speed", 15.0}, {"revive_enabled", true}});
//   config.FetchAsync().ContinueWith([&config](const services::FetchResult& r) {
//       if (r.succeeded) config.ActivateAsync();
//   });
//   double speed = config.GetValue("bike_speed").DoubleValue();
//
// A read takes the activated remote value, else the default, else the static value.
//
// Fetching reads the source file (Options::sourcePath, else remote_config.json in the data
// folder) after a simulated network latency. It fails with Error when the device is offline
// when asked, or when the file is damaged (one warning names the file); a missing file is a
// success with no values. More than `throttleLimit` fetches within `throttleWindow` fail with
// Throttled until the quota frees up. A fetch within `cacheExpiration` of the last successful
// one answers at once from the cache. Fetched values only take effect on ActivateAsync.
//
// Every task completes on the service's worker thread. Reads and calls are safe from any
// thread, except that FetchAsync asks the engine whether the device is online, so call it on
// the main thread.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/config_value.h"
#include "services/task.h"

namespace services {

enum class LastFetchStatus { NoFetchYet, Pending, Success, Failure };
enum class FetchFailureReason { None, Invalid, Throttled, Error };  // None: no failure yet

const char* LastFetchStatusName(LastFetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);

using ConfigClock = std::chrono::system_clock;

struct FetchResult {
    bool succeeded = false;
    FetchFailureReason failureReason = FetchFailureReason::None;
    bool fromCache = false;
    ConfigClock::time_point throttledEndTime{};  // set when Throttled
};

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    FetchFailureReason lastFailureReason = FetchFailureReason::None;
    ConfigClock::time_point fetchTime{};         // of the last successful fetch
    ConfigClock::time_point throttledEndTime{};  // fetching fails with Throttled until then
};

using ConfigDefaults = std::map<std::string, ConfigDefault>;

class RemoteConfigService {
  public:
    struct Options {
        std::string sourcePath;  // empty: remote_config.json in the data folder
        std::chrono::milliseconds minLatency{150};
        std::chrono::milliseconds maxLatency{400};
        int throttleLimit = 5;  // fetches per window; 0: no limit
        std::chrono::seconds throttleWindow = std::chrono::hours(1);
        // The wall clock for cache and throttle times; empty: the system clock.
        std::function<ConfigClock::time_point()> now;
    };

    static constexpr std::chrono::seconds kDefaultCacheExpiration = std::chrono::hours(12);

    // This run's service; call on the main thread.
    static RemoteConfigService& Get();

    // Needs a running Runtime unless `sourcePath` is given.
    RemoteConfigService();
    explicit RemoteConfigService(Options options);
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // New source, latency, quota or clock; values, defaults and fetch history stay.
    void Configure(Options options);

    // Replaces the defaults. They apply at once; the task completes on the worker like every
    // other call, for callers that want to wait anyway.
    Task<void> SetDefaultsAsync(const ConfigDefaults& defaults);

    // A negative cache expiration fails with Invalid.
    Task<FetchResult> FetchAsync(std::chrono::seconds cacheExpiration = kDefaultCacheExpiration);

    // Makes the last fetched values the active ones; answers whether any value, or the set of
    // keys, changed.
    Task<bool> ActivateAsync();

    ConfigValue GetValue(std::string_view key) const;
    // Every key with a remote or default value, sorted.
    std::vector<std::string> Keys() const;
    ConfigInfo info() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace services
