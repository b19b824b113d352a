/*
 * Fakes the start-up of two SDKs and keeps their counters and flags in the per-run services that
 * Get returns. Social start-up passes through a worker thread and back to the main thread's queue,
 * so its flags turn over there. Attribution works at once in the caller, but takes revenue only
 * after its reporter was started.
 */
#include "services/social_service.h"

#include <chrono>

#include "engine/dispatcher.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "services/detail/delayed_worker.h"

namespace services {

SocialService::SocialService() : worker_(std::make_unique<detail::DelayedWorker>("social")) {}

SocialService::~SocialService() = default;

SocialService& SocialService::Get() {
    return engine::Runtime::Current().Service<SocialService>();
}

void SocialService::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    // A call during or after start-up is dropped along with its callback, so only the first
    // caller's onInitComplete runs.
    if (initialized_ || starting_) return;
    starting_ = true;
    // The SDK answers from its own thread; the answer is handed to this run's main thread.
    engine::DispatchQueue* mainThread = &engine::Runtime::Current().dispatcher();
    // The lambda is mutable so that the captured callback can be moved on into the queue.
    worker_->Post(std::chrono::milliseconds(20),
                  [this, mainThread, done = std::move(onInitComplete)]() mutable {
                      mainThread->Push([this, done = std::move(done)] {
                          // Set before the callback runs, so IsInitialized() is already true
                          // inside it.
                          initialized_ = true;
                          starting_ = false;
                          if (done) done();
                      });
                  });
}

void SocialService::ActivateApp() {
    ++activations_;
    engine::Debug::Log("[Facebook] app activated");
}

AttributionService& AttributionService::Get() {
    return engine::Runtime::Current().Service<AttributionService>();
}

void AttributionService::StartAdRevenueReporter() {
    if (started_) return;
    started_ = true;
    engine::Debug::Log("[Attribution] ad revenue reporter started");
}

void AttributionService::ReportAdRevenue(const AdRevenue& report) {
    // Dropped reports leave the total, the count and the last report untouched.
    if (!started_) {
        engine::Debug::LogWarning("[Attribution] revenue reported before the reporter started");
        return;
    }
    total_ += report.revenue;
    ++reports_;
    last_ = report;
    engine::Debug::Log("[Attribution] revenue " + std::to_string(report.revenue) + " " +
                       report.currency + " from " + report.network + " (mediation " +
                       report.mediation + ")");
}

}  // namespace services
