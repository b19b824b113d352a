/*
 * Carries one loaded advertisement through its single showing, from Ready to Showing to Done, or
 * from Ready to Destroyed. Show hands it to the surface, whose reports then drive the log and the
 * game's listener. The state and callbacks are guarded by the core's mutex; callbacks are copied
 * out under it and passed to the core after it is released. Each method first locks the weak core
 * pointer and, if the core has gone, does nothing or gives a negative answer.
 */
#include "services/full_screen_ad.h"

#include "engine/application.h"
#include "services/detail/ad_network_core.h"

namespace services {

FullScreenAd::FullScreenAd(std::shared_ptr<detail::AdNetworkCore> core, AdFormat format,
                           std::string unit, uint64_t request, AdCreative creative)
    : core_(core),
      format_(format),
      unit_(std::move(unit)),
      request_(request),
      creative_(std::move(creative)) {
    // Read once, so later changes to the settings do not affect an advertisement already loaded.
    showSeconds_ = core->FormatSettings(format_).showSeconds;
}

FullScreenAd::State FullScreenAd::state() const {
    auto core = core_.lock();
    if (!core) return State::Destroyed;
    std::lock_guard lock(core->mutex);
    return state_;
}

void FullScreenAd::SetListener(Listener listener) {
    auto core = core_.lock();
    if (!core) return;
    std::lock_guard lock(core->mutex);
    listener_ = std::move(listener);
}

bool FullScreenAd::CanShow() const {
    auto core = core_.lock();
    if (!core) return false;
    std::lock_guard lock(core->mutex);
    return state_ == State::Ready;
}

bool FullScreenAd::rewardEarned() const {
    auto core = core_.lock();
    if (!core) return false;
    std::lock_guard lock(core->mutex);
    return earned_;
}

// Logs the failure even when nobody listens, and leaves state_ to the caller. It takes the core's
// mutex itself, so it must be called without it.
void FullScreenAd::Fail(AdShowError code, const std::string& message) {
    auto core = core_.lock();
    if (!core) return;
    AdError error{int(code), message};
    detail::AdLogEntry entry;
    entry.event = "show_failed";
    entry.format = format_;
    entry.unit = unit_;
    entry.request = request_;
    entry.error = error;
    core->Log(entry);
    std::function<void(const AdError&)> failed;
    {
        std::lock_guard lock(core->mutex);
        failed = listener_.failedToShow;
    }
    if (failed) core->Notify([failed, error] { failed(error); });
}

void FullScreenAd::Show(std::function<void(const AdReward&)> earned) {
    auto core = core_.lock();
    if (!core) return;
    // The state, surface and test setting are read together under the lock, and the checks run
    // after it is released because Fail locks it again.
    AdSurface* surface = nullptr;
    bool failShow = false;
    State was;
    {
        std::lock_guard lock(core->mutex);
        was = state_;
        surface = core->surface;
        failShow = core->settings.format(format_).showFailure;
    }
    if (was == State::Destroyed) return Fail(AdShowError::NotReady, "The ad was destroyed");
    if (was != State::Ready) return Fail(AdShowError::AdReused, "The ad has already been shown");
    // This refusal and the two below leave the state Ready, so the same advertisement can be shown
    // later, for instance once the app is no longer paused.
    if (engine::Application::isPaused())
        return Fail(AdShowError::AppNotInForeground, "The app is not in the foreground");
    if (failShow) return Fail(AdShowError::InternalError, "The ad failed to show (test setting)");
    if (!surface) return Fail(AdShowError::InternalError, "Nothing to show the ad on");
    {
        std::lock_guard lock(core->mutex);
        // Set before the surface is called, since reports made in any state but Showing are
        // ignored.
        state_ = State::Showing;
        onEarned_ = std::move(earned);
    }
    core->LogAd("show", format_, unit_, request_);
    // The surface gets a shared pointer, so it can keep the advertisement alive if the game drops
    // its handle. This requires the object to be owned by a shared_ptr.
    if (!surface->PresentFullScreen(shared_from_this())) {
        {
            std::lock_guard lock(core->mutex);
            // A refusal by the surface uses the advertisement up: the next Show answers AdReused.
            // The log then holds "show" followed by "show_failed".
            state_ = State::Done;
        }
        Fail(AdShowError::InternalError, "Another ad is on screen");
    }
}

void FullScreenAd::Destroy() {
    auto core = core_.lock();
    if (!core) return;
    std::lock_guard lock(core->mutex);
    // One on screen stays Showing, so its clicks, reward and dismissal are still accepted and
    // logged, but the cleared callbacks no longer hear of them. A shown one stays Done.
    if (state_ == State::Ready) state_ = State::Destroyed;
    listener_ = {};
    onEarned_ = nullptr;
}

void FullScreenAd::ReportImpression() {
    auto core = core_.lock();
    if (!core) return;
    Listener l;
    {
        std::lock_guard lock(core->mutex);
        // Counts once per advertisement, however often the surface reports it, so it is paid for
        // once.
        if (state_ != State::Showing || impression_) return;
        impression_ = true;
        l = listener_;
    }
    core->Notify(l.opened);
    core->PaidImpression(format_, unit_, request_, l.impression, l.paid);
}

void FullScreenAd::ReportClick() {
    auto core = core_.lock();
    if (!core) return;
    std::function<void()> clicked;
    {
        std::lock_guard lock(core->mutex);
        // Unlike impressions, clicks have no once-only flag: each one reported while showing is
        // logged and passed on.
        if (state_ != State::Showing) return;
        clicked = listener_.clicked;
    }
    core->LogAd("click", format_, unit_, request_);
    core->Notify(clicked);
}

void FullScreenAd::ReportRewardEarned() {
    auto core = core_.lock();
    if (!core) return;
    std::function<void(const AdReward&)> earned;
    {
        std::lock_guard lock(core->mutex);
        // Pays at most once, and only while showing, so the surface must report the reward before
        // the dismissal.
        if (state_ != State::Showing || format_ != AdFormat::Rewarded || earned_) return;
        earned_ = true;
        earned = onEarned_;
    }
    core->LogAd("reward", format_, unit_, request_);
    // Checked here because the lambda around an empty callback would not itself be empty, and
    // calling it would throw. The reward is copied in, so the call does not depend on this object
    // still existing.
    if (earned) core->Notify([earned, reward = reward_] { earned(reward); });
}

void FullScreenAd::ReportDismissed() {
    auto core = core_.lock();
    if (!core) return;
    std::function<void()> closed;
    {
        std::lock_guard lock(core->mutex);
        if (state_ != State::Showing) return;
        // Ends the showing: a second dismissal, or a click or reward reported after it, is
        // ignored.
        state_ = State::Done;
        closed = listener_.closed;
    }
    core->LogAd("dismiss", format_, unit_, request_);
    core->Notify(closed);
}

}  // namespace services
