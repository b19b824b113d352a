/*
 * Converts screen and view measures into a banner position in dp, without keeping any state. Both
 * placement functions replace a zero scale or safe width with a fallback, divide the view's pixels
 * by the scale, and return an anchor, a point, or Unchanged when the banner should stay put.
 */
#include "game/ads/banner_placement.h"

#include <algorithm>

namespace flipline {

namespace {

constexpr float kFallbackScale = 2.8125f;
constexpr float kFallbackSafeWidth = 384.0f;

float Scale(const BannerMetrics& m) {
    return m.deviceScale == 0 ? kFallbackScale : m.deviceScale;
}
float SafeWidth(const BannerMetrics& m) {
    return m.safeWidthDp == 0 ? kFallbackSafeWidth : m.safeWidthDp;
}

BannerPlacement Anchored(services::AdPosition p) {
    BannerPlacement out;
    out.kind = BannerPlacement::Kind::Anchored;
    out.anchor = p;
    return out;
}

}  // namespace

BannerPlacement PlaceRectangle(RectanglePosition position, AdOffset offset,
                               const BannerMetrics& m) {
    using services::AdPosition;
    const float scale = Scale(m);
    const float safeWidth = SafeWidth(m);
    // The ratio is at least 1, so it divides in landscape and multiplies in portrait: 800 dp wide
    // at ratio 2 gives a height of 400.
    const float screenHeight = m.landscape ? safeWidth / m.screenRatio : safeWidth * m.screenRatio;
    const int bannerWidth = int(m.viewWidthPx / scale);
    const int bannerHeight = int(m.viewHeightPx / scale);
    // With a height of 400 and a banner of 250 this is 75; an offset y of 10 then gives 65, higher
    // up.
    const int centreY = int(float(int(screenHeight - float(bannerHeight))) * 0.5f);
    BannerPlacement out;
    switch (position) {
        case RectanglePosition::None:
            return out;
        case RectanglePosition::Center:
            return Anchored(AdPosition::Center);
        case RectanglePosition::Top:
            return Anchored(AdPosition::Top);
        case RectanglePosition::Bottom:
            return Anchored(AdPosition::Bottom);
        case RectanglePosition::TopLeft:
            return Anchored(AdPosition::TopLeft);
        case RectanglePosition::TopRight:
            return Anchored(AdPosition::TopRight);
        case RectanglePosition::BottomLeft:
            return Anchored(AdPosition::BottomLeft);
        case RectanglePosition::BottomRight:
            return Anchored(AdPosition::BottomRight);
        case RectanglePosition::Left:
            out.kind = BannerPlacement::Kind::Point;
            out.x = offset.x;
            out.y = centreY - offset.y;
            return out;
        case RectanglePosition::Right:
            out.kind = BannerPlacement::Kind::Point;
            out.x = int(safeWidth - float(bannerWidth)) + offset.x;
            out.y = centreY - offset.y;
            return out;
    }
    return out;
}

BannerPlacement PlaceSmallBanner(const BannerMetrics& m) {
    BannerPlacement out;
    // The width test also guards the division by safeAreaWidthPx below.
    if (m.safeAreaHeightPx == m.screenHeightPx || m.safeAreaWidthPx <= 0) return out;
    const float scale = Scale(m);
    const float safeWidth = SafeWidth(m);
    const int bannerWidth = int(m.viewWidthPx / scale);
    const int bannerHeight = int(m.viewHeightPx / scale);
    out.kind = BannerPlacement::Kind::Point;
    // A banner wider than the safe width starts at 0 instead of off the left edge.
    out.x = std::max(0, int(float(int(safeWidth - float(bannerWidth))) * 0.5f));
    // Widens the safe width to the full screen before taking the height: 800 * (2500 / 2000) / 2 =
    // 500, so a 50 dp banner sits at y = 450.
    float fullHeight = safeWidth * (m.screenWidthPx / m.safeAreaWidthPx) / m.screenRatio;
    out.y = int(fullHeight - float(bannerHeight));
    return out;
}

}  // namespace flipline
