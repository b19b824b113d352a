/*
 * Measures the time since the last interstitial closed, or since the start, and compares it with
 * the gap the caller passes in.
 */
#include "game/ads/ad_pacing.h"

#include "engine/time.h"

namespace flipline {

AdPacing::AdPacing(Clock now) : now_(std::move(now)) {
    if (!now_) now_ = [] { return engine::Time::unscaledTimeAsDouble(); };
    lastAdTime_ = now_();
}

void AdPacing::Restart() {
    firstStart_ = true;
    lastAdTime_ = now_();
}

// The comparison is strict: with a gap of 30, exactly 30 seconds still answers false.
bool AdPacing::IsDuration(float timeFirstInter, float durationBetweenAds) {
    double since = SecondsSinceLastAd();
    if (firstStart_) {
        firstStart_ = false;
        return since > double(timeFirstInter);
    }
    return since > double(durationBetweenAds);
}

void AdPacing::InterstitialClosed() {
    lastAdTime_ = now_();
}

double AdPacing::SecondsSinceLastAd() const {
    return now_() - lastAdTime_;
}

}  // namespace flipline
