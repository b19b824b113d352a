#pragma once
// The vocabulary shared by every part of the game. Values are fixed: several are stored in the
// save file or passed between screens by number.
#include <cstdint>
#include <string_view>

namespace flipline {

// Why a rewarded advertisement is shown; the screen that asked acts only on its own value.
enum class RewardType : int32_t {
    None = 0,
    X3Gold = 1,
    GiftReward = 2,
    ReviveCrash = 3,
    ClaimBikeGara = 4,
    ClamCharacterGara = 5,
    Spin = 6,
    FreeGoldGara = 7,
    ClaimItemCustomize = 8,
};

// How a bike, rider, colour, rim or wheel is obtained.
enum class UnlockType : int32_t {
    None = 0,
    SoftCurrency = 1,
    HardCurrency = 2,
    Level = 3,
    Reward = 4,
    DailyLogin = 5,
};

// The main screen shown by the screen switcher.
enum class UIGameState : int32_t {
    NONE = 0,
    Garage = 1,
    Setting = 2,
    Lose = 3,
    Complete = 4,
    Ingame = 5,
    SelectLevel = 6,
};

// Tutorial steps whose completion is stored.
enum class TutorialID : int32_t {
    None = 0,
    Brake = 1,
    FlipRight = 2,
    FlipLeft = 3,
    Upgrade = 4,
    Gas = 5,
};
inline constexpr int kTutorialIdCount = 6;

enum class ControlType : int32_t { Button = 0, Tilt = 1 };

enum class ToastType : int32_t { Notice = 0, Error = 1 };

enum class GachaType : int32_t { GOLD = 0, DIAMOND = 1, NEWCAR = 2, NEWCHARACTER = 3 };

// Declared for completeness of the stored vocabulary; nothing acts on them.
enum class ItemType : int32_t { GOLD = 0, DIAMOND = 1, NITRO = 2 };
enum class CarClass : int32_t { A = 0, B = 1, C = 2, D = 3, S = 4 };

// Names as declared (used in stored keys and analytics texts).
std::string_view EnumName(RewardType v);
std::string_view EnumName(UnlockType v);
std::string_view EnumName(UIGameState v);
std::string_view EnumName(TutorialID v);
std::string_view EnumName(ControlType v);
std::string_view EnumName(ToastType v);
std::string_view EnumName(GachaType v);

}  // namespace flipline
