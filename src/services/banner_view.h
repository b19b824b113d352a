#pragma once
// A banner or medium rectangle of the local network. It is made hidden; Load fetches an
// advertisement, Show and Hide only change whether it is drawn. The game draws every banner
// view from AdNetwork::Banners() and reports taps with ReportClick. Notifications arrive on the
// network's worker thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/ad_types.h"

namespace services {

namespace detail {
struct AdNetworkCore;
}

class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    struct Listener {
        std::function<void()> loaded;
        std::function<void(const AdError&)> failedToLoad;
        std::function<void()> impression;
        std::function<void()> clicked;
        std::function<void(const AdValue&)> paid;
    };

    // Made by AdNetwork::CreateBanner.
    BannerView(std::shared_ptr<detail::AdNetworkCore> core, uint64_t id, std::string unit,
               AdSize size, AdPosition position);

    uint64_t id() const { return id_; }
    const std::string& unitId() const { return unit_; }
    AdSize size() const { return size_; }

    // Main thread.
    void SetListener(Listener listener);
    void Load();
    void Show();
    void Hide();
    void Destroy();
    void SetPosition(AdPosition position);
    // Dp from the top-left corner of the screen.
    void SetPosition(int xDp, int yDp);
    float GetWidthInPixels() const;
    float GetHeightInPixels() const;

    bool visible() const;
    bool loaded() const;
    bool destroyed() const;
    AdPosition position() const;
    // The place of a Custom position, in dp.
    int xDp() const;
    int yDp() const;
    // What the last filled load brought (null before).
    std::shared_ptr<const AdCreative> creative() const;
    uint64_t requestNumber() const;

    // The surface's report of a tap on the drawn banner (main thread).
    void ReportClick();

  private:
    friend struct detail::AdNetworkCore;
    void Answered(bool filled, uint64_t request, AdCreative creative, const AdError& error);
    void MaybeImpression();

    // Weak: a handle the game still holds after the network has gone does nothing.
    std::weak_ptr<detail::AdNetworkCore> core_;
    const uint64_t id_;
    const std::string unit_;
    const AdSize size_;
    // Guarded by the core's mutex.
    AdPosition position_;
    int x_ = 0, y_ = 0;
    bool visible_ = false;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool impression_ = false;
    uint64_t request_ = 0;
    std::shared_ptr<const AdCreative> creative_;
    Listener listener_;
};

}  // namespace services
