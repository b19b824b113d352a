#pragma once
// The garage's screen states: which sub-screen is up, and which panel the bike screen shows.
#include <cstdint>

namespace flipline {

enum class UIGaraSelectState : int32_t { None = 0, Home = 1, SelectBike = 2, SelectCharacter = 3 };

enum class BikeCustomizeUI : int32_t {
    Default = 0,
    Upgrade = 1,
    ColorShop = 2,
    RimShop = 3,
    WheelShop = 4,
    None = 5,
};
inline constexpr int kBikeCustomizePanels = 5;

}  // namespace flipline
