/*
 * Maps enum values to their names by using the number as an index into one constexpr table per
 * enum. Table order therefore has to follow the enum's numbering, which starts at 0 and has no
 * gaps. The returned views point at string literals, so they stay valid for the whole run.
 */
#include "game/core/enums.h"

#include <array>

namespace flipline {

namespace {
template <size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, int32_t v) {
    // The sign is tested before the cast, which would turn -1 into a huge index. With six names, 5
    // gives the last one and 6 gives an empty view.
    return v >= 0 && static_cast<size_t>(v) < N ? names[static_cast<size_t>(v)] : "";
}
}  // namespace

std::string_view EnumName(RewardType v) {
    // Position is the value: Spin is 6 and stands seventh. Raising the size without adding a name
    // still compiles and leaves an empty view in the last slot.
    static constexpr std::array<std::string_view, 9> n{
        "None",        "X3Gold",        "GiftReward",
        "ReviveCrash", "ClaimBikeGara", "ClamCharacterGara",
        "Spin",        "FreeGoldGara",  "ClaimItemCustomize"};
    return Pick(n, static_cast<int32_t>(v));
}

std::string_view EnumName(UnlockType v) {
    static constexpr std::array<std::string_view, 6> n{"None",  "SoftCurrency", "HardCurrency",
                                                       "Level", "Reward",       "DailyLogin"};
    return Pick(n, static_cast<int32_t>(v));
}

std::string_view EnumName(UIGameState v) {
    static constexpr std::array<std::string_view, 7> n{"NONE",     "Garage", "Setting",    "Lose",
                                                       "Complete", "Ingame", "SelectLevel"};
    return Pick(n, static_cast<int32_t>(v));
}

std::string_view EnumName(TutorialID v) {
    static constexpr std::array<std::string_view, 6> n{"None",     "Brake",   "FlipRight",
                                                       "FlipLeft", "Upgrade", "Gas"};
    return Pick(n, static_cast<int32_t>(v));
}

std::string_view EnumName(ControlType v) {
    static constexpr std::array<std::string_view, 2> n{"Button", "Tilt"};
    return Pick(n, static_cast<int32_t>(v));
}

std::string_view EnumName(ToastType v) {
    static constexpr std::array<std::string_view, 2> n{"Notice", "Error"};
    return Pick(n, static_cast<int32_t>(v));
}

std::string_view EnumName(GachaType v) {
    static constexpr std::array<std::string_view, 4> n{"GOLD", "DIAMOND", "NEWCAR", "NEWCHARACTER"};
    return Pick(n, static_cast<int32_t>(v));
}

}  // namespace flipline
