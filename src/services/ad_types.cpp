/*
 * Translates formats and load errors to and from their text names through two constant tables,
 * searched in order, and works out the size of an anchored banner.
 */
#include "services/ad_types.h"

#include <algorithm>

namespace services {

namespace {

template <class E, size_t N>
std::optional<E> ByName(const std::pair<E, const char*> (&table)[N], std::string_view name) {
    for (const auto& [value, text] : table)
        if (name == text) return value;
    return std::nullopt;
}

template <class E, size_t N>
const char* NameOf(const std::pair<E, const char*> (&table)[N], E value) {
    for (const auto& [v, text] : table)
        if (v == value) return text;
    // A value not in the table gets the first entry's name, so the order of the tables matters:
    // "interstitial" and "internal_error" are the fallbacks.
    return table[0].second;
}

constexpr std::pair<AdFormat, const char*> kFormats[] = {
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::AppOpen, "app_open"},
    {AdFormat::Banner, "banner"},
    {AdFormat::Native, "native"},
};

constexpr std::pair<AdLoadError, const char*> kLoadErrors[] = {
    {AdLoadError::InternalError, "internal_error"},
    {AdLoadError::InvalidRequest, "invalid_request"},
    {AdLoadError::NetworkError, "network"},
    {AdLoadError::NoFill, "no_fill"},
};

}  // namespace

const char* AdFormatName(AdFormat format) {
    return NameOf(kFormats, format);
}

std::optional<AdFormat> AdFormatByName(std::string_view name) {
    return ByName(kFormats, name);
}

const char* AdLoadErrorName(AdLoadError error) {
    return NameOf(kLoadErrors, error);
}

std::optional<AdLoadError> AdLoadErrorByName(std::string_view name) {
    return ByName(kLoadErrors, name);
}

// The height is 15 percent of the width in whole numbers, then clamped: 320 gives 48, raised to
// 50; 411 gives 61; 800 gives 120, cut to 90.
AdSize AdSize::AnchoredAdaptive(int widthDp) {
    // Phones get 50 dp, wide screens up to 90 dp.
    int height = std::clamp(widthDp * 15 / 100, 50, 90);
    return {widthDp, height};
}

}  // namespace services
