#pragma once
// The social network SDK and the attribution service's ad-revenue reporter, local: they start
// after a short delay on a worker thread and log what a real SDK would report.
#include <functional>
#include <map>
#include <memory>
#include <string>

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

// One impression's revenue as the attribution service takes it.
struct AdRevenue {
    std::string network;    // who served it ("admob")
    std::string mediation;  // "none": the network itself, no mediation
    double revenue = 0.0;   // in currency units
    std::string currency;
    std::map<std::string, std::string> extra;
};

class AttributionService {
  public:
    static AttributionService& Get();
    void StartAdRevenueReporter();
    // Reports made before the reporter has started are dropped, as the real one drops them.
    void ReportAdRevenue(const AdRevenue& report);
    bool started() const { return started_; }
    double reportedTotal() const { return total_; }
    int reports() const { return reports_; }
    const AdRevenue& lastReport() const { return last_; }

  private:
    bool started_ = false;
    double total_ = 0.0;
    int reports_ = 0;
    AdRevenue last_;
};

}  // namespace services
