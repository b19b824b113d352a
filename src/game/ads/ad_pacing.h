#pragma once
// The gap between interstitials. The first check after start waits TimeFirstInter seconds, the
// later ones DurationBetweenAds since the last interstitial closed (or since start, until one
// has). Seconds come from a monotonic clock, so a device clock set back or forward neither
// blocks advertisements for good nor lets a flood of them through.
#include <functional>

namespace flipline {

class AdPacing {
  public:
    // Seconds that only ever go forward; by default the engine's unscaled run time.
    using Clock = std::function<double()>;
    explicit AdPacing(Clock now = {});

    // The controller has started: the reference point is now.
    void Restart();
    // The pacing check. The first call consumes the first-request rule, whatever it answers.
    bool IsDuration(float timeFirstInter, float durationBetweenAds);
    // A default interstitial closed.
    void InterstitialClosed();

    bool firstStart() const { return firstStart_; }
    double SecondsSinceLastAd() const;

  private:
    Clock now_;
    bool firstStart_ = true;
    double lastAdTime_ = 0.0;
};

}  // namespace flipline
