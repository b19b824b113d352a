#pragma once
// Where the ad network's advertisements and the consent forms are drawn: a canvas of banner
// placeholders over the game's screens, and above everything a canvas with the full-screen
// advertisement overlay and the consent forms.
#include <string>

namespace engine {
class Transform;
}

namespace flipline {

class AdOverlay;
class BannerLayer;
class ConsentForms;

struct AdScreens {
    // The canvas above everything; the native interstitial is made on it too.
    engine::Transform* canvas = nullptr;
    AdOverlay* overlay = nullptr;
    ConsentForms* consent = nullptr;
    BannerLayer* banners = nullptr;
};

// Both canvases live for the whole run.
AdScreens MakeAdScreens();

// The ad network's and consent service's settings: from `path` when given (an unusable file
// throws services::AdSettingsError), else from ad_network.json in the data folder when there
// is one (an unusable one is logged and the defaults stand); with neither, they stay as they
// are.
void ConfigureAdNetwork(const std::string& path);

}  // namespace flipline
