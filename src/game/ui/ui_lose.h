#pragma once
// The screen after a crash (UIGameState::Lose): a revive at the last checkpoint, free once per
// race and afterwards for a rewarded advertisement, and the way home (not on the first level).
#include "engine/event.h"
#include "engine/object.h"
#include "game/core/enums.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class AdsController;
class UIAnimBase;

class UILose : public PopupBase, public ILoseScreen {
  public:
    // Scene data.
    engine::Ref<engine::Button> homeBtn;
    // Revive for an advertisement; its parent is what shows or hides.
    engine::Ref<engine::Button> reviveBtn;
    engine::Ref<engine::Button> reviveFreeBtn;
    // The home button's pop-in (plays only when it is offered).
    engine::Ref<UIAnimBase> nextBtnAnim;
    // Says where a revive brings the rider back.
    engine::Ref<engine::Text> reviveText;

    // Kept, but nothing on the screen depends on it.
    bool useAds = true;
    bool useHomeBtn = true;

    void PrepareData(bool useAds, int level) override;
    void ShowReviveBtn() override;
    void OnClickHome();
    void OnRevive();
    void OnReviveFree();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShowFinished() override;

  private:
    void ShowRevivePlace();
    void OnEntryStarting();
    void OnReward(RewardType type);
    // Back to the race at the last checkpoint, when there is a race.
    void ReviveRace();

    engine::Ref<AdsController> rewardAds_;
    engine::Event<bool, RewardType>::Id rewardListener_ = 0;
};

// The lose screen under the canvas root, hidden; the caller puts it into the switcher's main
// screens.
UILose* MakeLoseScreen(engine::Transform* canvasRoot);

}  // namespace flipline
