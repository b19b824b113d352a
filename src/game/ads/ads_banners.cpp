// Banners and medium rectangles: created hidden and loaded at once; showing and hiding only
// change whether they are drawn, and a show asked for during the load is applied when it ends.
#include <algorithm>

#include "engine/application.h"
#include "game/ads/ads_controller.h"
#include "game/ads/banner_placement.h"
#include "game/analytics/firebase_logger.h"
#include "game/core/game_manager.h"

namespace flipline {

namespace {

// Long side over short side, so turning the device does not change it: 1080 x 2400 and 2400 x 1080
// both give about 2.22. The short side counts as at least 1, which keeps a screen reported as 0 x
// 0 from dividing by zero.
float ScreenRatio() {
    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    float small = std::max(1.0f, std::min(w, h));
    return std::max(w, h) / small;
}

// Read afresh for every placement, so a turned or resized screen is taken into account. Fields
// ending in Dp and Px are in different units, and deviceScale is passed along with them. A square
// screen counts as landscape.
BannerMetrics MetricsOf(const services::BannerView& view) {
    services::AdNetwork& net = services::AdNetwork::Get();
    BannerMetrics m;
    m.deviceScale = net.DeviceScale();
    m.safeWidthDp = float(net.SafeWidthDp());
    m.screenRatio = ScreenRatio();
    m.landscape = engine::Screen::width() >= engine::Screen::height();
    m.viewWidthPx = view.GetWidthInPixels();
    m.viewHeightPx = view.GetHeightInPixels();
    m.screenWidthPx = float(engine::Screen::width());
    m.screenHeightPx = float(engine::Screen::height());
    engine::Rect safe = engine::Screen::safeArea();
    m.safeAreaWidthPx = safe.width;
    m.safeAreaHeightPx = safe.height;
    return m;
}

// The kind decides which fields of the placement are read: the anchor, or x and y. A placement of
// neither kind leaves the view where it is.
void Apply(services::BannerView* view, const BannerPlacement& p) {
    if (p.kind == BannerPlacement::Kind::Anchored) view->SetPosition(p.anchor);
    if (p.kind == BannerPlacement::Kind::Point) view->SetPosition(p.x, p.y);
}

}  // namespace

// The top left corner is only a starting place: both callers run SetBannerPos before they load the
// view. The small banner is made without this helper because it has its own size and position.
AdsController::BannerHandle AdsController::MakeBanner(const std::string& unit,
                                                      services::AdSize size) {
    return services::AdNetwork::Get().CreateBanner(unit, size, services::AdPosition::TopLeft);
}

void AdsController::ListenBanner(const BannerHandle& view, std::function<void()> loaded,
                                 std::function<void(const services::AdError&)> failed) {
    Relay main = MainThread();
    services::BannerView::Listener l;
    // Each post carries its own copy of the handler, and of the error below. A handler may
    // therefore drop the very view whose notification started it, as LoadMrecOpen does when it is
    // called again after a failure.
    l.loaded = [main, loaded] { main.Post([loaded](AdsController&) { loaded(); }); };
    l.failedToLoad = [main, failed](const services::AdError& e) {
        main.Post([failed, e](AdsController&) { failed(e); });
    };
    l.paid = [main](const services::AdValue& v) {
        main.Post([v](AdsController& ads) { ads.OnAdPaid(v); });
    };
    view->SetListener(std::move(l));
}

void AdsController::SetBannerPos(services::BannerView* view, RectanglePosition position,
                                 AdOffset offset) {
    if (!view) return;
    Apply(view, PlaceRectangle(position, offset, MetricsOf(*view)));
}

void AdsController::SetSmallBannerPos(services::BannerView* view) {
    if (!view) return;
    Apply(view, PlaceSmallBanner(MetricsOf(*view)));
}

// ---- the default medium rectangle ----------------------------------------------------------

void AdsController::LoadMrecDefault(bool reset) {
    if (!CanRequestAds()) return;
    // Rewinds the cursor before the test for an existing view, so a reset puts it back on the
    // first identifier even when the rest is skipped. The value returned here is not needed; the
    // later Take reads the same place without a reset.
    if (reset) mrecDefaultRetry.Take(setup.units.mrec_default, true);
    DebugAd(mrec_default, " request");
    FirebaseLogger::BannerCall(admob);
    // Made once; its later loads keep the first view.
    if (banner) return;
    std::optional<std::string> unit = mrecDefaultRetry.Take(setup.units.mrec_default, false);
    if (!unit) return;
    banner = MakeBanner(*unit, services::AdSize::MediumRectangle());
    ListenBanner(
        banner,
        [this] {
            FirebaseLogger::BannerReady(admob);
            Debug("Admob mrec_default load success");
            if (!banner) return;
            // The flag holds the last wish, whether it came before or during the load.
            // ShowMrecDefault and HideMrecDefault set it even when there is no view yet.
            if (lastShowBanner)
                banner->Show();
            else
                banner->Hide();
        },
        [this](const services::AdError& e) { OnMrecDefaultFailed(e); });
    SetBannerPos(banner.get(), setup.mrec_default_pos, setup.mrec_default_offset);
    banner->Load();
    // Keeps the view out of sight until the load handler decides. That handler is posted to a
    // later frame, so it cannot run before this line and have its Show undone.
    banner->Hide();
}

void AdsController::OnMrecDefaultFailed(const services::AdError& e) {
    if (mrecDefaultRetry.Advance()) LoadMrecDefault(false);
    FirebaseLogger::BannerCallFail(admob, e.code);
    Debug("Admob mrec_default load fail, message: " + e.message);
}

void AdsController::ShowMrecDefault(RectanglePosition showPos) {
    // A show asked for before the game has loaded is dropped, not remembered: lastShowBanner stays
    // as it was.
    if (!GameManager::gameLoaded) return;
    lastShowBanner = true;
    Debug("Admob banner show: " + std::string(RectanglePositionName(showPos)));
    // None stands for the place in the setup. The offset comes from the setup in both cases, so it
    // also shifts a place the caller named.
    RectanglePosition at = showPos == RectanglePosition::None ? setup.mrec_default_pos : showPos;
    if (!banner) return;
    SetBannerPos(banner.get(), at, setup.mrec_default_offset);
    banner->Show();
}

void AdsController::HideMrecDefault() {
    lastShowBanner = false;
    DebugAd(mrec_default, " hide");
    if (banner) banner->Hide();
}

// ---- the prompts' medium rectangle ---------------------------------------------------------

void AdsController::LoadMrecOpen(bool reset) {
    if (!CanRequestAds()) {
        // Nothing will come; the start-up does not wait for it.
        adCount += 1;
        return;
    }
    std::optional<std::string> unit = mrecOpenRetry.Take(setup.units.mrec_open, reset);
    DebugAd(mrec_open, " request");
    FirebaseLogger::BannerCall(mrec_open);
    // The identifier is given to a view when it is made, so moving on to the next one takes a new
    // view. The old one is destroyed first, and when the list has nothing left to give, the handle
    // stays empty.
    Drop(bannerLanguage);
    if (!unit) {
        adCount += 1;
        return;
    }
    bannerLanguage = MakeBanner(*unit, services::AdSize::MediumRectangle());
    ListenBanner(
        bannerLanguage,
        [this] {
            FirebaseLogger::BannerReady(mrec_open);
            DebugAd(mrec_open, " load success");
            // One walk down the list adds one milestone when it ends. If the first two of three
            // identifiers fail and the third loads, the failures add nothing and adCount rises by
            // 1 here; if the third fails too, OnMrecOpenFailed adds it instead.
            adCount += 1;
            if (!bannerLanguage) return;
            if (showLangBanner)
                bannerLanguage->Show();
            else
                bannerLanguage->Hide();
        },
        [this](const services::AdError& e) { OnMrecOpenFailed(e); });
    SetBannerPos(bannerLanguage.get(), setup.mrec_open_pos, setup.mrec_open_offset);
    bannerLanguage->Load();
    bannerLanguage->Hide();
}

void AdsController::OnMrecOpenFailed(const services::AdError& e) {
    FirebaseLogger::BannerCallFail(mrec_open, e.code);
    DebugAd(mrec_open, " load fail, message: ", e.message);
    if (mrecOpenRetry.Advance())
        LoadMrecOpen(false);
    else
        adCount += 1;
}

void AdsController::ShowMrecOpen() {
    // Unlike ShowMrecDefault this does not wait for gameLoaded, so it also works while the game is
    // still starting.
    showLangBanner = true;
    DebugAd(mrec_open, " show: ");
    if (!bannerLanguage) return;
    // Placed again on every show, because ShowGiftBanner may have moved this same view to the
    // default rectangle's place.
    SetBannerPos(bannerLanguage.get(), setup.mrec_open_pos, setup.mrec_open_offset);
    bannerLanguage->Show();
}

void AdsController::HideMrecOpen() {
    showLangBanner = false;
    DebugAd(mrec_open, " hide");
    if (bannerLanguage) bannerLanguage->Hide();
}

// ---- the small banner ----------------------------------------------------------------------

void AdsController::LoadSmallBanner(bool reset) {
    if (!CanRequestAds()) return;
    std::optional<std::string> unit = smallBannerRetry.Take(setup.units.small_banner, reset);
    DebugAd(small_banner, " request");
    FirebaseLogger::BannerCall(small_banner);
    Drop(bannerSmall);
    if (!unit) return;
    // The width is fixed when the view is made, from the safe width at that moment. A later change
    // of that width reaches the banner only through another LoadSmallBanner, which makes a new
    // view.
    bannerSmall = services::AdNetwork::Get().CreateBanner(
        *unit, services::AdSize::AnchoredAdaptive(services::AdNetwork::Get().SafeWidthDp()),
        setup.small_banner_pos);
    ListenBanner(
        bannerSmall,
        [this] {
            FirebaseLogger::BannerReady(small_banner);
            DebugAd(small_banner, " load success");
            if (!bannerSmall) return;
            bannerSmall->SetPosition(setup.small_banner_pos);
            if (showSmallBanner)
                bannerSmall->Show();
            else
                bannerSmall->Hide();
        },
        [this](const services::AdError& e) { OnSmallBannerFailed(e); });
    bannerSmall->Load();
    bannerSmall->Hide();
}

// The next request is made before this failure is reported, so in the log the second request
// stands ahead of the first failure. No milestone is counted: the start-up does not wait for the
// small banner.
void AdsController::OnSmallBannerFailed(const services::AdError& e) {
    if (smallBannerRetry.Advance()) LoadSmallBanner(false);
    FirebaseLogger::BannerCallFail(small_banner, e.code);
    DebugAd(small_banner, " load fail, message: ", e.message);
}

void AdsController::ShowSmallBanner() {
    if (!GameManager::gameLoaded) return;
    showSmallBanner = true;
    DebugAd(small_banner, " show");
    if (bannerSmall) bannerSmall->Show();
}

void AdsController::HideSmallBanner() {
    showSmallBanner = false;
    DebugAd(small_banner, " hide");
    if (bannerSmall) bannerSmall->Hide();
}

// ---- the gift banner -----------------------------------------------------------------------

void AdsController::ShowGiftBanner() {
    // Borrows whichever rectangle exists, the prompts' one first, and puts it at the default
    // place. The flag that belongs to the chosen view is set, so a load still running ends with
    // the view shown. With neither view, nothing is remembered for later.
    if (bannerLanguage) {
        showLangBanner = true;
        SetBannerPos(bannerLanguage.get(), setup.mrec_default_pos, setup.mrec_default_offset);
        bannerLanguage->Show();
    } else if (banner) {
        lastShowBanner = true;
        SetBannerPos(banner.get(), setup.mrec_default_pos, setup.mrec_default_offset);
        banner->Show();
    }
}

void AdsController::HideGiftBanner() {
    // Chooses the view in the same order as ShowGiftBanner. Keep the two in step, or hiding would
    // reach for a different view than the one shown.
    if (bannerLanguage) {
        showLangBanner = false;
        bannerLanguage->Hide();
    } else if (banner) {
        lastShowBanner = false;
        banner->Hide();
    }
}

}  // namespace flipline
