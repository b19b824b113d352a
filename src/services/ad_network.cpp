/*
 * Decides the outcome of each ad load on the calling thread and delivers it later from the core's
 * worker thread. PlanLoad numbers the request, picks fill or error from the current settings and
 * logs it; a job posted with the planned latency then logs the answer, builds the ad and calls
 * back. Settings, random draws, counters, the banner list and the surface pointer live in the
 * shared core under one mutex, which is released before a caller's callback runs. Banners take a
 * separate path: the core lists them weakly, and a snapshot with pixel positions is computed on
 * request.
 */
#include "services/ad_network.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/runtime.h"
#include "services/consent_service.h"
#include "services/detail/ad_creatives.h"
#include "services/detail/ad_network_core.h"

namespace services {

namespace detail {

namespace {

std::string RequestLogPath() {
    return engine::files::Join(
        engine::files::Join(engine::Application::persistentDataPath(), "ads"), "requests.jsonl");
}

// The enum's numeric value becomes the error code an app sees, so renumbering AdLoadError changes
// those codes. The return after the switch covers a value outside the four cases, which a cast can
// produce.
AdError LoadError(AdLoadError kind) {
    switch (kind) {
        case AdLoadError::NoFill:
            return {int(kind), "No fill: the network had no advertisement for this request"};
        case AdLoadError::NetworkError:
            return {int(kind), "Network error: the request did not reach the network"};
        case AdLoadError::InvalidRequest:
            return {int(kind), "Invalid request: the ad unit is not known"};
        case AdLoadError::InternalError:
            return {int(kind), "Internal error: the network could not answer"};
    }
    return {int(kind), "Internal error"};
}

}  // namespace

// The log path is worked out once, here, so the data folder must already be known. Draws start
// from the fixed seed 1, which makes fill results repeatable until Configure reseeds them.
AdNetworkCore::AdNetworkCore() : draws(1), log(RequestLogPath()) {}

// Settles the whole result up front and returns it by value, so a Configure call made during the
// latency does not alter a load already under way. Must be called without the mutex held, because
// it locks it itself.
AdNetworkCore::LoadPlan AdNetworkCore::PlanLoad(AdFormat format, const std::string& unit) {
    const bool offline =
        engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
    AdLogEntry entry;
    entry.event = "request";
    entry.format = format;
    entry.unit = unit;
    entry.consent = ConsentTag();
    entry.offline = offline;
    LoadPlan plan;
    {
        // Number, settings and draw are taken under one lock, so concurrent loads cannot swap
        // draws between request numbers.
        std::lock_guard lock(mutex);
        plan.request = ++lastRequest;
        AdFormatSettings s = settings.ForUnit(format, unit);
        plan.latency = s.latency;
        // Every request draws, so one that fails otherwise does not shift the later draws.
        double roll = std::uniform_real_distribution<double>(0.0, 1.0)(draws);
        // The order sets which error wins: offline hides a bad unit id, and a bad id hides the
        // fill rate. The roll lies in [0, 1), so with a fill of 0.7 a roll of 0.69 fills and 0.7
        // fails; a fill of 1 fills each valid online request and 0 fills none.
        if (offline)
            plan.error = LoadError(AdLoadError::NetworkError);
        else if (unit.empty() || unit.find_first_of(" \t\r\n") != std::string::npos)
            plan.error = LoadError(AdLoadError::InvalidRequest);
        else if (roll < s.fill)
            plan.filled = true;
        else
            plan.error = LoadError(s.loadError);
    }
    entry.request = plan.request;
    // Appended after the mutex is released. The log is written from calling threads and from the
    // worker without the core's lock, so it has to do its own locking.
    log.Append(entry);
    return plan;
}

// Carries the number from the plan, so this line can be matched with the "request" line written
// before the latency.
void AdNetworkCore::LogAnswer(AdFormat format, const std::string& unit, const LoadPlan& plan) {
    AdLogEntry entry;
    entry.event = plan.filled ? "load" : "load_failed";
    entry.format = format;
    entry.unit = unit;
    entry.request = plan.request;
    if (!plan.filled) entry.error = plan.error;
    log.Append(entry);
}

void AdNetworkCore::Log(AdLogEntry entry) {
    log.Append(entry);
}

void AdNetworkCore::LogAd(const char* event, AdFormat format, const std::string& unit,
                          uint64_t request) {
    AdLogEntry entry;
    entry.event = event;
    entry.format = format;
    entry.unit = unit;
    entry.request = request;
    log.Append(entry);
}

// Writes both log lines before posting either callback, so the log already shows the impression
// when the app hears of it. The impression callback is posted ahead of the paid one.
void AdNetworkCore::PaidImpression(AdFormat format, const std::string& unit, uint64_t request,
                                   std::function<void()> impression,
                                   std::function<void(const AdValue&)> paid) {
    LogAd("impression", format, unit, request);
    AdLogEntry entry;
    entry.event = "paid";
    entry.format = format;
    entry.unit = unit;
    entry.request = request;
    entry.value = ValueOf(format);
    log.Append(entry);
    Notify(std::move(impression));
    // The job holds its own copy of the value, since the log entry is gone by the time it runs.
    if (paid) Notify([paid, value = *entry.value] { paid(value); });
}

// Hands the callback to the worker with no delay instead of calling it here, so app code does not
// run inside the caller's stack or under its locks. An empty function is dropped.
void AdNetworkCore::Notify(std::function<void()> f) {
    if (f) worker.Post(0.0, std::move(f));
}

AdFormatSettings AdNetworkCore::FormatSettings(AdFormat format) const {
    std::lock_guard lock(mutex);
    return settings.format(format);
}

// Locks the mutex, so callers must not hold it. Amount and currency are read together and
// therefore come from the same settings.
AdValue AdNetworkCore::ValueOf(AdFormat format) const {
    std::lock_guard lock(mutex);
    AdValue v;
    v.valueMicros = settings.format(format).valueMicros;
    v.currencyCode = settings.currency;
    v.precision = AdValue::Precision::Estimated;
    return v;
}

// An obtained consent with no recorded choice is tagged as personalized; statuses other than the
// two named give "none".
std::string AdNetworkCore::ConsentTag() {
    ConsentService& consent = ConsentService::Get();
    switch (consent.consentStatus()) {
        case ConsentStatus::NotRequired:
            return "not_required";
        case ConsentStatus::Obtained:
            return ConsentChoiceName(consent.choice().value_or(ConsentChoice::Personalized));
        default:
            return "none";
    }
}

// Also sweeps out entries whose view has already expired, so dead weak pointers do not pile up.
void AdNetworkCore::Forget(uint64_t bannerId) {
    std::lock_guard lock(mutex);
    std::erase_if(banners, [bannerId](const std::weak_ptr<BannerView>& w) {
        auto b = w.lock();
        return !b || b->id() == bannerId;
    });
}

}  // namespace detail

AdNetwork& AdNetwork::Get() {
    return engine::Runtime::Current().Service<AdNetwork>();
}

// The core must be owned by a shared_ptr, because load jobs call shared_from_this on it.
AdNetwork::AdNetwork() : core_(std::make_shared<detail::AdNetworkCore>()) {}

AdNetwork::~AdNetwork() = default;

void AdNetwork::Configure(AdNetworkSettings settings) {
    std::lock_guard lock(core_->mutex);
    // A new seed starts the draws again; the same seed keeps them going.
    if (settings.seed != core_->settings.seed) core_->draws.seed(settings.seed);
    core_->settings = std::move(settings);
}

AdNetworkSettings AdNetwork::settings() const {
    std::lock_guard lock(core_->mutex);
    return core_->settings;
}

// Once initialized, a further call still reports through the worker, just without delay. A call
// made while start-up is pending posts its own job with the full latency.
void AdNetwork::Initialize(std::function<void()> done) {
    double latency = 0;
    {
        std::lock_guard lock(core_->mutex);
        if (core_->initialized) {
            latency = 0;
        } else {
            core_->starting = true;
            latency = core_->settings.initLatency;
        }
    }
    detail::AdNetworkCore* core = core_.get();
    core_->worker.Post(latency, [core, done = std::move(done)] {
        {
            // The flag is set before done runs, so done sees initialized() as true, and the lock
            // ends first so that done can call methods that take it.
            std::lock_guard lock(core->mutex);
            core->initialized = true;
            core->starting = false;
        }
        if (done) done();
    });
}

bool AdNetwork::initialized() const {
    std::lock_guard lock(core_->mutex);
    return core_->initialized;
}

void AdNetwork::LoadFullScreen(AdFormat format, const std::string& unitId,
                               std::function<void(const FullScreenLoad&)> done) {
    detail::AdNetworkCore::LoadPlan plan = core_->PlanLoad(format, unitId);
    // Jobs run on the core's own worker, so the core outlives them; what they make refers to
    // it weakly.
    detail::AdNetworkCore* core = core_.get();
    // Everything the job needs is captured by value, as the caller's unit id may be gone when it
    // runs.
    core_->worker.Post(plan.latency, [core, format, unitId, plan, done = std::move(done)] {
        core->LogAnswer(format, unitId, plan);
        FullScreenLoad result;
        if (plan.filled)
            result.ad = std::make_shared<FullScreenAd>(core->shared_from_this(), format, unitId,
                                                       plan.request,
                                                       detail::MakeCreative(format, plan.request));
        else
            result.error = plan.error;
        if (done) done(result);
    });
}

// Follows the same steps as LoadFullScreen with the format fixed to Native, so a change to one
// usually belongs in both.
void AdNetwork::LoadNative(const std::string& unitId, std::function<void(const NativeLoad&)> done) {
    detail::AdNetworkCore::LoadPlan plan = core_->PlanLoad(AdFormat::Native, unitId);
    detail::AdNetworkCore* core = core_.get();
    core_->worker.Post(plan.latency, [core, unitId, plan, done = std::move(done)] {
        core->LogAnswer(AdFormat::Native, unitId, plan);
        NativeLoad result;
        if (plan.filled)
            result.ad =
                std::make_shared<NativeAd>(core->shared_from_this(), unitId, plan.request,
                                           detail::MakeCreative(AdFormat::Native, plan.request));
        else
            result.error = plan.error;
        if (done) done(result);
    });
}

// The caller's shared_ptr keeps the banner alive; the core's list does not. The view is built
// between the two locks, leaving its constructor free to use the core.
std::shared_ptr<BannerView> AdNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                    AdPosition position) {
    uint64_t id;
    {
        std::lock_guard lock(core_->mutex);
        id = ++core_->lastBanner;
    }
    auto view = std::make_shared<BannerView>(core_, id, unitId, size, position);
    std::lock_guard lock(core_->mutex);
    core_->banners.push_back(view);
    return view;
}

// The pointer is not owned, and the mutex guards only the pointer. Pass null before destroying a
// surface.
void AdNetwork::SetSurface(AdSurface* surface) {
    std::lock_guard lock(core_->mutex);
    core_->surface = surface;
}

AdSurface* AdNetwork::surface() const {
    std::lock_guard lock(core_->mutex);
    return core_->surface;
}

float AdNetwork::DeviceScale() const {
    double set;
    {
        std::lock_guard lock(core_->mutex);
        set = core_->settings.deviceScale;
    }
    // A positive setting is used as it is; zero or less means derive the scale from the window.
    if (set > 0) return float(set);
    // A desktop window: 720 pixels of height are 720 dp, so the banners grow with the window
    // as the game's own panels do.
    int shortSide = std::min(engine::Screen::width(), engine::Screen::height());
    // A 1920x1080 window gives 1080 / 720 = 1.5. The 0.25 floor applies below 180 pixels and keeps
    // SafeWidthDp from dividing by zero.
    return std::max(0.25f, float(shortSide) / 720.0f);
}

// Rounds down so the result never claims more than the screen has: 1000 pixels at scale 1.5 give
// 666 dp.
int AdNetwork::SafeWidthDp() const {
    return int(std::floor(float(engine::Screen::width()) / DeviceScale()));
}

std::vector<BannerSnapshot> AdNetwork::Banners() const {
    // Strong references are collected first and the lock dropped, because DeviceScale locks the
    // same mutex.
    std::vector<std::shared_ptr<BannerView>> views;
    {
        std::lock_guard lock(core_->mutex);
        for (const auto& w : core_->banners)
            if (auto v = w.lock()) views.push_back(v);
    }
    const float scale = DeviceScale();
    const float screenW = float(engine::Screen::width()), screenH = float(engine::Screen::height());
    std::vector<BannerSnapshot> out;
    for (const auto& v : views) {
        if (v->destroyed()) continue;
        BannerSnapshot s;
        s.view = v;
        s.creative = v->creative();
        s.width = v->GetWidthInPixels();
        s.height = v->GetHeightInPixels();
        // Space left beside and below the banner. On a 1280x720 screen, a 320x50 banner at Bottom
        // gets x = 960 * 0.5 = 480 and y = 670. A banner wider than the screen gets a negative x
        // when centred and overhangs both sides equally.
        float right = screenW - s.width, bottom = screenH - s.height;
        switch (v->position()) {
            case AdPosition::Top:
                s.x = right * 0.5f;
                break;
            case AdPosition::Bottom:
                s.x = right * 0.5f;
                s.y = bottom;
                break;
            case AdPosition::TopLeft:
                break;
            case AdPosition::TopRight:
                s.x = right;
                break;
            case AdPosition::BottomLeft:
                s.y = bottom;
                break;
            case AdPosition::BottomRight:
                s.x = right;
                s.y = bottom;
                break;
            case AdPosition::Center:
                s.x = right * 0.5f;
                s.y = bottom * 0.5f;
                break;
            case AdPosition::Custom:
                // Custom positions are in dp and are not clamped to the screen: 10 dp at scale 1.5
                // is 15 pixels.
                s.x = float(v->xDp()) * scale;
                s.y = float(v->yDp()) * scale;
                break;
        }
        out.push_back(std::move(s));
    }
    return out;
}

const std::string& AdNetwork::requestLogPath() const {
    return core_->log.path();
}

int64_t AdNetwork::requestLogLines() const {
    return core_->log.written();
}

}  // namespace services
