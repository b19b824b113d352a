#pragma once
// A loaded native advertisement of the local network: texts and pictures that the game draws
// into its own panel. The panel records the impression when it first shows the advertisement
// and each tap; notifications arrive on the network's worker thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ad_types.h"

namespace services {

namespace detail {
struct AdNetworkCore;
}

class NativeAd {
  public:
    struct Listener {
        std::function<void()> impression;
        std::function<void()> clicked;
        std::function<void(const AdValue&)> paid;
    };
    using PaidHandler = std::function<void(const AdValue&)>;

    NativeAd(std::shared_ptr<detail::AdNetworkCore> core, std::string unit, uint64_t request,
             AdCreative creative);

    const std::string& unitId() const { return unit_; }
    uint64_t requestNumber() const { return request_; }
    const AdCreative& creative() const { return creative_; }
    const std::string& headline() const { return creative_.headline; }
    const std::string& body() const { return creative_.body; }
    const std::string& callToAction() const { return creative_.callToAction; }
    const std::string& advertiser() const { return creative_.advertiser; }
    const std::string& store() const { return creative_.store; }
    const std::string& price() const { return creative_.price; }
    double starRating() const { return creative_.starRating; }
    const AdPicture& icon() const { return creative_.icon; }
    const AdPicture& image() const { return creative_.image; }
    const AdPicture& adChoicesLogo() const { return creative_.adChoicesLogo; }

    // Main thread.
    void SetListener(Listener listener);
    // One more handler of the paid notification, as the SDK's paid event takes any number; each
    // hears every payment (worker thread).
    void AddPaidHandler(PaidHandler handler);
    size_t paidHandlers() const;
    // The first one counts (and pays); later ones are ignored.
    void RecordImpression();
    void RecordClick();
    void Destroy();
    bool impressionRecorded() const;

  private:
    // Weak: a handle the game still holds after the network has gone does nothing.
    std::weak_ptr<detail::AdNetworkCore> core_;
    const std::string unit_;
    const uint64_t request_;
    const AdCreative creative_;
    bool impression_ = false;
    bool destroyed_ = false;
    Listener listener_;
    std::vector<PaidHandler> paidHandlers_;
};

}  // namespace services
