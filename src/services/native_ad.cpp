/*
 * Keeps one native advertisement's listeners and passes its impression and clicks on to the shared
 * network core. Each method first locks the weak core pointer and gives up if the core is gone,
 * then guards the changeable members with the core's own mutex. Callbacks are copied under that
 * mutex and handed to the core after it is released.
 */
#include "services/native_ad.h"

#include "services/detail/ad_network_core.h"

namespace services {

NativeAd::NativeAd(std::shared_ptr<detail::AdNetworkCore> core, std::string unit, uint64_t request,
                   AdCreative creative)
    : core_(std::move(core)),
      unit_(std::move(unit)),
      request_(request),
      creative_(std::move(creative)) {}

void NativeAd::SetListener(Listener listener) {
    auto core = core_.lock();
    if (!core) return;
    std::lock_guard lock(core->mutex);
    listener_ = std::move(listener);
}

void NativeAd::AddPaidHandler(PaidHandler handler) {
    auto core = core_.lock();
    if (!core || !handler) return;
    std::lock_guard lock(core->mutex);
    if (!destroyed_) paidHandlers_.push_back(std::move(handler));
}

size_t NativeAd::paidHandlers() const {
    auto core = core_.lock();
    if (!core) return 0;
    std::lock_guard lock(core->mutex);
    return paidHandlers_.size();
}

bool NativeAd::impressionRecorded() const {
    auto core = core_.lock();
    if (!core) return false;
    std::lock_guard lock(core->mutex);
    return impression_;
}

void NativeAd::RecordImpression() {
    auto core = core_.lock();
    if (!core) return;
    Listener l;
    std::vector<PaidHandler> paid;
    {
        std::lock_guard lock(core->mutex);
        // Check and set happen under one lock, so two threads calling at once still yield a single
        // paid impression.
        if (impression_ || destroyed_) return;
        impression_ = true;
        l = listener_;
        paid = paidHandlers_;
    }
    // The listener's own paid callback goes first, followed by the added handlers in the order
    // they were registered.
    if (l.paid) paid.insert(paid.begin(), l.paid);
    core->PaidImpression(AdFormat::Native, unit_, request_, l.impression, [paid](const AdValue& v) {
        for (const PaidHandler& h : paid)
            h(v);
    });
}

void NativeAd::RecordClick() {
    auto core = core_.lock();
    if (!core) return;
    std::function<void()> clicked;
    {
        std::lock_guard lock(core->mutex);
        // Unlike impressions, clicks have no once-only flag: each one before Destroy is logged.
        if (destroyed_) return;
        clicked = listener_.clicked;
    }
    core->LogAd("click", AdFormat::Native, unit_, request_);
    core->Notify(clicked);
}

// Drops the callbacks and blocks later impressions and clicks. Copies already handed to the core
// are not recalled.
void NativeAd::Destroy() {
    auto core = core_.lock();
    if (!core) return;
    std::lock_guard lock(core->mutex);
    destroyed_ = true;
    listener_ = {};
    paidHandlers_.clear();
}

}  // namespace services
