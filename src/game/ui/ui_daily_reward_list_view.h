#pragma once
// The login calendar: one tile per day of the calendar, today's day highlighted, the days
// claimed marked. The claim button reads "Claim" when today's day can be claimed and "Back"
// otherwise; the close button shows once the first day has been claimed. What can be claimed
// is worked out again each time it opens (DailyRules::ClaimableNow), so a day is paid once
// and the next one only comes with a new UTC day.
//
//   uiManager->ShowDailyLogin(dataManager, onHide);   // Init, then shown
#include <functional>
#include <vector>

#include "engine/object.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class DataManager;
class UIBurst;
class UIDailyRewardItem;
struct DailyRewardItem;

class UIDailyRewardListView : public PopupBase, public IDailyLoginPopup {
  public:
    using ItemTemplate = std::function<UIDailyRewardItem*(engine::Transform* parent)>;

    // Scene data.
    engine::Ref<engine::RectTransform> contentParent;
    ItemTemplate itemTemplate;
    engine::Ref<engine::Button> claimButton, closeBtn;
    engine::Ref<engine::Text> btntext;
    engine::Ref<UIBurst> claimBurst;
    // Seconds the claimed day is shown marked before the calendar closes.
    float closeDelay = 0.6f;

    std::vector<engine::Ref<UIDailyRewardItem>> uiList;

    void Init(DataManager* dataManager) override;
    void OnClaim();
    void OnCloseClick();
    // Today's claimable entry, or none.
    UIDailyRewardItem* currentItem() const { return currentItem_.get(); }

  protected:
    void Awake() override;

  private:
    void Build(std::vector<DailyRewardItem>& days);
    void FillAll();
    void Grant(const DailyRewardItem& day, bool wasOwned);
    void CloseSoon();

    engine::Ref<DataManager> dataManager_;
    const std::vector<DailyRewardItem>* list_ = nullptr;
    engine::Ref<UIDailyRewardItem> currentItem_;
    // Shown once the calendar has finished hiding after a claim (a bike day's gift card).
    Action giftOnClose_;
    bool closing_ = false;
};

// The calendar popup under `canvasRoot`, hidden; its name is "DailyLogin".
UIDailyRewardListView* MakeDailyLoginPopup(engine::Transform* canvasRoot);

}  // namespace flipline
