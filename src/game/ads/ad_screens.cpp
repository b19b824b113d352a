/*
 * Builds the two drawing layers for advertisements and passes settings to the services behind
 * them. MakeAdScreens creates the banner layer, then a canvas that holds the overlay and the
 * consent forms, and returns pointers to them. ConfigureAdNetwork reads one settings file and
 * applies it to both the network and the consent service.
 */
#include "game/ads/ad_screens.h"

#include "engine/application.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "game/ads/ad_overlay.h"
#include "game/ads/banner_layer.h"
#include "game/ads/consent_forms.h"
#include "game/core/canvas_scale.h"
#include "game/ui/ui_kit.h"
#include "services/ad_network.h"
#include "services/consent_service.h"

namespace flipline {

namespace {

// Over the splash panel (1000) and every screen: an advertisement or a consent form is the
// SDK's own window on a phone.
constexpr int kBannerSortingOrder = 2000;
// Must stay above the banner order, or banners would be drawn over a full-screen advertisement.
constexpr int kAdSortingOrder = 3000;

void Apply(const services::AdNetworkSettings& settings) {
    services::AdNetwork::Get().Configure(settings);
    services::ConsentService::Get().Configure(settings.consent);
}

}  // namespace

AdScreens MakeAdScreens() {
    AdScreens made;
    made.banners = MakeBannerLayer(kBannerSortingOrder);

    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Ads");
    // The overlay and the consent forms sit on this object, so it has to survive scene loads.
    engine::Object::DontDestroyOnLoad(go);
    go->AddComponent<engine::Canvas>()->setSortingOrder(kAdSortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(ui_kit::kReferenceResolution);
    scaler->setMatchWidthOrHeight(1.0f);
    go->AddComponent<CanvasScale>();
    made.canvas = go->transform();
    made.overlay = MakeAdOverlay(go->transform());
    made.consent = MakeConsentForms(go->transform());
    return made;
}

void ConfigureAdNetwork(const std::string& path) {
    if (!path.empty()) {
        Apply(services::ReadAdNetworkSettings(path));
        return;
    }
    std::string local =
        engine::files::Join(engine::Application::persistentDataPath(), "ad_network.json");
    if (!engine::files::Exists(local)) return;
    try {
        // The file is read before Apply starts, so a settings error leaves both services
        // unchanged.
        Apply(services::ReadAdNetworkSettings(local));
    } catch (const services::AdSettingsError& e) {
        engine::Debug::LogError(std::string("[AdNetwork] ") + e.what() +
                                "; the default settings stand");
    }
}

}  // namespace flipline
