#pragma once
// The vocabulary of the local ad network (services/ad_network.h): formats, errors, paid values,
// sizes and the pictures of an advertisement's creative.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, Native };
inline constexpr AdFormat kAllAdFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded,
                                             AdFormat::AppOpen, AdFormat::Banner, AdFormat::Native};

// "interstitial", "rewarded", "app_open", "banner", "native".
const char* AdFormatName(AdFormat format);
std::optional<AdFormat> AdFormatByName(std::string_view name);

// Load error codes, as the SDK numbers them.
enum class AdLoadError { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };
// "internal_error", "invalid_request", "network", "no_fill".
const char* AdLoadErrorName(AdLoadError error);
std::optional<AdLoadError> AdLoadErrorByName(std::string_view name);

// Show error codes of full-screen content.
enum class AdShowError { InternalError = 1, AdReused = 2, NotReady = 3, AppNotInForeground = 4 };

struct AdError {
    int code = 0;
    std::string message;
};

// What one impression paid, in millionths of the currency unit.
struct AdValue {
    enum class Precision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    int64_t valueMicros = 0;
    std::string currencyCode;
    Precision precision = Precision::Estimated;
};

// What a rewarded advertisement gives, as the network's dashboard configures it.
struct AdReward {
    std::string type = "coins";
    int amount = 1;
};

// Density-independent pixels (1/160 inch).
struct AdSize {
    int widthDp = 0, heightDp = 0;
    static AdSize MediumRectangle() { return {300, 250}; }
    static AdSize Banner() { return {320, 50}; }
    // The anchored adaptive banner for a screen `widthDp` wide: the height grows with the width
    // within the standard limits.
    static AdSize AnchoredAdaptive(int widthDp);
};

// Anchored places on the screen; Custom: at x, y dp from the top-left corner.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Custom };

// RGBA pixels, row by row from the top-left.
struct AdPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

// What an advertisement says and shows. Made up by the local network from a short list of
// invented advertisers; the pictures are drawn for each one.
struct AdCreative {
    std::string advertiser;
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string store;
    std::string price;
    double starRating = 0.0;  // 0..5
    AdPicture icon;
    AdPicture image;
    AdPicture adChoicesLogo;
    uint32_t accent = 0xFF8A1F;  // the advertiser's colour, 0xRRGGBB
};

}  // namespace services
