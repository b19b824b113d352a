#pragma once
// What the screen switcher asks of the screens it prepares. A screen derives from PopupBase
// and from the contract of its role; the switcher finds it by that type, so a screen works
// as soon as it exists.
#include <functional>
#include <string>

#include "engine/log.h"

namespace flipline {

struct ItemDataBase;
class DataManager;
class GameManager;
class UIManager;

// The garage (main screen of UIGameState::Garage).
class IGarageScreen {
  public:
    virtual ~IGarageScreen() = default;
    virtual void Init(DataManager* dataManager, GameManager* gameManager, UIManager* ui) = 0;
};

// Level selection (UIGameState::SelectLevel).
class ISelectLevelScreen {
  public:
    virtual ~ISelectLevelScreen() = default;
    virtual void Init(DataManager* dataManager, GameManager* gameManager, UIManager* ui) = 0;
};

// Pause and settings (UIGameState::Setting).
class IPauseScreen {
  public:
    virtual ~IPauseScreen() = default;
    virtual void IsRacing(bool racing) = 0;
};

// Race won (UIGameState::Complete): level numbered from 1, stars 0..3, flips counted.
class ICompleteScreen {
  public:
    virtual ~ICompleteScreen() = default;
    virtual void PrepareData(int level, int star, int flip) = 0;
};

// Crashed (UIGameState::Lose).
class ILoseScreen {
  public:
    virtual ~ILoseScreen() = default;
    virtual void PrepareData(bool useAds, int level) = 0;
    virtual void ShowReviveBtn() = 0;
};

// Popups shown on top of the current main screen.
class IDailyLoginPopup {
  public:
    virtual ~IDailyLoginPopup() = default;
    virtual void Init(DataManager* dataManager) = 0;
};

class ISpinPopup {
  public:
    virtual ~ISpinPopup() = default;
    virtual void InitGacha(DataManager* dataManager) = 0;
};

// Popups the switcher only shows and hides: the type names the role.
class ILanguagePopup {
  public:
    virtual ~ILanguagePopup() = default;
};
class IAgePopup {
  public:
    virtual ~IAgePopup() = default;
};
class IRewardPopup {
  public:
    using Action = std::function<void()>;
    virtual ~IRewardPopup() = default;
    // The garage's offers when gold is short: the part, or one upgrade level (by its icon's
    // picture name), for a rewarded advertisement; `onMain` grants it. A popup that does not
    // make these offers logs them and grants nothing.
    virtual void ShowItemSuggest(const ItemDataBase& item, Action onMain, Action onCancel) {
        (void)item, (void)onMain, (void)onCancel;
        engine::Debug::LogWarning("[RewardPopup] no part offer to show");
    }
    virtual void ShowUpgradeSuggest(const std::string& upgradeThumb, Action onMain,
                                    Action onCancel) {
        (void)onMain, (void)onCancel;
        std::string text = "[RewardPopup] no upgrade offer to show for ";
        text += upgradeThumb;
        engine::Debug::LogWarning(text);
    }
};
class IRatePopup {
  public:
    virtual ~IRatePopup() = default;
};

}  // namespace flipline
