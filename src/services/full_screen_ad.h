#pragma once
// A loaded interstitial, rewarded or app-open advertisement of the local network. It is shown
// once: Show hands it to the game's AdSurface, which draws it over the game and reports back
// what the viewer does; the notifications then arrive on the network's worker thread, as a real
// SDK's do, so a listener hands them to the main thread itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/ad_types.h"

namespace services {

namespace detail {
struct AdNetworkCore;
}

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    struct Listener {
        std::function<void()> opened;  // on screen
        std::function<void()> impression;
        std::function<void()> clicked;
        std::function<void()> closed;  // the viewer closed it
        std::function<void(const AdError&)> failedToShow;
        std::function<void(const AdValue&)> paid;
    };
    enum class State { Ready, Showing, Done, Destroyed };

    // Made by the network when a load fills.
    FullScreenAd(std::shared_ptr<detail::AdNetworkCore> core, AdFormat format, std::string unit,
                 uint64_t request, AdCreative creative);

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unit_; }
    uint64_t requestNumber() const { return request_; }
    const AdCreative& creative() const { return creative_; }
    // How long the advertisement runs before it may be closed (rewarded: before it pays).
    double showSeconds() const { return showSeconds_; }
    const AdReward& reward() const { return reward_; }
    State state() const;

    // Main thread, before Show.
    void SetListener(Listener listener);
    // Loaded, not shown yet and not destroyed.
    bool CanShow() const;
    // Main thread. A show that cannot happen answers failedToShow. `earned` (rewarded) is
    // called on the worker thread when the viewer has watched to the end.
    void Show(std::function<void(const AdReward&)> earned = {});
    void Destroy();

    // The surface's reports, on the main thread while the advertisement is on screen.
    void ReportImpression();
    void ReportClick();
    void ReportRewardEarned();
    void ReportDismissed();
    bool rewardEarned() const;

  private:
    void Fail(AdShowError code, const std::string& message);

    // Weak: a handle the game still holds after the network has gone does nothing.
    std::weak_ptr<detail::AdNetworkCore> core_;
    const AdFormat format_;
    const std::string unit_;
    const uint64_t request_;
    const AdCreative creative_;
    double showSeconds_ = 5.0;
    AdReward reward_;
    // Guarded by the core's mutex.
    State state_ = State::Ready;
    bool impression_ = false;
    bool earned_ = false;
    Listener listener_;
    std::function<void(const AdReward&)> onEarned_;
};

}  // namespace services
