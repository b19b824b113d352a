#include "services/social_service.h"

#include <chrono>
#include <thread>

#include "engine/dispatcher.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace services {

SocialService& SocialService::Get() {
    return engine::Runtime::Current().Service<SocialService>();
}

void SocialService::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    if (initialized_ || starting_) return;
    starting_ = true;
    // The SDK answers from its own thread; the answer is handed to the main thread.
    std::thread([this, done = std::move(onInitComplete)]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        engine::MainThreadDispatcher::Enqueue([this, done = std::move(done)] {
            initialized_ = true;
            starting_ = false;
            if (done) done();
        });
    }).detach();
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

void AttributionService::ReportAdRevenue(double value, const char* network) {
    total_ += value;
    engine::Debug::Log(std::string("[Attribution] revenue ") + std::to_string(value) + " from " +
                       network);
}

}  // namespace services
