#pragma once
// The local ad network: a stand-in for the ad SDK that behaves like one, for the desktop game
// and the tests. Loads answer later, from the network's worker thread, after the configured
// latency (counted on the run's clock); requests fill or fail as the settings say (fill rate,
// no fill, network or invalid-request errors), offline every load fails with a network error,
// shows can be set to fail, and every impression pays a value in micros. Everything the app
// asks of it goes into the network's request log, ads/requests.jsonl in the data folder.
//
//   auto& net = services::AdNetwork::Get();                        // main thread
//   net.Initialize([] { /* worker thread */ });
//   net.LoadFullScreen(AdFormat::Rewarded, "flipline/rewarded/high",
//                      [](const services::FullScreenLoad& r) {     // worker thread
//                          if (r.ad) ...; else r.error.code ...;
//                      });
//
// Full-screen advertisements are drawn by the game: it registers an AdSurface, which gets each
// advertisement to show and reports the impression, taps, the reward and the close. Banners are
// drawn by the game from Banners(). Settings: services/ad_network_settings.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ad_network_settings.h"
#include "services/ad_types.h"
#include "services/banner_view.h"
#include "services/full_screen_ad.h"
#include "services/native_ad.h"

namespace services {

namespace detail {
struct AdNetworkCore;
}

struct FullScreenLoad {
    std::shared_ptr<FullScreenAd> ad;  // null when the load failed
    AdError error;
};

struct NativeLoad {
    std::shared_ptr<NativeAd> ad;
    AdError error;
};

// Where the game draws full-screen advertisements (main thread).
class AdSurface {
  public:
    virtual ~AdSurface() = default;
    // Show `ad` over the game until the viewer closes it, reporting through ad->Report*.
    // False when it cannot be shown now (another one is on screen): the show fails.
    virtual bool PresentFullScreen(std::shared_ptr<FullScreenAd> ad) = 0;
};

// A banner view as it should be drawn now, in screen pixels from the top-left.
struct BannerSnapshot {
    std::shared_ptr<BannerView> view;
    std::shared_ptr<const AdCreative> creative;
    float x = 0, y = 0, width = 0, height = 0;
};

class AdNetwork {
  public:
    // This run's network; call on the main thread.
    static AdNetwork& Get();

    // Needs a running Runtime (its data folder holds the request log).
    AdNetwork();
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // New settings; what is loaded, the request log and the draws stay.
    void Configure(AdNetworkSettings settings);
    AdNetworkSettings settings() const;

    // Starts the SDK; `done` runs on the worker thread after the start-up latency.
    void Initialize(std::function<void()> done);
    bool initialized() const;

    // Main thread. `done` runs on the worker thread.
    void LoadFullScreen(AdFormat format, const std::string& unitId,
                        std::function<void(const FullScreenLoad&)> done);
    void LoadNative(const std::string& unitId, std::function<void(const NativeLoad&)> done);
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position);

    // The game's drawing of full-screen advertisements; none: every show fails.
    void SetSurface(AdSurface* surface);
    AdSurface* surface() const;

    // The live banner views and where they go on the screen now (main thread).
    std::vector<BannerSnapshot> Banners() const;

    // Pixels per dp (a setting, or from the window's height: 720 pixels are 720 dp), and the
    // screen's width in dp.
    float DeviceScale() const;
    int SafeWidthDp() const;

    const std::string& requestLogPath() const;
    // Lines the request log got in this run.
    int64_t requestLogLines() const;

  private:
    std::shared_ptr<detail::AdNetworkCore> core_;
};

}  // namespace services
