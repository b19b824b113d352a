#pragma once
// Internal: the state the ad network shares with the advertisements it made, so a handle kept
// by the game still reaches the log, the settings and the worker.
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "services/ad_network.h"
#include "services/detail/ad_request_log.h"
#include "services/detail/run_clock_worker.h"

namespace services::detail {

struct AdNetworkCore : std::enable_shared_from_this<AdNetworkCore> {
    AdNetworkCore();

    // What a load request turns into, decided when it is made.
    struct LoadPlan {
        uint64_t request = 0;
        bool filled = false;
        AdError error;
        double latency = 0;
    };
    // Main thread: numbers the request, logs it and draws its outcome.
    LoadPlan PlanLoad(AdFormat format, const std::string& unit);
    // Logs the answer (on the worker thread, when it is given).
    void LogAnswer(AdFormat format, const std::string& unit, const LoadPlan& plan);
    void Log(AdLogEntry entry);
    // One line of what happened to an advertisement.
    void LogAd(const char* event, AdFormat format, const std::string& unit, uint64_t request);
    // An impression: logged with what it paid, then the listeners hear both.
    void PaidImpression(AdFormat format, const std::string& unit, uint64_t request,
                        std::function<void()> impression,
                        std::function<void(const AdValue&)> paid);
    // Runs `f` on the worker thread at the start of the next frame (nothing when empty).
    void Notify(std::function<void()> f);
    AdValue ValueOf(AdFormat format) const;
    AdFormatSettings FormatSettings(AdFormat format) const;
    // How consent stands for a request made now (main thread).
    static std::string ConsentTag();
    void Forget(uint64_t bannerId);

    mutable std::mutex mutex;
    AdNetworkSettings settings;
    std::mt19937 draws;
    uint64_t lastRequest = 0;
    uint64_t lastBanner = 0;
    bool initialized = false;
    bool starting = false;
    AdSurface* surface = nullptr;
    std::vector<std::weak_ptr<BannerView>> banners;
    AdRequestLog log;
    // Last, so it stops (answering what still waits) while the rest is alive.
    RunClockWorker worker{"flipline-ads"};
};

}  // namespace services::detail
