/*
 * Runs one banner from load to impression, click and destruction. Load asks the core for a plan
 * and posts a delayed job; the job calls Answered on the worker thread, which stores the creative
 * and tells the listener. Answered and Show both end in MaybeImpression, since either loading or
 * showing may come last. The changing state is guarded by the core's mutex, and listener callbacks
 * are copied under it but used after it is released.
 */
#include "services/banner_view.h"

#include "services/detail/ad_creatives.h"
#include "services/detail/ad_network_core.h"

namespace services {

BannerView::BannerView(std::shared_ptr<detail::AdNetworkCore> core, uint64_t id, std::string unit,
                       AdSize size, AdPosition position)
    : core_(std::move(core)), id_(id), unit_(std::move(unit)), size_(size), position_(position) {}

void BannerView::SetListener(Listener listener) {
    auto core = core_.lock();
    if (!core) return;
    std::lock_guard lock(core->mutex);
    listener_ = std::move(listener);
}

void BannerView::Load() {
    auto core = core_.lock();
    if (!core) return;
    // destroyed() takes the mutex itself, so it must not be called with the mutex held.
    if (destroyed()) return;
    detail::AdNetworkCore::LoadPlan plan = core->PlanLoad(AdFormat::Banner, unit_);
    std::weak_ptr<BannerView> self = weak_from_this();
    // The worker belongs to the core, so the core is there while the job runs.
    detail::AdNetworkCore* network = core.get();
    // The job holds the view weakly, so a waiting load does not keep a dropped banner alive. The
    // answer is logged even when the view is gone, which is why the unit is copied.
    core->worker.Post(plan.latency, [network, self, plan, unit = unit_] {
        network->LogAnswer(AdFormat::Banner, unit, plan);
        if (auto view = self.lock())
            view->Answered(
                plan.filled, plan.request,
                plan.filled ? detail::MakeCreative(AdFormat::Banner, plan.request) : AdCreative{},
                plan.error);
    });
}

// Worker thread.
void BannerView::Answered(bool filled, uint64_t request, AdCreative creative,
                          const AdError& error) {
    auto core = core_.lock();
    if (!core) return;
    Listener l;
    {
        std::lock_guard lock(core->mutex);
        if (destroyed_) return;
        // Copied so that the callback runs without the mutex: a listener that calls Show or Hide
        // would otherwise ask for a lock its own thread holds.
        l = listener_;
        if (filled) {
            loaded_ = true;
            // Each filled load is a new advertisement with an impression of its own, so a banner
            // reloaded on screen counts again. An unfilled answer skips this block and leaves the
            // earlier creative in place.
            impression_ = false;
            request_ = request;
            creative_ = std::make_shared<const AdCreative>(std::move(creative));
        }
    }
    if (filled) {
        if (l.loaded) l.loaded();
        MaybeImpression();
    } else if (l.failedToLoad) {
        l.failedToLoad(error);
    }
}

// A loaded banner counts its impression the first time it is on screen.
void BannerView::MaybeImpression() {
    auto core = core_.lock();
    if (!core) return;
    Listener l;
    uint64_t request;
    {
        std::lock_guard lock(core->mutex);
        // Testing and setting the flag under one lock keeps Show and the worker's Answered from
        // both counting the same advertisement.
        if (!loaded_ || !visible_ || impression_ || destroyed_) return;
        impression_ = true;
        l = listener_;
        request = request_;
    }
    core->PaidImpression(AdFormat::Banner, unit_, request, l.impression, l.paid);
}

void BannerView::Show() {
    auto core = core_.lock();
    if (!core) return;
    {
        std::lock_guard lock(core->mutex);
        if (destroyed_) return;
        visible_ = true;
    }
    MaybeImpression();
}

void BannerView::Hide() {
    auto core = core_.lock();
    if (!core) return;
    std::lock_guard lock(core->mutex);
    // The impression flag stays set, so hiding and showing the same advertisement does not count
    // it twice.
    visible_ = false;
}

void BannerView::Destroy() {
    auto core = core_.lock();
    if (!core) return;
    {
        std::lock_guard lock(core->mutex);
        destroyed_ = true;
        visible_ = false;
        listener_ = {};
    }
    core->Forget(id_);
}

void BannerView::SetPosition(AdPosition position) {
    auto core = core_.lock();
    if (!core) return;
    std::lock_guard lock(core->mutex);
    position_ = position;
}

void BannerView::SetPosition(int xDp, int yDp) {
    auto core = core_.lock();
    if (!core) return;
    std::lock_guard lock(core->mutex);
    position_ = AdPosition::Custom;
    x_ = xDp;
    y_ = yDp;
}

float BannerView::GetWidthInPixels() const {
    // At a scale of 2, a width of 320 dp gives 640 pixels.
    return float(size_.widthDp) * AdNetwork::Get().DeviceScale();
}

float BannerView::GetHeightInPixels() const {
    return float(size_.heightDp) * AdNetwork::Get().DeviceScale();
}

// Like the getters below, it takes the mutex because other threads may be changing the state, and
// answers a fixed fallback once the core is gone.
bool BannerView::visible() const {
    auto core = core_.lock();
    if (!core) return false;
    std::lock_guard lock(core->mutex);
    return visible_;
}

bool BannerView::loaded() const {
    auto core = core_.lock();
    if (!core) return false;
    std::lock_guard lock(core->mutex);
    return loaded_;
}

bool BannerView::destroyed() const {
    auto core = core_.lock();
    if (!core) return false;
    std::lock_guard lock(core->mutex);
    return destroyed_;
}

AdPosition BannerView::position() const {
    auto core = core_.lock();
    if (!core) return AdPosition::Custom;
    std::lock_guard lock(core->mutex);
    return position_;
}

int BannerView::xDp() const {
    auto core = core_.lock();
    if (!core) return 0;
    std::lock_guard lock(core->mutex);
    return x_;
}

int BannerView::yDp() const {
    auto core = core_.lock();
    if (!core) return 0;
    std::lock_guard lock(core->mutex);
    return y_;
}

std::shared_ptr<const AdCreative> BannerView::creative() const {
    auto core = core_.lock();
    if (!core) return nullptr;
    std::lock_guard lock(core->mutex);
    return creative_;
}

uint64_t BannerView::requestNumber() const {
    auto core = core_.lock();
    if (!core) return 0;
    std::lock_guard lock(core->mutex);
    return request_;
}

void BannerView::ReportClick() {
    auto core = core_.lock();
    if (!core) return;
    Listener l;
    uint64_t request;
    {
        std::lock_guard lock(core->mutex);
        if (!loaded_ || !visible_ || destroyed_) return;
        l = listener_;
        // Taken together with the listener, so the click is logged under the advertisement shown
        // at that moment even if a reload replaces it.
        request = request_;
    }
    core->LogAd("click", AdFormat::Banner, unit_, request);
    core->Notify(l.clicked);
}

}  // namespace services
