#pragma once
// The result screen of a won level (UIGameState::Complete): the level's gold with its star and
// flip bonuses, credited as soon as the screen is prepared, an offer to multiply it (x3 for a
// rewarded advertisement, or a free x2 on the first win of the game) and the ways on: the next
// level or home. Stars pop in one by one once the entry has finished. Beside them, the race's
// time and the level's best, with "NEW BEST!" when this run beat it. Confetti rains around the
// card as it comes in.
#include <optional>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "game/race/best_run_keeper.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class AdsController;
class DataManager;
class ResultConfetti;
class RewardedButton;
class UIAnimBase;

class UIComplete : public PopupBase, public ICompleteScreen {
  public:
    // Scene data.
    engine::Ref<engine::Button> homeBtn, nextBtn, watchAdsBtn;
    engine::Ref<engine::Text> title;  // "LEVEL n"
    engine::Ref<engine::Text> mission, star, flip, total, x3RewardText;
    engine::Ref<engine::Text> multiplierText;  // "x3" / "x2" on the multiply button
    engine::Ref<engine::Image> x3Reward;       // the multiply button's face
    engine::SpritePtr x3RewardImage, x2RewardImage;
    engine::Ref<engine::GameObject> adIcon;
    // Shows the multiply button as unavailable while no rewarded advertisement is ready.
    engine::Ref<RewardedButton> watchAdsLook;
    std::vector<engine::Ref<engine::GameObject>> starList;
    engine::Ref<UIAnimBase> adsBtnAnim, nextBtnAnim, homeBtnAnim;
    // The race's time and the level's best ("--:--.--" when unknown), the badge of a new best
    // and the chips that hold them (hidden when the race kept no times).
    engine::Ref<engine::Text> timeText, bestText;
    engine::Ref<UIAnimBase> newBestBadge;
    engine::Ref<engine::GameObject> timeChip, bestChip;
    engine::Ref<ResultConfetti> confetti;
    // Taken from DataManager::Instance() when unset.
    DataManager* dataManager = nullptr;

    // State of the last preparation.
    int scaleAdsValue = 3;
    bool tutlevel2 = false;
    bool useAdsReward = true;
    int _currentStar = 0;
    float startReward = 0.0f;
    int flipReward = 0;
    int totalReward = 0;
    int totalX3Reward = 0;
    // The pop-in of each badge (its first child that has one), gathered before the first frame.
    std::vector<engine::Ref<UIAnimBase>> starAnim;

    // `level` counts from 1, `star` 0..3, `flip` the flips of the race.
    void PrepareData(int level, int star, int flip) override;
    // What the time chips show (PrepareData takes them from the race that just finished).
    void ShowTimes(const std::optional<RaceTimes>& times);
    void OnX3Reward();
    void BackToHome();
    void OnNextClick();
    void OnWatchAdsClick();

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnShowFinished() override;
    void OnHideStarting() override;

  private:
    DataManager* Data();
    void OnEntryStarting();
    void SubscribeReward();
    void UnsubscribeReward();
    void PopIn();

    bool newBest_ = false;

    engine::Ref<AdsController> rewardAds_;
    engine::Event<bool, RewardType>::Id rewardListener_ = 0;
    bool claimed_ = false;
};

// The result screen under the canvas root, hidden; the caller puts it into the switcher's
// main screens.
UIComplete* MakeCompleteScreen(engine::Transform* canvasRoot);

}  // namespace flipline
