#pragma once
// Where a medium rectangle or the small banner goes, in dp, from the device's measures: the
// arithmetic of SetBannerPos and SetSmallBannerPos, kept apart so it can be checked alone.
#include "game/ads/ads_setup.h"
#include "game/ads/rectangle_position.h"
#include "services/ad_types.h"

namespace flipline {

struct BannerMetrics {
    float deviceScale = 0;  // pixels per dp as the SDK reports it; 0 is taken as 2.8125
    float safeWidthDp = 0;  // the SDK's safe width; 0 is taken as 384
    float screenRatio = 1;  // larger side over smaller side
    bool landscape = true;
    float viewWidthPx = 0, viewHeightPx = 0;
    // For the small banner: the screen and its safe area in pixels.
    float screenWidthPx = 0, screenHeightPx = 0;
    float safeAreaWidthPx = 0, safeAreaHeightPx = 0;
};

struct BannerPlacement {
    enum class Kind { Unchanged, Anchored, Point };
    Kind kind = Kind::Unchanged;
    services::AdPosition anchor = services::AdPosition::Top;
    int x = 0, y = 0;  // dp from the top-left, for Point
};

// SetBannerPos: anchored positions map to the SDK's anchors (offset ignored); Left and Right
// centre the view vertically at that edge, moved by the offset (a positive y moves it up).
BannerPlacement PlaceRectangle(RectanglePosition position, AdOffset offset, const BannerMetrics& m);
// SetSmallBannerPos: centred on the bottom edge of the full screen, below the safe area; left
// where it is on a screen whose safe area is as tall as the screen.
BannerPlacement PlaceSmallBanner(const BannerMetrics& m);

}  // namespace flipline
