#pragma once
// The ad controller's set-up, as a game build configures it (assets/data/ads.json): the ad unit
// identifiers of every format, first preferred, the switches and where the banners go.
//
//   {"logDebug": true, "useAppOpen": true, "preloadAdOpen": false,
//    "useMrecDefault": true, "UseMrecOpen": false,
//    "mrec_default_pos": "BottomLeft", "mrec_default_offset": [0, 0], ...,
//    "units": {"inter": ["flipline/inter/high", "flipline/inter/all"], ...}}
//
// Refusals name the file and the key. A format whose list is empty, or missing, never loads.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ads/rectangle_position.h"
#include "services/ad_types.h"

namespace flipline {

using AdUnitList = std::vector<std::string>;

struct AdUnits {
    AdUnitList inter, inter_splash, inter_start, reward, openad;
    AdUnitList mrec_default, mrec_open, small_banner;
    AdUnitList native_default, native_open, native_age, native_inter, native_level, native_daily;
};

struct AdOffset {
    int x = 0, y = 0;
};

struct AdsSetup {
    bool logDebug = true;
    bool useAppOpen = true;
    bool preloadAdOpen = false;
    bool useMrecDefault = true;
    bool UseMrecOpen = false;
    RectanglePosition mrec_default_pos = RectanglePosition::BottomLeft;
    AdOffset mrec_default_offset;
    RectanglePosition mrec_open_pos = RectanglePosition::BottomRight;
    AdOffset mrec_open_offset;
    services::AdPosition small_banner_pos = services::AdPosition::Bottom;
    AdUnits units;
};

class AdsSetupError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kAdsSetupFile = "ads.json";

// Throws AdsSetupError naming the file and the key.
AdsSetup ParseAdsSetup(const std::string& json, const std::string& where);
AdsSetup ReadAdsSetup(const std::string& path);

}  // namespace flipline
