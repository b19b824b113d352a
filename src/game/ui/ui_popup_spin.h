#pragma once
// The lucky wheel: one sector per prize of the spin catalogue, one free spin while freeSpin > 0
// and further spins for a rewarded advertisement. A spin turns the wheel for 4 s with a
// smootherstep ease and stops with the drawn prize under the pointer; the pointer ticks at
// every sector it passes. The prize the pointer reads is given as the wheel stops and saved at
// once (gold and diamonds also count up on the popup's own counters, bikes and riders are owned
// and selected), so quitting before the popup closes loses nothing. Closing is refused while
// the wheel turns and until the prize has been announced.
//
//   spin->InitGacha(dataManager);   // once, builds the wheel from the catalogue
//   uiManager->ShowSpin(onHide);
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "game/core/enums.h"
#include "game/data/daily_catalogues.h"
#include "game/garage/reward_listener.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class DataManager;
class RewardedButton;
class UIBurst;
class UICurrency;

class UIPopupSpin : public PopupBase, public ISpinPopup {
  public:
    // Makes one sector under its parent: child 0 the prize's picture, child 1 its label.
    using SectorTemplate = std::function<engine::RectTransform*(engine::Transform* parent)>;

    // Scene data.
    engine::Ref<UICurrency> currencyUI;
    engine::Ref<engine::Button> closeBtn, TurnButton;
    engine::Ref<engine::Text> turnLabel, turnHint;
    engine::Ref<RewardedButton> turnAd;
    engine::Ref<engine::RectTransform> Circle, Arrow;
    // The sectors' coloured wedges and the lines between them turn with the wheel, under the
    // sectors' pictures and labels.
    engine::Ref<engine::RectTransform> faceContent;
    engine::Ref<engine::Transform> GachaContent;
    SectorTemplate GachaItem;
    engine::Ref<engine::GameObject> iconVideo, RewardPanel;
    engine::Ref<engine::RectTransform> Reward;
    engine::Ref<engine::Image> imgThumb, imgIcon;
    engine::Ref<engine::GameObject> imgIconPrarent, cardFront, cardBack;
    engine::Ref<engine::Text> _valueSpecal, txtValue, prizeName, ownedNote;
    engine::Ref<UIBurst> animReward;
    // Turned slowly behind the wheel and behind the announced prize.
    engine::Ref<engine::RectTransform> glow, rays;
    // The prizes; the spin catalogue when none are set before InitGacha.
    GachaData gachaData;
    bool randomReward = true;
    int fullCircles = 5;
    float maxLerpRotationTime = 4.0f;
    float glowSpeed = 12.0f;  // degrees per second

    // State.
    int gachaAward = 0;
    float currentSector = 0.0f;

    void InitGacha(DataManager* dataManager) override;
    void OnSpin();
    void OnClose();

    bool isStarted() const { return _isStarted; }
    // From the wheel's stop until the prize has been announced.
    bool awarding() const { return awarding_; }
    float wheelAngle() const { return angle_; }
    const std::vector<float>& sectorAngles() const { return _sectorsAngles; }
    // The prize given last (none before the first spin).
    const RewardModel* lastPrize() const;
    int totalGoldCollect() const { return _totalGoldCollect; }
    int totalDiamondColect() const { return _totalDiamondColect; }
    void setTotalGoldCollect(int value);
    void setTotalDiamondColect(int value);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void BuildWheel();
    void ShowTurnButton();
    void StartSpin();
    void StepSpin(float dt);
    void TickPointer();
    void Give(const RewardModel& prize);
    engine::Routine GiveAward(int prize);
    void FillAnnouncement(const RewardModel& prize);
    void ResetAnnouncement();
    void ShowCardSide(engine::RectTransform& card);
    void OnReward(bool accepted, RewardType type);

    engine::Ref<DataManager> dataManager_;
    RewardListener rewards_;
    std::vector<float> _sectorsAngles;
    std::vector<engine::Ref<engine::GameObject>> built_;
    bool _isStarted = false;
    bool awarding_ = false;
    float _startAngle = 15.0f;
    float _finalAngle = 0.0f;
    float _currentLerpRotationTime = 0.0f;
    float angle_ = 15.0f;
    int _totalGoldCollect = 0;
    int _totalDiamondColect = 0;
    int lastPrize_ = -1;
    int shownFree_ = -1;
};

// The spin popup over the whole screen (hidden), wheel and all; `InitGacha` fills the wheel.
UIPopupSpin* MakeSpinPopup(engine::Transform* canvasRoot);

}  // namespace flipline
