// Probes of advertising and consent: what the ad overlay shows, what the controller has ready,
// what the ad network's own request log holds and how consent stands.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/ads/ad_overlay.h"
#include "game/ads/ads_controller.h"
#include "game/ads/banner_layer.h"
#include "game/ads/consent_forms.h"
#include "game/driver/builtin_probes.h"
#include "services/ad_network.h"
#include "services/consent_service.h"

namespace flipline::driver {

namespace {

// Probe values are compared as text, so flags are spelled the way a script writes them.
std::string Bool(bool b) {
    return b ? "true" : "false";
}

// Null both when the network has no surface and when its surface is of another type, since
// dynamic_cast gives null for either. Callers must test it; the probes below turn it into an error
// reading.
AdOverlay* Overlay() {
    return dynamic_cast<AdOverlay*>(services::AdNetwork::Get().surface());
}

// Gives the controller probes one shared error for the time before the controller exists. The
// callback runs before this returns, which is why the lambdas passed in may capture the probe's
// argument by reference.
ProbeReading WithController(const std::function<ProbeReading(AdsController&)>& read) {
    AdsController* ads = AdsController::Instance();
    if (!ads) return ProbeReading::Error("there is no ad controller yet");
    return read(*ads);
}

ProbeReading Ready(AdsController& ads, const std::string& what) {
    if (what == "rewarded") return ProbeReading::Value(Bool(ads.IsRewardReady()));
    // A missing inter reads as "false", not as an error.
    if (what == "interstitial") return ProbeReading::Value(Bool(ads.inter && ads.inter->CanShow()));
    if (what == "splash") return ProbeReading::Value(Bool(ads.IsInterSplashReady()));
    if (what == "app_open") return ProbeReading::Value(Bool(ads.OpenAdsReady()));
    return ProbeReading::Error("ads.ready takes rewarded, interstitial, splash or app_open, not '" +
                               what + "'");
}

// Picks the view by name, then answers in order: "none" for an empty handle, "shown" when the
// banner layer has a placeholder for that view, otherwise "hidden" with a note that tells a loaded
// view from one still without an advertisement.
ProbeReading Banner(AdsController& ads, const std::string& name) {
    AdsController::BannerHandle view;
    if (name == AdsController::mrec_default)
        view = ads.banner;
    else if (name == AdsController::mrec_open)
        view = ads.bannerLanguage;
    else if (name == AdsController::small_banner)
        view = ads.bannerSmall;
    else
        return ProbeReading::Error("ads.banner takes mrec_default, lang_banner or small_banner");
    if (!view) return ProbeReading::Value("none", "it was never made");
    auto* layer = engine::FindObjectOfType<BannerLayer>();
    // Without a BannerLayer in the scene nothing counts as drawn, so even a loaded banner reads
    // "hidden".
    bool drawn = layer && layer->PlaceholderOf(view.get());
    if (drawn) return ProbeReading::Value("shown");
    return ProbeReading::Value("hidden", view->loaded() ? "loaded, not shown" : "not loaded");
}

// Lines of the network's request log (every run on this data folder), of one event or all.
ProbeReading LogLines(const std::string& event) {
    // A log that cannot be opened yields no lines, so the answer is then 0 and not an error.
    std::ifstream in(services::AdNetwork::Get().requestLogPath());
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        // With no event named, a line counts without being parsed, even if it is not valid JSON.
        if (event.empty()) {
            ++count;
            continue;
        }
        // The last argument turns parse exceptions off: a broken line, such as one cut short,
        // comes back discarded and is skipped. An object without an event field gives an empty
        // text, which cannot match because the event asked for is not empty here.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("event", "") == event) ++count;
    }
    return ProbeReading::Value(std::to_string(count));
}

// A page without a case of its own reads as "hidden".
std::string FormName(ConsentForms::Page p) {
    switch (p) {
        case ConsentForms::Page::Consent:
            return "consent";
        case ConsentForms::Page::Manage:
            return "manage";
        case ConsentForms::Page::PrivacyOptions:
            return "privacy";
        default:
            return "hidden";
    }
}

}  // namespace

// The probes fetch the overlay, controller, services and forms when they are read, not here, so
// they can be registered before those objects exist.
void RegisterAdProbes(DriverProbes& probes) {
    probes.Register("ads.showing", [](const std::string&) {
        AdOverlay* o = Overlay();
        if (!o) return ProbeReading::Error("nothing draws full-screen advertisements");
        // An overlay with nothing on it is a valid answer, "none"; only a missing overlay is an
        // error.
        auto f = o->showing();
        return ProbeReading::Value(f ? services::AdFormatName(*f) : "none");
    });
    probes.Register("ads.closable", [](const std::string&) {
        AdOverlay* o = Overlay();
        if (!o) return ProbeReading::Error("nothing draws full-screen advertisements");
        return ProbeReading::Value(Bool(o->closable()));
    });
    probes.Register("ads.ready", [](const std::string& what) {
        return WithController([&](AdsController& ads) { return Ready(ads, what); });
    });
    probes.Register("ads.count", [](const std::string&) {
        return WithController(
            [](AdsController& ads) { return ProbeReading::Value(std::to_string(ads.adCount)); });
    });
    probes.Register("ads.banner", [](const std::string& name) {
        return WithController([&](AdsController& ads) { return Banner(ads, name); });
    });
    probes.Register("ads.log", [](const std::string& event) { return LogLines(event); });
    probes.Register("ads.timescale", [](const std::string&) {
        char text[32];
        // %g drops trailing zeros, so a scale of 1 reads "1" and a half reads "0.5". Its six
        // significant digits fit easily in the buffer.
        std::snprintf(text, sizeof text, "%g", double(engine::Time::timeScale()));
        return ProbeReading::Value(text);
    });
    probes.Register("consent.status", [](const std::string&) {
        return ProbeReading::Value(
            services::ConsentStatusName(services::ConsentService::Get().consentStatus()));
    });
    probes.Register("consent.choice", [](const std::string&) {
        auto c = services::ConsentService::Get().choice();
        return ProbeReading::Value(c ? services::ConsentChoiceName(*c) : "none");
    });
    probes.Register("consent.form", [](const std::string&) {
        auto* forms = engine::FindObjectOfType<ConsentForms>();
        if (!forms) return ProbeReading::Error("nothing draws the consent forms");
        return ProbeReading::Value(FormName(forms->page()));
    });
}

}  // namespace flipline::driver
