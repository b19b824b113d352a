#pragma once
// The screen switcher on the UI canvas root: one main screen per UIGameState (the panels of
// `gameUI`, by their `state`), put up one at a time, and the show operations for the result
// screens, prompts and popups. Popups are shown on top of the current main screen and do not
// change `lastStateActive`.
//
// Screens are found by their role (screen_contracts.h): a screen joins as soon as it exists.
#include <functional>
#include <map>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/core/enums.h"
#include "game/ui/popup_types.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace flipline {

class DataManager;
class GameManager;
class PopupBase;
class UIToast;

class UIManager : public engine::Behaviour {
  public:
    using Action = std::function<void()>;

    static UIManager* Instance();
    // The canvas root (taken from the first manager, or set by the canvas builder).
    static engine::Transform* RootTransform();
    static engine::RectTransform* RootRectTransform();
    static void SetRoot(engine::RectTransform* root);
    // Base position added to the screen-edge positions.
    static engine::Vector2 startAnchoredPosition2D();

    // Scene data: every main screen.
    std::vector<engine::Ref<PopupBase>> gameUI;
    // Popups; the missing ones are found by type in InitGame.
    engine::Ref<PopupBase> dailyRewardUI, pupSelectLanguage, pupSelectAge, popupReward, popupRate,
        popupSpin;
    engine::Ref<UIToast> toast;
    // Taken from the state map by InitGame.
    engine::Ref<PopupBase> uiPause, uiComplete, uiLose;

    std::map<UIGameState, engine::Ref<PopupBase>> gameStatesUI;
    UIGameState lastStateActive = UIGameState::NONE;

    // Registers the main screens, hides every panel, prepares the garage, level selection and
    // spin screens; ends one frame later.
    engine::Routine InitGame(DataManager* dataManager, GameManager* gameManager);
    void SetUIActive(UIGameState state);
    PopupBase* ScreenFor(UIGameState state) const;

    void ShowSetting(bool isRacing);
    void ShowComplete(int level, int star, int flip);
    // Fills the result screen (and pays its gold) without putting it up; ShowPreparedComplete
    // puts it up later.
    void PrepareComplete(int level, int star, int flip);
    void ShowPreparedComplete();
    void ShowLose(bool useAds, int level);
    void ShowLanguePopup(Action onHide);
    void ShowChooseAgePopup(Action onHide);
    void ShowSpin(Action onHide);
    // Only when there is a rating prompt; otherwise `onHide` never runs.
    void ShowRate(Action onHide);
    void ShowDailyLogin(DataManager* dataManager, Action onHide);

    bool isRace() const { return lastStateActive == UIGameState::Ingame; }

    // The anchored position of a panel placed at `position`: beyond a screen edge (clear of
    // it by kEdgeMargin), or the root's own position.
    static engine::Vector2 GetPosBy(const engine::RectTransform* rectTransform,
                                    MoveDirection position);
    static constexpr float kEdgeMargin = 200.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ResolvePopups();
    void RegisterMainScreens();
    void PrepareScreens(DataManager* dataManager, GameManager* gameManager);
    // Shows a popup that the game expects to exist; a missing one is logged.
    void ShowRequired(PopupBase* popup, const char* what, Action onHide);
};

}  // namespace flipline
