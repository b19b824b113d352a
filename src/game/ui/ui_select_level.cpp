/*
 * Builds the level items and one mark per page, then selects, pages and starts levels. Init has to
 * run first; when the screen shows, OnShowStart sets up the animations and the scroll position,
 * and OnShowFinished plays them and selects the current level along the same path as a press.
 * currentValue is the level whose page is in view, while currentItem is the one selected; paging
 * moves only the first, so the two can differ.
 */
#include "game/ui/ui_select_level.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/settings.h"
#include "engine/ui/ui.h"
#include "game/analytics/firebase_logger.h"
#include "game/core/game_manager.h"
#include "game/core/helpers.h"
#include "game/data/data_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/select_paging.h"
#include "game/ui/ui_anim_base.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"

namespace flipline {

namespace {

constexpr const char* kTutLevel2 = "TutLevel2";
constexpr const char* kWinLevel2Next = "WinLevel2_Next";

}  // namespace

void UISelectLevel::Awake() {
    UISelectBase::Awake();
    onShowStart.Add([this] { OnShowStart(); }, this);
}

void UISelectLevel::Start() {
    if (selectBtn) selectBtn->onClick.SetListener([this] { OnSelectLevel(); });
    if (nextBtn) nextBtn->onClick.SetListener([this] { OnNext(); });
    if (prevBtn) prevBtn->onClick.SetListener([this] { OnPrevious(); });
    if (backBtn) backBtn->onClick.SetListener([this] { OnBackClick(); });
}

// ---- building ------------------------------------------------------------------------------

void UISelectLevel::Init(DataManager* dm, GameManager* gm, UIManager* ui) {
    if (!_UIBaseItemList.empty()) return;
    UISelectBase::Init(dm, gm, ui);
    btnAnims.clear();
    if (!dm || !itemTemplate || !contentPanel) return;
    auto& levels = dm->levelDatas.listLevel;
    const int count = int(levels.size());
    // Rounds up so that a partly filled last page counts: 23 levels give (23 + 9) / 10 = 3 pages.
    const int pages = (count + kPageSize - 1) / kPageSize;
    const float w = pageSize.x, h = pageSize.y;
    // With no levels the panel still keeps the width of one page.
    contentPanel->setSizeDelta({w * float(std::max(pages, 1)), h});
    // Invisible page-sized marks: scrolling one into view shows its whole page.
    for (int p = 0; p < pages; ++p)
        pages_.emplace_back(ui_kit::Node("Page" + std::to_string(p + 1), contentPanel.get(),
                                         {0, 0.5f}, {0, 0.5f}, {w * (float(p) + 0.5f), 0}, {w, h}));
    for (int i = 0; i < count; ++i) {
        LevelData& level = levels[size_t(i)];
        UIBaseItem* item = itemTemplate(contentPanel.get());
        if (!item) continue;
        // Fills a page row by row. With the default 1500 x 600 page, i = 17 gives onPage 7, col 2,
        // row 1, so x = 1500 + 300 * 2.5 = 2250 and y = -150.
        int onPage = i % kPageSize, col = onPage % kColumns, row = onPage / kColumns;
        auto* rt = static_cast<engine::RectTransform*>(item->transform());
        rt->SetAnchors({0, 0.5f}, {0, 0.5f});
        rt->setAnchoredPosition({w * float(i / kPageSize) + w / kColumns * (float(col) + 0.5f),
                                 row == 0 ? h * 0.25f : -h * 0.25f});
        // The item keeps a pointer into listLevel, so that list must not be resized or replaced
        // while the items exist.
        item->Init(&level, this);
        if (auto* levelItem = dynamic_cast<UILevelItem*>(item)) levelItem->bestTime = bestTime;
        _UIBaseItemList.emplace(level.index, item);
        // Only an animation on the item's first child joins the pop-in, so btnAnims can be shorter
        // than the item list.
        if (item->transform()->childCount() > 0)
            if (auto* anim =
                    item->transform()->GetChild(0)->gameObject()->GetComponent<UIAnimBase>())
                btnAnims.emplace_back(anim);
    }
}

// ---- showing -------------------------------------------------------------------------------

void UISelectLevel::OnShowStart() {
    DataManager* dm = dataManager_.get();
    int current = dm ? dm->gameData().currentLevelIndex : 1;
    // One delay per animation, paired by position in btnAnims.
    std::vector<float> delays = select_paging::PopInDelays(btnAnims.size(), current);
    for (size_t i = 0; i < btnAnims.size(); ++i)
        if (UIAnimBase* anim = btnAnims[i].get()) {
            anim->delayIn = delays[i];
            // Prepared here and played by AnimIn in OnShowFinished, after the delay set just
            // above.
            anim->PreAnimIn();
        }
    // The current level's page is in place before its levels pop in.
    currentValue = current;
    ScrollTo(currentValue, 0.0f);
    WriteTexts();
}

void UISelectLevel::OnShowFinished() {
    for (auto& anim : btnAnims)
        if (anim) anim->AnimIn();
    FillData();
}

void UISelectLevel::FillData() {
    for (auto& [index, item] : _UIBaseItemList)
        if (item) item->FillData();
    // Without this reset, reselecting the same level below would count as a double selection and
    // start the race. It also follows the items' own FillData, which puts every background back to
    // normal, so the highlight is drawn last.
    currentItem = nullptr;
    currentItemUI = nullptr;
    DataManager* dm = dataManager_.get();
    currentValue = dm ? dm->gameData().currentLevelIndex : 1;
    auto it = _UIBaseItemList.find(currentValue);
    if (it != _UIBaseItemList.end() && it->second) OnItemSelected(it->second->data);
    // Needed when the current level has no item; otherwise OnItemChanged has already written the
    // texts.
    WriteTexts();
}

// ---- choosing ------------------------------------------------------------------------------

void UISelectLevel::OnItemSelected(ItemDataBase* itemData) {
    UISelectBase::OnItemSelected(itemData);
    // Runs after the base call, so currentItem is already the new choice when the game manager
    // hears of it.
    if (currentItem)
        if (GameManager* gm = gameManager_.get()) gm->OnLevelSelected(currentItem->index);
}

void UISelectLevel::OnItemChanged() {
    if (currentItem) currentValue = currentItem->index;
    ScrollTo(currentValue, kScrollSeconds);
    WriteTexts();
}

void UISelectLevel::OnDoubleSelectItem() {
    OnSelectLevel();
}

void UISelectLevel::OnNext() {
    Turn(kPageSize);
}

void UISelectLevel::OnPrevious() {
    Turn(-kPageSize);
}

void UISelectLevel::Turn(int step) {
    // An empty list has nothing to page through.
    if (_UIBaseItemList.empty()) return;
    // The selection stays as it is: paging leaves the highlight and the level named on the select
    // text alone and moves only the view and page range.
    currentValue = select_paging::Turn(currentValue, step, int(_UIBaseItemList.size()));
    ScrollTo(currentValue, kScrollSeconds);
    WriteTexts();
}

void UISelectLevel::OnSelectLevel() {
    DataManager* dm = dataManager_.get();
    // The default of -1 stands for a key not yet written. Writing kTutLevel2 below keeps later
    // presses from logging the step again.
    if (dm && engine::PlayerPrefs::GetInt(kTutLevel2, -1) == -1 &&
        engine::PlayerPrefs::GetInt(kWinLevel2Next, -1) == -1 && dm->gameData().playerLevel == 3 &&
        dm->gameData().currentLevelIndex == 3) {
        engine::PlayerPrefs::SetInt(kTutLevel2, 1);
        FirebaseLogger::TutLevel2("select_level");
    }
    if (GameManager* gm = gameManager_.get()) gm->OnRace();
}

void UISelectLevel::OnBackClick() {
    if (UIManager* ui = uiManager_.get()) ui->SetUIActive(UIGameState::Garage);
}

// ---- the view ------------------------------------------------------------------------------

int UISelectLevel::page() const {
    return select_paging::PageOf(currentValue, kPageSize);
}

void UISelectLevel::ScrollTo(int index, float seconds) {
    int p = select_paging::PageOf(index, kPageSize);
    // A level outside the built pages leaves the view where it is.
    if (p < 0 || size_t(p) >= pages_.size() || !pages_[size_t(p)]) return;
    Helpers::BringChildIntoView(pages_[size_t(p)].get(), contentPanel.get(), viewport.get(),
                                scrollRect.get(), seconds);
}

void UISelectLevel::WriteTexts() {
    const int count = int(_UIBaseItemList.size());
    if (count > 0) {
        // The last page's range ends at the level count: on page 1 of 17 levels, first is 11 and
        // the end is min(20, 17) = 17.
        int first = page() * kPageSize + 1;
        Localize(pageText.get(), "LEVELS {0} - {1}",
                 {std::to_string(first), std::to_string(std::min(first + kPageSize - 1, count))});
    }
    // Until something is selected, the level in view is named instead.
    Localize(selectText.get(), "LEVEL {0}",
             {std::to_string(currentItem ? currentItem->index : currentValue)});
    int stars = 0;
    for (auto& [index, item] : _UIBaseItemList)
        if (item && item->data) stars += static_cast<LevelData*>(item->data)->star;
    std::string earned = std::to_string(stars);
    earned += " / ";
    // Three stars can be earned per level, so 20 levels read "n / 60".
    earned += std::to_string(count * 3);
    ShowVerbatim(starsText.get(), earned);
    // The arrows go at the ends, as the garage's do.
    if (prevBtn) prevBtn->gameObject()->SetActive(page() > 0);
    // Pages count from 0, so the last one is pageCount() - 1 and hides the next arrow.
    if (nextBtn) nextBtn->gameObject()->SetActive(page() + 1 < pageCount());
}

}  // namespace flipline
