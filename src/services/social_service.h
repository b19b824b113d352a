#pragma once
// The social network SDK and the attribution service's ad-revenue reporter, local: they start
// after a short delay on a worker thread and log what a real SDK would report.
#include <functional>
#include <memory>

namespace services {

namespace detail {
class DelayedWorker;
}

class SocialService {
  public:
    SocialService();
    ~SocialService();
    static SocialService& Get();
    bool IsInitialized() const { return initialized_; }
    // Completes on the main thread at a later frame.
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity = {});
    // Reports that the app came to the front.
    void ActivateApp();
    int activations() const { return activations_; }

  private:
    bool initialized_ = false;
    bool starting_ = false;
    int activations_ = 0;
    // Joined with the service, so no answer outlives the run that asked.
    std::unique_ptr<detail::DelayedWorker> worker_;
};

class AttributionService {
  public:
    static AttributionService& Get();
    void StartAdRevenueReporter();
    void ReportAdRevenue(double value, const char* network);
    bool started() const { return started_; }
    double reportedTotal() const { return total_; }

  private:
    bool started_ = false;
    double total_ = 0.0;
};

}  // namespace services
