#pragma once
// Level selection (UIGameState::SelectLevel): every level of the level list on pages of ten,
// two rows of five, each with its picture, number, stars and lock. Pressing a level reached
// makes it the current one; pressing it again, or PLAY, races it. The page buttons scroll ten
// levels on; the levels pop in one after another as the screen comes up.
//
//   uiManager->SetUIActive(UIGameState::SelectLevel);
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object.h"
#include "game/ui/screen_contracts.h"
#include "game/ui/ui_level_item.h"
#include "game/ui/ui_select_base.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace flipline {

class UIAnimBase;

class UISelectLevel : public UISelectBase, public ISelectLevelScreen {
  public:
    static constexpr int kPageSize = 10;
    static constexpr int kColumns = 5;
    static constexpr float kScrollSeconds = 0.5f;

    // Scene data.
    engine::Ref<engine::Button> backBtn, nextBtn, prevBtn, selectBtn;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentPanel, viewport;
    engine::Ref<engine::Text> pageText, selectText, starsText;
    // One page's size: the view's.
    engine::Vector2 pageSize{1500, 600};
    // Where each level's best time comes from; none shows no times.
    UILevelItem::BestTime bestTime;

    // State.
    int currentValue = 1;
    std::vector<engine::Ref<UIAnimBase>> btnAnims;

    void Init(DataManager* dataManager, GameManager* gameManager, UIManager* uiManager) override;
    void FillData() override;
    void OnItemSelected(ItemDataBase* itemData) override;
    void OnItemChanged() override;
    void OnDoubleSelectItem() override;

    void OnNext();
    void OnPrevious();
    void OnSelectLevel();
    void OnBackClick();

    // The page shown (from 0).
    int page() const;
    int pageCount() const { return int(pages_.size()); }

  protected:
    void Awake() override;
    void Start() override;
    void OnShowFinished() override;

  private:
    void OnShowStart();
    void Turn(int step);
    void ScrollTo(int index, float seconds);
    void WriteTexts();

    std::vector<engine::Ref<engine::RectTransform>> pages_;
};

// The level selection screen under `canvasRoot` (hidden), filling UIGameState::SelectLevel.
UISelectLevel* MakeSelectLevelScreen(engine::Transform* canvasRoot);

}  // namespace flipline
