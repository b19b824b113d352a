#pragma once
// Internal to the analytics logger: parameter names, value formats and the debug line.
#include <cstdint>
#include <string>
#include <string_view>

#include "services/analytics_event.h"

namespace flipline::logger_detail {

using Param = services::EventParameter;

// Parameter names as the reports expect them.
namespace param {
inline constexpr const char* kNetwork = "network";
inline constexpr const char* kMode = "mode_id";
inline constexpr const char* kLevel = "level_id";
inline constexpr const char* kCar = "car_id";
inline constexpr const char* kStar = "star";
inline constexpr const char* kTime = "time_play";
inline constexpr const char* kAdType = "TypeAds";
inline constexpr const char* kError = "Error";
inline constexpr const char* kPlacement = "Placement";
inline constexpr const char* kName = "name";
inline constexpr const char* kSku = "sku";
inline constexpr const char* kItem = "name_item";
inline constexpr const char* kBuyType = "type_buy";
inline constexpr const char* kAdId = "ad_id";
inline constexpr const char* kIngameAdId = "ad_ingame_id";
inline constexpr const char* kIngameAdName = "ad_ingame_name";
inline constexpr const char* kFailType = "fail_type";
inline constexpr const char* kFailedObject = "ground";
inline constexpr const char* kUpgradeType = "Upgrade_Type";
inline constexpr const char* kFailLocation = "fail_location";
}  // namespace param

// The analytics service's own names for its standard events and parameters.
namespace standard {
inline constexpr const char* kLevelUp = "level_up";
inline constexpr const char* kLevelName = "level_name";
inline constexpr const char* kCharacter = "character";
inline constexpr const char* kEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr const char* kSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* kValue = "value";
inline constexpr const char* kCurrency = "currency";
inline constexpr const char* kVirtualCurrencyName = "virtual_currency_name";
}  // namespace standard

// A whole number sent as text ("5", "-3").
inline Param TextParam(const char* name, int64_t value) {
    return Param(name, std::to_string(value));
}
inline Param TextParam(const char* name, std::string_view value) {
    return Param(name, std::string(value));
}

// "{0:00}": at least two digits (5 -> "05", 123 -> "123", -5 -> "-05").
std::string TwoDigits(int32_t number);

// Writes prefix + text to the engine log when the manager's debug switch is on.
void DebugLine(std::string_view text);

// "<operation>, Parameter (mode_id: m, level_id: l, car_id: c" without the closing bracket.
std::string RaceDebugHead(std::string_view operation, int32_t mode, int32_t level, int32_t car);

}  // namespace flipline::logger_detail
