#pragma once
// The login calendar: one box per day with its reward, today's day highlighted, and the claim
// button ("Claim", or "Back" when there is nothing to claim today). The close button shows only
// once the first day has been claimed.
#include <vector>

#include "engine/object.h"
#include "game/ui/message_popup.h"
#include "game/ui/screen_contracts.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace flipline {

class DataManager;

class UIDailyRewardListView : public MessagePopup, public IDailyLoginPopup {
  public:
    engine::RectTransform* contentParent = nullptr;
    engine::Button* closeBtn = nullptr;

    void Init(DataManager* dataManager) override;
    void OnClaim();
    // Position in the calendar of today's claimable day, or -1.
    int currentItem() const { return today_; }

  protected:
    void Awake() override;

  private:
    struct Entry {
        engine::Image* background = nullptr;
        engine::Text* day = nullptr;
        engine::Text* value = nullptr;
    };
    void Build();
    void Fill();

    engine::Ref<DataManager> dataManager_;
    std::vector<Entry> entries_;
    int today_ = -1;
};

UIDailyRewardListView* MakeDailyLoginPopup(engine::Transform* canvasRoot);

}  // namespace flipline
